// Reading a whole description table by table, then checking its names and the fonts, pins and marks it refers to.
#include "descriptionreader.h"

#include "boardrows/showntext.h"

#include <algorithm>

namespace boardreader {

// m_blockAt is filled in read only after every block is read, so this returns null before then;
// for a name used twice it gives the first block.
const JumperBlockDescription *DescriptionReader::findBlock(const QString &name) const
{
    const auto at = m_blockAt.constFind(name);
    return at == m_blockAt.constEnd() ? nullptr : &m_board.blocks[*at];
}

// This returns the first element of a name, since m_elementAt keeps the lowest position; it is
// empty until readElements has run.
const DrawingElement *DescriptionReader::findElement(const QString &name) const
{
    const auto at = m_elementAt.constFind(name);
    return at == m_elementAt.constEnd() ? nullptr : &m_board.elements[*at];
}

/// Drawing elements and lists share one namespace; two elements may share a name only when
/// each has an index, a different one.
void DescriptionReader::checkElementNames()
{
    struct Named {
        QString name;
        std::optional<int> index;
        SourcePlace place;
        const char *kind;
    };
    // Elements, then lists, then buttons, so "earlier" in the messages means earlier in this
    // order, not always earlier in the file.
    std::vector<Named> named;
    for (const DrawingElement &e : m_board.elements) {
        // The order matches the variant's alternatives, so drawing.index() picks the word for the
        // element's kind.
        static constexpr const char *Kinds[] = {"label", "shape", "line", "image"};
        named.push_back({e.name, e.index, e.place, Kinds[e.drawing.index()]});
    }
    for (const ListDescription &l : m_board.lists)
        named.push_back({l.name, std::nullopt, l.place, "list"});
    for (const ButtonDescription &b : m_board.buttons)
        named.push_back({b.name, std::nullopt, b.place, "button"});
    // It holds pointers into named, which is not changed after this point.
    QHash<QString, const Named *> first;
    QSet<std::pair<QString, int>> indexed;
    for (const Named &n : named) {
        // Empty names come from names that failed to read and were already reported.
        if (n.name.isEmpty())
            continue;
        const Named *earlier = first.value(n.name);
        // Lists and buttons have no index, so any name they share is reported here. For example,
        // shapes "LED" with indexes 1 and 2 pass, but a label "LED" with no index is reported
        // against them.
        if (!earlier) {
            first.insert(n.name, &n);
        } else if (!n.index || !earlier->index) {
            problem(n.place,
                    QStringLiteral("the name %1 of this %2 is taken by the %3 at line %4; give each its own "
                                   "name, or each an index")
                        .arg(inQuotes(n.name.toStdString()), QLatin1String(n.kind), QLatin1String(earlier->kind))
                        .arg(earlier->place.line));
            continue;
        }
        // A name seen first still falls through to here, so its (name, index) is recorded and a
        // later repeat of both is caught.
        if (n.index && indexed.contains({n.name, *n.index}))
            problem(n.place,
                    QStringLiteral("the name %1 with index %2 is taken by an earlier %3; give each a "
                                   "different index")
                        .arg(inQuotes(n.name.toStdString()))
                        .arg(*n.index)
                        .arg(QLatin1String(n.kind)));
        if (n.index)
            indexed.insert({n.name, *n.index});
    }
    // Blocks keep a namespace of their own, apart from the elements; each duplicate is reported
    // with the line of the first block of that name.
    QHash<QString, SourcePlace> blockPlaces;
    for (const JumperBlockDescription &b : m_board.blocks) {
        if (b.name.isEmpty())
            continue;
        if (blockPlaces.contains(b.name))
            problem(b.place,
                    QStringLiteral("the block name %1 is taken by the block at line %2; give each block its "
                                   "own name")
                        .arg(inQuotes(b.name.toStdString()))
                        .arg(blockPlaces.value(b.name).line));
        else
            blockPlaces.insert(b.name, b.place);
    }
    // Meanings are checked the same way, in their own namespace.
    QHash<QString, SourcePlace> meaningPlaces;
    for (const MeaningDescription &m : m_board.meanings) {
        if (m.name.isEmpty())
            continue;
        if (meaningPlaces.contains(m.name))
            problem(m.place,
                    QStringLiteral("the meaning name %1 is taken by the meaning at line %2; give each its "
                                   "own name")
                        .arg(inQuotes(m.name.toStdString()))
                        .arg(meaningPlaces.value(m.name).line));
        else
            meaningPlaces.insert(m.name, m.place);
    }
}

/// Fonts of labels, shapes that are pins, and labels that mark pin 1.
void DescriptionReader::checkReferences()
{
    // Indexed elements are counted too, so a pin named by a shared name is caught below.
    QHash<QString, int> nameCount;
    for (const DrawingElement &e : m_board.elements)
        ++nameCount[e.name];
    for (const DrawingElement &e : m_board.elements) {
        const auto *label = std::get_if<LabelDrawing>(&e.drawing);
        if (!label)
            continue;
        // A font counts as defined only if its id matches the label's font exactly.
        const bool known = std::any_of(m_board.fonts.begin(), m_board.fonts.end(),
                                       [&](const BoardFont &font) { return font.id == label->font; });
        if (!known)
            problem(
                e.place,
                QStringLiteral("label %1 uses font %2, which no [fonts.%3] defines")
                    .arg(inQuotes(e.name.toStdString()), inQuotes(label->font.toStdString()), shownText(label->font)));
    }
    QHash<QString, QString> pinOwners;
    for (const JumperBlockDescription &b : m_board.blocks) {
        const QString what = QStringLiteral("block %1").arg(inQuotes(b.name.toStdString()));
        if (!b.pins.isEmpty()) {
            // For example, a header with pairs A, B and C needs 6 pins; pads read as a two-pin
            // block and need 2.
            const qsizetype needed = b.kind == BlockKind::TwoPin ? 2
                : b.kind == BlockKind::ThreePin                  ? 3
                : b.kind == BlockKind::Header                    ? 2 * b.pairs.size()
                                                                 : b.switches;
            if (b.pins.size() != needed)
                problem(b.place,
                        QStringLiteral("%1 names %2; it needs %3, pin 1 first")
                            .arg(what, plural(b.pins.size(), "pin", "pins"), plural(needed, "pin", "pins")));
        }
        // Only the first fault of each pin is reported, and only a pin that passes every check is
        // recorded as owned, so a later block naming it is told which block has it.
        for (const QString &pin : b.pins) {
            const DrawingElement *shape = findElement(pin);
            if (!shape || !std::holds_alternative<ShapeDrawing>(shape->drawing))
                problem(b.place,
                        QStringLiteral("%1 names the pin %2, which is no [[shape]]; name the shapes of its pins")
                            .arg(what, inQuotes(pin.toStdString())));
            else if (nameCount.value(pin) > 1)
                problem(b.place,
                        QStringLiteral("%1 names the pin %2, which several shapes share; a pin needs a name of "
                                       "its own")
                            .arg(what, inQuotes(pin.toStdString())));
            else if (pinOwners.contains(pin))
                problem(b.place,
                        QStringLiteral("%1 names the pin %2, which is a pin of block %3 already")
                            .arg(what, inQuotes(pin.toStdString()), inQuotes(pinOwners.value(pin).toStdString())));
            else
                pinOwners.insert(pin, b.name);
        }
        // findElement gives the first element of the name, which must be a label.
        if (b.mark == PinMark::Label) {
            const DrawingElement *label = findElement(b.markLabel);
            if (!label || !std::holds_alternative<LabelDrawing>(label->drawing))
                problem(b.place,
                        QStringLiteral("%1 is marked by %2, which is no [[label]]; name a label, or \"dot\" or "
                                       "\"none\"")
                            .arg(what, inQuotes(b.markLabel.toStdString())));
        }
    }
}

BoardDescription DescriptionReader::read(const toml::table &root)
{
    // With no format, reading goes on as format 1, which m_format holds from the start.
    if (const toml::node *format = root.get("format"); !format) {
        problem({1, 1}, QStringLiteral("the description has no \"format\"; add format = 1 as its first line"));
    } else if (format->value<qint64>().value_or(0) > LatestFormat) {
        // A later format may say anything in ways this program cannot know: what it would call
        // wrong there is no fault of the file's, so the one line says why it is not read.
        problem(placeOf(format->source()),
                QStringLiteral("\"format\" is %1, a later format than this program reads (format %2); a newer "
                               "version of the program reads it")
                    .arg(*format->value<qint64>())
                    .arg(LatestFormat));
        // Nothing else of the file is read: the board goes back empty apart from any report list,
        // with this single problem.
        return m_board;
    } else if (format->value<qint64>() < 1) {
        problem(placeOf(format->source()),
                QStringLiteral("\"format\" is %1; this program reads format 1 or 2")
                    .arg(format->is_integer() ? QString::number(*format->value<qint64>()) : typeName(*format)));
    } else {
        m_format = *format->value<qint64>();
    }
    const TableFields top(root, QStringLiteral("the description"), m_problems,
                          {"format", "board", "fonts", "label", "shape", "line", "image", "block", "list", "button",
                           "meaning", "reading", "note", "report"});
    // needFormatTwo reports "report" in a file below format 2.
    needFormatTwo(top, {"report"});
    if (top.has("report")) {
        // At most one name for each meaning twice over and each list once (48).
        m_board.report =
            strings(top, "report", Need::Optional, 1, 2 * MaxMeanings + MaxLists, "names").value_or(QStringList());
        m_board.reportPlace = top.placeOf("report");
    }
    readWindow(root);
    readFonts(root);
    // Elements are read before the name index is built, and blocks after it, so each later table
    // can be matched by name.
    readElements(root);
    // For a new name the lookup falls back to i, so each name keeps its lowest position; for
    // example "LED" at 3 and 7 maps to 3.
    for (std::size_t i = 0; i < m_board.elements.size(); ++i)
        m_elementAt.insert(m_board.elements[i].name, std::min(i, m_elementAt.value(m_board.elements[i].name, i)));
    const QString described = QStringLiteral("the description");
    std::optional<SourcePlace> tooMany;
    // Every table is still read; n counts from 0, so n == MaxBlocks is the first table over the
    // limit, and its place is the one reported.
    const qsizetype blocks = forEachTable(root, "block", described, [&](const toml::table &t, qsizetype n) {
        if (n == MaxBlocks)
            tooMany = placeOf(t.source());
        readBlock(t);
    });
    if (tooMany)
        checkCount(blocks, MaxBlocks, *tooMany, described, "blocks"), tooMany.reset();
    for (std::size_t i = 0; i < m_board.blocks.size(); ++i)
        m_blockAt.insert(m_board.blocks[i].name, std::min(i, m_blockAt.value(m_board.blocks[i].name, i)));
    // Lists, buttons and meanings come after m_blockAt is built, so findBlock can answer while
    // they are read.
    const qsizetype lists = forEachTable(root, "list", described, [&](const toml::table &t, qsizetype n) {
        if (n == MaxLists)
            tooMany = placeOf(t.source());
        readList(t);
    });
    if (tooMany)
        checkCount(lists, MaxLists, *tooMany, described, "lists"), tooMany.reset();
    forEachTable(root, "button", described, [this](const toml::table &t, qsizetype) { readButton(t); });
    const qsizetype meanings = forEachTable(root, "meaning", described, [&](const toml::table &t, qsizetype n) {
        if (n == MaxMeanings)
            tooMany = placeOf(t.source());
        readMeaning(t);
    });
    if (tooMany)
        checkCount(meanings, MaxMeanings, *tooMany, described, "meanings");
    // The set is built before readings and notes, the tables read after it.
    for (const MeaningDescription &meaning : m_board.meanings)
        m_meaningNames.insert(meaning.name);
    forEachTable(root, "reading", described, [this](const toml::table &t, qsizetype) { readReading(t); });
    forEachTable(root, "note", described, [this](const toml::table &t, qsizetype) { readNote(t); });
    // These checks come only after every table is read, as they compare names across tables.
    checkReportNames();
    checkStartPositions();
    checkElementNames();
    checkReferences();
    // Only a description sound so far has the positions and names the page is made of.
    if (m_problems.isEmpty())
        checkGuidePage();
    // The board comes back with everything that could be read, however many problems m_problems
    // holds.
    return m_board;
}

} // namespace boardreader
