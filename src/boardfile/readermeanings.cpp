// Reading a description's meanings with their values, its readings and its notes.
#include "descriptionreader.h"

namespace boardreader {

// Reads one [[meaning.value]] table into a MeaningValue, reporting problems rather than stopping.
// The caller owns values and settings across all values of one meaning, so this catches a number
// or a set of positions that an earlier value of the same meaning already used.
MeaningValue DescriptionReader::readValue(const toml::table &table, const QString &what,
                                          const MeaningDescription &meaning, bool blocksKnown,
                                          QHash<double, SourcePlace> &values, QHash<QString, SourcePlace> &settings)
{
    const TableFields v(table, what, m_problems, {"value", "text", "amount", "sets", "reserved", "note", "warning"});
    needFormatTwo(v, {"reserved", "note", "warning"});
    MeaningValue value;
    value.place = v.place();
    // Format 2 writes a setting without a number ("Auto", "disabled") by its text alone.
    value.numbered = m_format < 2 || v.has("value");
    value.reserved = v.flag("reserved").value_or(false);
    // A numbered value must carry "value" in the range -1e9 to 1e9; in format 1 every value is
    // numbered, so a missing number is required there. The first place each number appears is
    // kept, so a repeat names that earlier line.
    if (const auto number = v.number("value", value.numbered ? Need::Required : Need::Optional, -1e9, 1e9)) {
        value.value = *number;
        if (values.contains(*number))
            v.problem("value",
                      QStringLiteral("%1 repeats the value %2 of line %3; each value stands once")
                          .arg(what)
                          .arg(*number)
                          .arg(values.value(*number).line));
        else
            values.insert(*number, v.placeOf("value"));
    }
    value.text = v.text("text", Need::Required, 1, 40).value_or(QString());
    value.amount = v.number("amount", Need::Optional, -1e9, 1e9);
    value.note = v.text("note", Need::Optional, 1, 500).value_or(QString());
    value.warning = v.text("warning", Need::Optional, 1, 500).value_or(QString());
    // An amount only makes sense beside a number: a format 2 value written by text alone, such as
    // "Auto", with an amount is reported.
    if (value.amount && !value.numbered)
        v.problem("amount", QStringLiteral("%1 has an amount but no value; give it its value too").arg(what));
    // Positions are read only when the meaning's blocks parsed; otherwise there is nothing to
    // check "sets" against and positions stay empty.
    if (blocksKnown)
        value.positions = positions(v, meaning.blocks, "meaning");
    // Values without positions skip the uniqueness check, so several of them never collide with
    // each other.
    if (value.positions.isEmpty())
        return value;
    // The positions are joined with spaces into one key, e.g. ["1-2", "open"] becomes "1-2 open".
    // Two values setting the blocks alike give the same key and are reported.
    const QString setting = value.positions.join(u' ');
    if (settings.contains(setting))
        v.problem("sets",
                  QStringLiteral("%1 has the same positions as the value of line %2; each value needs "
                                 "positions of its own")
                      .arg(what)
                      .arg(settings.value(setting).line));
    else
        settings.insert(setting, v.placeOf("sets"));
    return value;
}

// Reads one [[meaning]] table and appends it to m_board.meanings even when it has problems, so
// later whole-board checks still see it.
void DescriptionReader::readMeaning(const toml::table &table)
{
    const TableFields f(table, describe(table, "meaning"), m_problems,
                        {"name", "label", "option", "blocks", "value", "noun", "short-label", "default"});
    needFormatTwo(f, {"noun", "short-label", "default"});
    MeaningDescription meaning;
    meaning.place = f.place();
    meaning.name = name(f, namePattern(), "a letter, then up to 39 letters, digits or _ (busclock, not bus-clock)")
                       .value_or(QString());
    meaning.label = f.text("label", Need::Required, 1, 60).value_or(QString());
    meaning.option = option(f).value_or(QString());
    meaning.noun = f.text("noun", Need::Optional, 1, 40).value_or(QString());
    meaning.shortLabel = f.text("short-label", Need::Optional, 1, 40).value_or(QString());
    // The optional result is kept, not just its list, because readValue needs to know whether the
    // blocks parsed at all.
    const auto blocks = groupBlocks(f);
    meaning.blocks = blocks.value_or(QStringList());
    // A missing "value" key and an empty value array both give the same message; the two checks
    // cannot both fire, since the second needs the key present.
    if (!f.has("value"))
        f.problem("value", QStringLiteral("%1 has no values; add at least one [[meaning.value]]").arg(f.what()));
    QHash<double, SourcePlace> values;
    QHash<QString, SourcePlace> settings;
    // values and settings live for this meaning only, so different meanings may reuse the same
    // numbers and positions.
    const qsizetype count = forEachTable(table, "value", f.what(), [&](const toml::table &t, qsizetype number) {
        meaning.values.push_back(
            readValue(t, describeItem(t, "value", number, f.what()), meaning, blocks.has_value(), values, settings));
        // The whole array's size is checked once, when the callback reaches item number MaxValues,
        // and the problem is placed at that value.
        if (number == MaxValues)
            checkCount(table["value"].as_array()->size(), MaxValues, meaning.values.back().place, f.what(), "values");
    });
    if (count == 0 && f.has("value"))
        f.problem("value", QStringLiteral("%1 has no values; add at least one [[meaning.value]]").arg(f.what()));
    // The default is a value's number, or the text of a setting without one.
    if (f.has("default")) {
        meaning.defaultPlace = f.placeOf("default");
        const toml::node &node = *table.get("default");
        const auto text = node.value<std::string>();
        // Only a string node gives text and only a numeric node gives a number; a node of any
        // other type leaves both empty and is reported below.
        const auto number = node.is_number() ? node.value<double>() : std::nullopt;
        // Reserved values are never a default. Text matches only unnumbered values, by their text;
        // a number matches only numbered values, e.g. default = 2 picks the value whose number is
        // 2.
        const auto it = std::find_if(meaning.values.begin(), meaning.values.end(), [&](const MeaningValue &v) {
            return !v.reserved
                && (text ? !v.numbered && v.text == QString::fromStdString(*text)
                         : number && v.numbered && v.value == *number);
        });
        if (!text && !number)
            f.problem("default",
                      QStringLiteral("\"default\" of %1 is %2; it must be a value's number, or the text "
                                     "of one without a number")
                          .arg(f.what(), typeName(node)));
        else if (it == meaning.values.end())
            f.problem("default",
                      QStringLiteral("\"default\" of %1 is %2, which none of its values is that is not "
                                     "reserved")
                          .arg(f.what(), text ? inQuotes(*text) : QString::number(*number)));
        else
            meaning.defaultValue = int(it - meaning.values.begin());
    }
    m_board.meanings.push_back(meaning);
}

// Reads one [[reading]]. Its product names are checked against m_meaningNames, so that set must
// already hold every meaning's name when this runs.
void DescriptionReader::readReading(const toml::table &table)
{
    const TableFields f(table, QStringLiteral("[[reading]]"), m_problems, {"label", "product", "unit", "name"});
    needFormatTwo(f, {"name"});
    ReadingDescription reading;
    reading.place = f.place();
    reading.label = f.text("label", Need::Required, 1, 60).value_or(QString());
    reading.product = strings(f, "product", Need::Required, 1, MaxMeanings, "meaning names").value_or(QStringList());
    // A minimum length of 0 lets a reading give an empty unit.
    reading.unit = f.text("unit", Need::Optional, 0, 20).value_or(QString());
    if (f.has("name"))
        reading.name = name(f, namePattern(), "a letter, then up to 39 letters, digits or _").value_or(QString());
    for (const QString &name : std::as_const(reading.product)) {
        if (!m_meaningNames.contains(name))
            f.problem("product",
                      QStringLiteral("the reading %1 multiplies the meaning %2, which no [[meaning]] has")
                          .arg(inQuotes(reading.label.toStdString()), inQuotes(name.toStdString())));
    }
    m_board.readings.push_back(reading);
}

// Reads one [[note]]. A note may hang on a block or on a drawn label; the block lookup runs first.
void DescriptionReader::readNote(const toml::table &table)
{
    const TableFields f(table, QStringLiteral("[[note]]"), m_problems, {"on", "text", "warning"});
    NoteDescription note;
    note.place = f.place();
    note.on = f.text("on", Need::Required, 1, 40).value_or(QString());
    note.text = f.text("text", Need::Required, 1, 500).value_or(QString());
    note.warning = f.flag("warning").value_or(false);
    // An empty "on" is skipped here because the required text check already reported it.
    if (!note.on.isEmpty() && !findBlock(note.on)) {
        const DrawingElement *element = findElement(note.on);
        // An element that exists but is not a LabelDrawing is refused just as a missing one is.
        if (!element || !std::holds_alternative<LabelDrawing>(element->drawing))
            f.problem("on",
                      QStringLiteral("the note is on %1, which is no label or block; name one of them")
                          .arg(inQuotes(note.on.toStdString())));
    }
    m_board.notes.push_back(note);
}

// Reports each listed key that the table uses while the file declares a format below 2; from
// format 2 on every key is accepted.
void DescriptionReader::needFormatTwo(const TableFields &f, std::initializer_list<std::string_view> keys)
{
    if (m_format >= 2)
        return;
    for (const std::string_view key : keys) {
        if (f.has(key))
            f.problem(key,
                      QStringLiteral("\"%1\" of %2 is a key of format 2; write format = 2 at the top of the file")
                          .arg(QString::fromUtf8(key.data(), qsizetype(key.size())), f.what()));
    }
}

// Checks each block's "normal" position and each meaning's "default" against the lists, which set
// their blocks at start.
void DescriptionReader::checkStartPositions()
{
    // A list's default entry sets its blocks at start: a position of another kind there would
    // never show.
    const auto listSetting = [&](const QString &block) -> const ListDescription * {
        for (const ListDescription &list : m_board.lists) {
            if (list.blocks.contains(block))
                return &list;
        }
        return nullptr;
    };
    for (const JumperBlockDescription &block : m_board.blocks) {
        if (block.normal.isEmpty())
            continue;
        // A list that sets the block takes precedence: its normal position is reported whatever
        // its value. Otherwise the normal position must be one the block writes, unless the block
        // is in m_unsettledBlocks.
        if (const ListDescription *list = listSetting(block.name))
            problem(block.normalPlace,
                    QStringLiteral("block %1 has a normal position, but list %2 sets it at start; leave \"normal\" "
                                   "out")
                        .arg(inQuotes(block.name.toStdString()), inQuotes(list->name.toStdString())));
        else if (!m_unsettledBlocks.contains(block.name) && !writtenPosition(block, block.normal))
            problem(block.normalPlace,
                    QStringLiteral("block %1 has no position %2 to be its normal one")
                        .arg(inQuotes(block.name.toStdString()), inQuotes(block.normal.toStdString())));
    }
    // Only meanings with a default are checked, and the loop breaks after the first list found, so
    // each meaning gets at most one problem.
    for (const MeaningDescription &meaning : m_board.meanings) {
        if (!meaning.defaultValue)
            continue;
        for (const QString &block : meaning.blocks) {
            if (const ListDescription *list = listSetting(block)) {
                problem(meaning.defaultPlace,
                        QStringLiteral("meaning %1 has a default, but list %2 sets its block %3 at start; leave "
                                       "\"default\" out")
                            .arg(inQuotes(meaning.name.toStdString()), inQuotes(list->name.toStdString()), block));
                break;
            }
        }
    }
}

// Checks reading names for clashes, the names that list entries refer to, and every name in
// "report".
void DescriptionReader::checkReportNames()
{
    // Used as a set; the stored value 0 is never read.
    QHash<QString, int> readingNames;
    for (const ReadingDescription &reading : m_board.readings) {
        if (reading.name.isEmpty())
            continue;
        // A reading name may clash with a meaning name or with an earlier reading. It is inserted
        // either way, so a third reading of that name is reported too.
        if (readingNames.contains(reading.name) || m_meaningNames.contains(reading.name))
            problem(reading.place,
                    QStringLiteral("the reading %1 has the name %2, which a meaning or reading has already; give "
                                   "it a name of its own")
                        .arg(inQuotes(reading.label.toStdString()), inQuotes(reading.name.toStdString())));
        readingNames.insert(reading.name, 0);
    }
    // This runs after readingNames is complete, so an entry may name a figure of any named
    // reading, wherever that reading stands in the file.
    for (const ListDescription &list : m_board.lists) {
        for (const ListEntryDescription &entry : list.entries) {
            const QString what = QStringLiteral("entry %1 of list %2")
                                     .arg(inQuotes(entry.text.toStdString()), inQuotes(list.name.toStdString()));
            for (const QString &meaning : entry.leavesOpen) {
                if (!m_meaningNames.contains(meaning))
                    problem(entry.place,
                            QStringLiteral("%1 leaves open the meaning %2, which no [[meaning]] has")
                                .arg(what, inQuotes(meaning.toStdString())));
            }
            for (const auto &[reading, figure] : entry.namedFigures) {
                if (!readingNames.contains(reading))
                    problem(entry.place,
                            QStringLiteral("%1 names a figure of the reading %2, which no [[reading]] is named")
                                .arg(what, inQuotes(reading.toStdString())));
            }
        }
    }
    QSet<QString> named;
    for (const QString &name : std::as_const(m_board.report)) {
        const bool list = std::any_of(m_board.lists.begin(), m_board.lists.end(),
                                      [&](const ListDescription &l) { return l.name == name; });
        // Counts how many kinds of item carry the name, e.g. a meaning and a list both called
        // busclock give 2 and the shared-name message.
        const int kinds = int(m_meaningNames.contains(name)) + int(readingNames.contains(name)) + int(list);
        if (kinds == 0)
            problem(m_board.reportPlace,
                    QStringLiteral("\"report\" names %1, which is no meaning, reading or list of the board")
                        .arg(inQuotes(name.toStdString())));
        else if (kinds > 1)
            problem(m_board.reportPlace,
                    QStringLiteral("\"report\" names %1, which a list and a meaning or reading share; rename one")
                        .arg(inQuotes(name.toStdString())));
        else if (named.contains(name))
            problem(m_board.reportPlace,
                    QStringLiteral("\"report\" names %1 twice; name each line once").arg(inQuotes(name.toStdString())));
        // Every name is inserted, so each later repeat of a name is reported once more.
        named.insert(name);
    }
}

} // namespace boardreader
