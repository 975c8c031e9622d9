// Reading a description's lists, their entries and its buttons; and a list's or meaning's option, blocks and positions.
#include "descriptionreader.h"

namespace boardreader {

namespace {

/// The program's own options, which a list or meaning cannot take for its own.
constexpr const char *ReservedOptions[] = {"list", "format",  "export",      "page-size",   "identify", "panel",
                                           "help", "version", "check-board", "print-board", "board"};

// A lower-case letter, then up to 29 more, matching the 1 to 30 length that option() asks of text.
const QRegularExpression &optionPattern()
{
    static const QRegularExpression Pattern(QStringLiteral("^[a-z][a-z0-9-]{0,29}$"));
    return Pattern;
}

// Starts with a letter or digit and runs to 40 characters at most. Capitals are allowed, since
// readEntry compares words after lower-casing them.
const QRegularExpression &wordPattern()
{
    static const QRegularExpression Pattern(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._+-]{0,39}$"));
    return Pattern;
}

/// What the positions of the block are, for a message about one it does not have.
QString positionsOf(const JumperBlockDescription &block)
{
    // For a header with pairs 1-2, 3-4, 5-6, the message lists all three and gives "1-2+3-4" as
    // its example. A dip block with 4 switches gives "on,on,on,on", built from 4 copies of on.
    switch (block.kind) {
    case BlockKind::TwoPin:
        return block.pads ? QStringLiteral("contact pads are \"open\" or \"shorted\"")
                          : QStringLiteral("a two-pin block is \"open\" or \"closed\"");
    case BlockKind::ThreePin:
        return QStringLiteral("a three-pin block is at \"1-2\" or \"2-3\"");
    case BlockKind::Header:
        return QStringLiteral("its positions are \"open\" or the closed pairs of %1 in that order, joined by + "
                              "(\"%2\")")
            .arg(block.pairs.join(QStringLiteral(", ")), block.pairs.mid(0, 2).join(u'+'));
    case BlockKind::Dip:
        return QStringLiteral("its positions are %1 words on or off, one a switch, joined by commas (\"%2\")")
            .arg(block.switches)
            .arg(QStringList(block.switches, QStringLiteral("on")).join(u','));
    }
    // Reached only for a kind the switch does not name, giving an empty description.
    return {};
}

} // namespace

// A given option must match optionPattern, avoid every reserved name and be unused by any earlier
// table that called this. Only an accepted option enters m_optionPlaces, so a rejected one blocks
// no later table. A later duplicate is reported with the first one's line.
std::optional<QString> DescriptionReader::option(const TableFields &f)
{
    const auto option = f.text("option", Need::Optional, 1, 30);
    if (!option)
        return std::nullopt;
    if (!optionPattern().match(*option).hasMatch()) {
        f.problem("option",
                  QStringLiteral("the option %1 of %2 is not an option name: a lower-case letter, then up "
                                 "to 29 lower-case letters, digits or -")
                      .arg(inQuotes(option->toStdString()), f.what()));
        return std::nullopt;
    }
    for (const char *reserved : ReservedOptions) {
        if (*option == QLatin1String(reserved)) {
            f.problem("option",
                      QStringLiteral("the option %1 of %2 is one of the program's own (--%3); choose another")
                          .arg(inQuotes(option->toStdString()), f.what(), *option));
            return std::nullopt;
        }
    }
    if (const auto first = m_optionPlaces.constFind(*option); first != m_optionPlaces.constEnd()) {
        f.problem("option",
                  QStringLiteral("the option %1 of %2 is taken already (at line %3); each list and meaning "
                                 "needs an option of its own")
                      .arg(inQuotes(option->toStdString()), f.what())
                      .arg(first->line));
        return std::nullopt;
    }
    m_optionPlaces.insert(*option, f.placeOf("option"));
    return option;
}

/// The blocks a list or meaning sets: each a block of the board, each once.
std::optional<QStringList> DescriptionReader::groupBlocks(const TableFields &f)
{
    // Every name is checked, so all repeats and unknown names are reported in one pass, and any of
    // them empties the result. indexOf finds the first occurrence, so in [A, B, A] only the second
    // A is a repeat. A name is known only if findBlock finds it.
    auto blocks = strings(f, "blocks", Need::Required, 1, MaxGroupBlocks, "block names");
    if (!blocks)
        return std::nullopt;
    bool known = true;
    for (qsizetype i = 0; i < blocks->size(); ++i) {
        const QString &block = blocks->at(i);
        if (blocks->indexOf(block) < i) {
            f.problem("blocks",
                      QStringLiteral("%1 names block %2 twice in its blocks; name each once")
                          .arg(f.what(), inQuotes(block.toStdString())));
            known = false;
        } else if (!findBlock(block)) {
            f.problem("blocks",
                      QStringLiteral("%1 names block %2, which no [[block]] has; add it or correct the name")
                          .arg(f.what(), inQuotes(block.toStdString())));
            known = false;
        }
    }
    return known ? blocks : std::nullopt;
}

/// The positions the "sets" table of an entry or value gives, one for each of the group's blocks.
QStringList DescriptionReader::positions(const TableFields &f, const QStringList &blocks, const char *group)
{
    // The result has one slot per block, in the order of blocks, and stays null where no valid
    // position was given. Any problem makes the whole result empty rather than partly filled.
    const toml::table *sets = f.subtable("sets", Need::Required, "{ BLOCK = \"POSITION\", ... }");
    if (!sets)
        return {};
    const QString every = blocks.join(QStringLiteral(", "));
    if (sets->empty()) {
        f.problem("sets",
                  QStringLiteral("%1 sets no positions; give each block of the %2 one: %3")
                      .arg(f.what(), QLatin1String(group), every));
        return {};
    }
    QStringList result(blocks.size());
    bool whole = true;
    for (auto &&[key, value] : *sets) {
        const QString blockName = QString::fromStdString(std::string(key.str()));
        const qsizetype at = blocks.indexOf(blockName);
        if (at < 0) {
            problem(placeOf(key.source()),
                    QStringLiteral("%1 sets block %2, which is not one of the %3's blocks (%4)")
                        .arg(f.what(), inQuotes(key.str()), QLatin1String(group), every));
            whole = false;
            continue;
        }
        const JumperBlockDescription *block = findBlock(blockName);
        const auto position = value.value<std::string>();
        if (!position) {
            problem(placeOf(value.source()),
                    QStringLiteral("the position of %1 in %2 is %3; it must be a string")
                        .arg(blockName, f.what(), typeName(value)));
            whole = false;
            continue;
        }
        const QString text = QString::fromStdString(*position);
        // Below format 2 the word x is refused, whether it is the whole position or one
        // comma-separated item, such as the second of "on,x,off".
        if (m_format < 2 && (text == QLatin1String("x") || text.split(u',').contains(QLatin1String("x")))) {
            problem(placeOf(value.source()),
                    QStringLiteral("block %1 is left to either position (\"x\") in %2, which format 2 writes; write "
                                   "format = 2 at the top of the file")
                        .arg(inQuotes(key.str()), f.what()));
            whole = false;
            continue;
        }
        // Blocks in m_unsettledBlocks skip the position check, so any string other than a refused
        // x is kept for them.
        if (!m_unsettledBlocks.contains(blockName) && !writtenPosition(*block, text)) {
            problem(placeOf(value.source()),
                    QStringLiteral("block %1 has no position %2 (in %3); %4")
                        .arg(inQuotes(key.str()), inQuotes(*position), f.what(), positionsOf(*block)));
            whole = false;
            continue;
        }
        result[at] = text;
    }
    QStringList missing;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        // A block named in sets with a bad value already has its own message, so it is not also
        // called missing. With blocks A, B, C and sets {A valid, C = 5}, C is reported as not a
        // string, B as left out, and the result is empty.
        if (result[i].isNull() && !sets->get(blocks[i].toStdString()))
            missing << blocks[i];
    }
    if (!missing.isEmpty()) {
        f.problem("sets",
                  QStringLiteral("%1 leaves out %2; give every block of the %3 a position (%4)")
                      .arg(f.what(), missing.join(QStringLiteral(", ")), QLatin1String(group), every));
        whole = false;
    }
    return whole ? result : QStringList();
}

// Shared by buttons and lists. font-pixels is 6 to 48 and falls back to 11; tab (0 to 999) and
// rank (0 to 9999) change only when given within range.
template<typename Control>
void DescriptionReader::readControl(const TableFields &f, Control &control)
{
    if (const auto b = box(f, "box", Need::Required)) {
        control.box = *b;
        checkInside(f.placeOf("box"), f.what(), b->pixels, "box reaches");
    }
    control.fontPixels = int(f.integer("font-pixels", Need::Optional, 6, 48).value_or(11));
    control.bold = f.flag("bold").value_or(false);
    control.background = f.colour("background").value_or(control.background);
    control.textColor = f.colour("text-color").value_or(control.textColor);
    if (const auto tab = f.integer("tab", Need::Optional, 0, 999))
        control.tab = int(*tab);
    if (const auto rank = f.integer("rank", Need::Optional, 0, 9999))
        control.rank = int(*rank);
}

// name is required, and role is exit or print, cast onto ButtonRole by index. A button is still
// added when its role repeats; a message is made for each earlier button holding that role.
void DescriptionReader::readButton(const toml::table &table)
{
    const TableFields f(
        table, describe(table, "button"), m_problems,
        {"name", "role", "caption", "label", "box", "font-pixels", "bold", "background", "text-color", "tab", "rank"});
    ButtonDescription button;
    button.place = f.place();
    button.name = name(f, namePattern(), "a letter, then up to 39 letters, digits or _").value_or(QString());
    if (const auto role = f.choice("role", Need::Required, {"exit", "print"})) {
        button.role = ButtonRole(*role);
        // A window has one way out and one way to paper; a second would only confuse.
        for (const ButtonDescription &earlier : m_board.buttons) {
            if (earlier.role == button.role)
                f.problem("role",
                          QStringLiteral("%1 has the role of the button %2 at line %3; give each role to one "
                                         "button only")
                              .arg(f.what(), inQuotes(earlier.name.toStdString()))
                              .arg(earlier.place.line));
        }
    }
    button.caption = f.text("caption", Need::Required, 1, 40).value_or(QString());
    button.label = f.text("label", Need::Required, 1, 60).value_or(QString());
    readControl(f, button);
    m_board.buttons.push_back(button);
}

// title falls back to label and report-label to title, so a list with only label "Speed" shows
// Speed in all three. blocks.has_value() later tells readEntry whether positions can be checked at
// all.
void DescriptionReader::readList(const toml::table &table)
{
    const TableFields f(table, describe(table, "list"), m_problems,
                        {"name", "label", "title", "box", "font-pixels", "bold", "background", "text-color", "tab",
                         "rank", "option", "blocks", "default", "entry", "report-label", "report", "noun"});
    needFormatTwo(f, {"report-label", "report", "noun"});
    ListDescription list;
    list.place = f.place();
    list.name = name(f, namePattern(), "a letter, then up to 39 letters, digits or _").value_or(QString());
    list.label = f.text("label", Need::Required, 1, 60).value_or(QString());
    list.title = f.text("title", Need::Optional, 1, 60).value_or(list.label);
    list.reportLabel = f.text("report-label", Need::Optional, 1, 60).value_or(list.title);
    if (const auto report = f.choice("report", Need::Optional, {"entries", "entry-lines", "text"}))
        list.report = ListReport(*report);
    list.noun = f.text("noun", Need::Optional, 1, 40).value_or(QString());
    readControl(f, list);
    list.option = option(f).value_or(QString());
    const auto blocks = groupBlocks(f);
    list.blocks = blocks.value_or(QStringList());
    // This covers a missing entry key; the check after the loop covers a key that is present but
    // yields no tables, such as an empty array.
    if (!f.has("entry"))
        f.problem("entry", QStringLiteral("%1 has no entries; add at least one [[list.entry]]").arg(f.what()));
    QHash<QString, SourcePlace> words;
    // words is shared by the entries of this list only, so two lists may use the same word.
    const qsizetype count = forEachTable(table, "entry", f.what(), [&](const toml::table &t, qsizetype number) {
        list.entries.push_back(
            readEntry(t, describeItem(t, "entry", number, f.what()), list, blocks.has_value(), words));
        // Fires once, after the first entry past MaxEntries is read. It reports the array's full
        // size, items that are not tables included, at that entry's place. Entries past the limit
        // are still read and kept.
        if (number == MaxEntries)
            checkCount(table["entry"].as_array()->size(), MaxEntries, list.entries.back().place, f.what(), "entries");
    });
    if (count == 0 && f.has("entry"))
        f.problem("entry", QStringLiteral("%1 has no entries; add at least one [[list.entry]]").arg(f.what()));
    // The list chooses an entry's positions by its code's hundreds: entries whose codes share
    // them are one choice and must set the same positions.
    QHash<int, std::size_t> byHundreds; // the first entry of each hundred
    // byHundreds holds the first entry of each hundred, and every later entry is compared with
    // that first one, not with its predecessor. Codes 310 and 355 share hundred 3, so differing
    // positions on 355 are reported naming 310's entry. Codes 0 to 99 form hundred 0.
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const ListEntryDescription &e = list.entries[i];
        const int hundreds = e.codeAt(i) / 100;
        const auto seen = byHundreds.constFind(hundreds);
        if (seen == byHundreds.constEnd()) {
            byHundreds.insert(hundreds, i);
            continue;
        }
        const ListEntryDescription *first = &list.entries[*seen];
        if (first->positions != e.positions) {
            problem(e.place,
                    QStringLiteral("entry %1 of %2 has the code %3, which the list reads as the choice of entry %4 "
                                   "(code %5: codes are read in hundreds), but sets other positions; give it a "
                                   "code of another hundred")
                        .arg(inQuotes(e.text.toStdString()), f.what())
                        .arg(e.codeAt(i))
                        .arg(inQuotes(first->text.toStdString()))
                        .arg(first->codeAt(*seen)));
        }
    }
    // default may be 0 to MaxEntries - 1. With 3 entries, a default of 3 is reported as outside
    // 0-2; with no entries it is stored unchecked, their absence having been reported already.
    if (const auto def = f.integer("default", Need::Optional, 0, MaxEntries - 1)) {
        if (*def >= count && count > 0)
            f.problem("default",
                      QStringLiteral("\"default\" of %1 is %2, but its entries are numbered 0-%3")
                          .arg(f.what())
                          .arg(*def)
                          .arg(count - 1));
        else
            list.defaultEntry = int(*def);
    }
    m_board.lists.push_back(list);
}

// Every field is read even after a failure, and the entry comes back with defaults where a field
// was refused, so readList gets one entry per table.
ListEntryDescription DescriptionReader::readEntry(const toml::table &table, const QString &what,
                                                  const ListDescription &list, bool blocksKnown,
                                                  QHash<QString, SourcePlace> &words)
{
    const TableFields e(table, what, m_problems,
                        {"text", "code", "word", "sets", "leaves-open", "figures", "note", "warning", "unsupported"});
    needFormatTwo(e, {"leaves-open", "figures", "note", "warning", "unsupported"});
    ListEntryDescription entry;
    entry.place = e.place();
    entry.text = e.text("text", Need::Required, 1, 200).value_or(QString());
    // The list keeps the code in 16 bits when it picks the entry's positions.
    if (const auto code = e.integer("code", Need::Optional, 0, 32767))
        entry.code = int(*code);
    if (const auto word = e.text("word", Need::Optional, 1, 40)) {
        // Words are compared lower-cased, so Fast after fast is a repeat, but the entry keeps the
        // word as written. A word that fails wordPattern or repeats is neither stored nor
        // registered.
        const QString folded = word->toLower();
        if (!wordPattern().match(*word).hasMatch())
            e.problem("word",
                      QStringLiteral("the word %1 of %2 cannot be typed as one word: use letters, digits "
                                     "and . _ + - only, starting with a letter or digit")
                          .arg(inQuotes(word->toStdString()), what));
        else if (words.contains(folded))
            e.problem("word",
                      QStringLiteral("the word %1 of %2 names an earlier entry too (line %3); give each "
                                     "entry its own word (capitals do not count)")
                          .arg(inQuotes(word->toStdString()), what)
                          .arg(words.value(folded).line));
        else
            words.insert(folded, e.placeOf("word")), entry.word = *word;
    }
    // A part the manual lists but the board cannot run sets no positions.
    entry.unsupported = e.text("unsupported", Need::Optional, 1, 500).value_or(QString());
    // An unsupported entry that also has sets gets a message and no positions. Positions are read
    // only when the list's blocks were all valid and the entry is supported; otherwise
    // entry.positions stays as constructed.
    if (!entry.unsupported.isEmpty() && e.has("sets"))
        e.problem("sets",
                  QStringLiteral("%1 is one the board does not support, which sets no positions; leave "
                                 "\"sets\" out")
                      .arg(what));
    else if (blocksKnown && entry.unsupported.isEmpty())
        entry.positions = positions(e, list.blocks, "list");
    // leaves-open takes 1 to MaxMeanings names, which are not matched against any meaning here.
    entry.leavesOpen =
        strings(e, "leaves-open", Need::Optional, 1, MaxMeanings, "meaning names").value_or(QStringList());
    entry.note = e.text("note", Need::Optional, 1, 500).value_or(QString());
    entry.warning = e.text("warning", Need::Optional, 1, 500).value_or(QString());
    // value<double> also converts integers, so 3 and 3.5 both pass. A non-number is reported by
    // its type, and a number beyond 1e9 in size by its value. Rejected figures are skipped and the
    // rest kept.
    if (const toml::table *figures = e.subtable("figures", Need::Optional, "{ READING = FIGURE, ... }")) {
        for (auto &&[key, value] : *figures) {
            const auto figure = value.value<double>();
            if (!figure || !value.is_number() || std::abs(*figure) > 1e9)
                problem(placeOf(value.source()),
                        QStringLiteral("the figure %1 of %2 names is %3; it must be a number within 1000000000")
                            .arg(inQuotes(key.str()), what,
                                 value.is_number() ? QString::number(*figure) : typeName(value)));
            else
                entry.namedFigures.emplace_back(QString::fromStdString(std::string(key.str())), *figure);
        }
    }
    return entry;
}

} // namespace boardreader
