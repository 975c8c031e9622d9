// The words for jumper positions, and the readings built of them.
#include "jumperwords.h"

#include "boarddata/catalogues.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

QString positionText(Position p)
{
    // Any value other than OneTwo reads "2-3".
    return p == Position::OneTwo ? QStringLiteral("1-2") : QStringLiteral("2-3");
}

QString contactText(Contact c)
{
    // Any value other than Closed reads "open".
    return c == Contact::Closed ? QStringLiteral("closed") : QStringLiteral("open");
}

QString positionText(std::optional<Position> p)
{
    return p ? positionText(*p) : QStringLiteral("not set");
}

QString contactText(std::optional<Contact> c)
{
    return c ? contactText(*c) : QStringLiteral("not set");
}

namespace {

/// What a pin shows: grey, white, or neither (none).
std::optional<bool> pinCovered(const PinColors &pins, const char *pin)
{
    // pins is called with a pin's element name and gives its fill; a fill that is neither
    // JumperOnColor nor JumperOffColor gives none.
    const Color fill = pins(pin);
    if (fill == JumperOnColor)
        return true;
    if (fill == JumperOffColor)
        return false;
    return std::nullopt;
}

/// A block's position, its parts (a header's pairs, a dip block's switches) parted by between.
QString blockPartsText(const PinColors &pins, const BlockRow &block, const QString &between)
{
    QString text = QString::fromUtf8(block.name);
    switch (block.kind) {
    case BlockKind::ThreePin: {
        const auto shown = blockShown(pins, block);
        // blockShown gives the set of covered pins, and threePinPosition turns it into a position
        // or none; either step failing reads "not set".
        return text + u' ' + positionText(shown ? threePinPosition(*shown) : std::nullopt);
    }
    case BlockKind::TwoPin: {
        const auto shown = blockShown(pins, block);
        // A shown set with any pin covered reads the block's closed word, "shorted" for pads; an
        // empty set reads "open"; no shown set reads "not set".
        return text + u' '
            + (shown && *shown ? closedWord(block) : contactText(shown ? std::optional(Contact::Open) : std::nullopt));
    }
    case BlockKind::Header:
        for (std::size_t pair = 0; pair < block.pairs.size(); ++pair) {
            // A header's pins are stored pair by pair, pair k at 2k and 2k+1, and block.pairs
            // names each pair.
            const auto first = pinCovered(pins, block.pins[2 * pair]);
            const auto second = pinCovered(pins, block.pins[2 * pair + 1]);
            const std::optional<Contact> contact =
                first && first == second ? std::optional(*first ? Contact::Closed : Contact::Open) : std::nullopt;
            // The first part follows the block name with a space, each later part follows the
            // separator: a space for the spoken text, ", " for the written one.
            text += (pair ? between : QStringLiteral(" ")) + QString::fromUtf8(block.pairs[pair]) + u' '
                + contactText(contact);
        }
        return text;
    case BlockKind::Dip:
        for (std::size_t pin = 0; pin < block.pins.size(); ++pin) {
            const auto on = pinCovered(pins, block.pins[pin]);
            // Switches are numbered from 1 in pin order; each covered pin reads "on", each
            // uncovered one "off".
            text += (pin ? between : QStringLiteral(" ")) + QString::number(pin + 1) + u' '
                + (on ? (*on ? QStringLiteral("on") : QStringLiteral("off")) : QStringLiteral("not set"));
        }
        return text;
    }
    return text;
}

} // namespace

QString closedWord(const BlockRow &block)
{
    // pads marks a two-pin block made of contact pads rather than pins.
    return block.pads ? QStringLiteral("shorted") : contactText(Contact::Closed);
}

QString blockPositionText(const PinColors &pins, const BlockRow &block)
{
    return blockPartsText(pins, block, QStringLiteral(" "));
}

QString blockWrittenText(const PinColors &pins, const BlockRow &block)
{
    return blockPartsText(pins, block, QStringLiteral(", "));
}

QString spokenList(const QStringList &items)
{
    // No items give an empty string; one item gives itself.
    if (items.size() < 2)
        return items.join(QString());
    // All but the last are joined by commas and the last follows " and ": {"A", "B", "C"} gives
    // "A, B" + " and C".
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

QString inSentence(const QString &title)
{
    // Only a title whose second character is a capital keeps its first letter: "CPU type" stays,
    // "Settings memory" becomes "settings memory"; a one-letter title is lowered, an empty one
    // stays empty.
    if (title.size() > 1 && title[1].isUpper())
        return title;
    return title.left(1).toLower() + title.mid(1);
}

QString valueWord(double value)
{
    // With 'f' and QLocale::FloatingPointShortest the number gets the fewest digits that read back
    // to the same double and never an exponent; a negative zero would print "-0", which is
    // replaced by "0".
    const QString word = QString::number(value, 'f', QLocale::FloatingPointShortest);
    return word == QLatin1String("-0") ? QStringLiteral("0") : word;
}

const ValueRow *meaningValueShown(const BoardRows &board, const PinColors &pins, const MeaningRow &meaning)
{
    std::vector<PinSet> shown;
    for (const int b : meaning.blocks) {
        const auto position = blockShown(pins, board.blocks[std::size_t(b)]);
        // One block showing no position gives no value at all.
        if (!position)
            return nullptr;
        shown.push_back(*position);
    }
    // The first value in the meaning's order whose positions match wins, so values giving the same
    // pins are told apart by order only.
    for (const ValueRow &v : meaning.values) {
        if (positionsGive(v.positions, v.cared, shown))
            return &v;
    }
    return nullptr;
}

QString meaningPositionsText(const BoardRows &board, const PinColors &pins, const MeaningRow &meaning)
{
    QStringList parts;
    bool allShown = true;
    for (const int b : meaning.blocks) {
        const BlockRow &block = board.blocks[std::size_t(b)];
        parts << blockWrittenText(pins, block);
        // The text of every block is still built when one shows nothing, since that block reads
        // "not set" in it.
        allShown = allShown && blockShown(pins, block).has_value();
    }
    // A block that shows no position reads "not set" already.
    const QString positions = parts.join(QStringLiteral(", "));
    // The value is only looked up once every block shows a position.
    const ValueRow *value = allShown ? meaningValueShown(board, pins, meaning) : nullptr;
    if (value && value->reserved)
        return positions + QStringLiteral(": reserved");
    // Partly shown positions and a documented, unreserved value both stand alone; the undocumented
    // remark needs every block shown and no value matching.
    if (!allShown || value)
        return positions;
    return positions + QStringLiteral(": not a documented %1 setting").arg(meaningNoun(meaning));
}

QString meaningShownText(const BoardRows &board, const PinColors &pins, const MeaningRow &meaning)
{
    const QString positions = meaningPositionsText(board, pins, meaning);
    // The value is looked up a second time here; notes whose first character is the terminator add
    // no line.
    const ValueRow *value = meaningValueShown(board, pins, meaning);
    return value && *value->notes ? positions + u'\n' + QString::fromUtf8(value->notes) : positions;
}

QStringList entryNotes(const ListRow &list, const std::vector<std::size_t> &places)
{
    QStringList lines;
    for (const std::size_t i : places) {
        // Each entry's notes are split into lines, empty ones dropped, and a line already taken is
        // skipped, so the first entry in the order of places that gives a line places it.
        for (const QString &line : QString::fromUtf8(list.entries[i].notes).split(u'\n', Qt::SkipEmptyParts)) {
            if (!lines.contains(line))
                lines << line;
        }
    }
    return lines;
}

QString meaningNoun(const MeaningRow &meaning)
{
    // Without a noun the meaning's label is used, lowered as inSentence lowers it.
    return meaning.noun ? QString::fromUtf8(meaning.noun) : inSentence(QString::fromUtf8(meaning.label));
}

QString listNoun(const ListRow &list)
{
    return list.noun ? QString::fromUtf8(list.noun) : QStringLiteral("entry");
}

std::optional<std::vector<std::size_t>> matchingEntries(const BoardRows &board, const PinColors &pins,
                                                        const ListRow &list)
{
    std::vector<PinSet> shown;
    for (const int b : list.blocks) {
        const auto position = blockShown(pins, board.blocks[std::size_t(b)]);
        // A block showing no position gives none, unlike an empty vector, which means every block
        // shows a position but no entry gives them.
        if (!position)
            return std::nullopt;
        shown.push_back(*position);
    }
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const EntryRow &e = list.entries[i];
        if (positionsGive(e.positions, e.cared, shown))
            places.push_back(i);
    }
    return places;
}

QString panelReadingText(const BoardRows &board, const PinColors &pins, const ReadingRow &reading)
{
    const QString text = readingFigureText(board, pins, reading);
    // The figure text is told from "not known" by comparing the words; any known figure is
    // returned unchanged.
    if (text != QLatin1String("not known"))
        return text;
    // "not known" stays while any block of any meaning in the product shows no position; with
    // every block shown it reads "not documented for these jumpers", also when the values matched
    // have no number or are reserved.
    for (const int m : reading.product) {
        for (const int b : board.meanings[std::size_t(m)].blocks) {
            if (!blockShown(pins, board.blocks[std::size_t(b)]))
                return text;
        }
    }
    return QStringLiteral("not documented for these jumpers");
}

bool readingMayBeQualified(const BoardRows &board, const ReadingRow &reading)
{
    // The reading's index comes from its address in board.readings, so reading must be an element
    // of that vector.
    const int readingIndex = int(&reading - board.readings.data());
    for (const ListRow &list : board.lists) {
        for (const EntryRow &entry : list.entries) {
            // Any entry of any list, matched or not, that leaves a meaning of the product open or
            // names a figure of this reading is enough.
            for (const int m : entry.leavesOpen) {
                if (std::find(reading.product.begin(), reading.product.end(), m) != reading.product.end())
                    return true;
            }
            for (const NamedFigure &named : entry.namedFigures) {
                if (named.reading == readingIndex)
                    return true;
            }
        }
    }
    return false;
}

QString listCaption(const ListRow &list)
{
    // Text-report lists and lists without a noun use their title; the others use the noun with its
    // first letter raised.
    if (list.report == ListReport::Text || !list.noun)
        return QString::fromUtf8(list.title);
    const QString noun = QString::fromUtf8(list.noun);
    return noun.left(1).toUpper() + noun.mid(1);
}

QString listShownText(const BoardRows &board, const PinColors &pins, const ListRow &list)
{
    const auto places = matchingEntries(board, pins, list);
    if (list.report == ListReport::Text) {
        QStringList positions;
        for (const int b : list.blocks)
            positions << blockWrittenText(pins, board.blocks[std::size_t(b)]);
        const QString written = positions.join(QStringLiteral(", "));
        // The positions stand alone when a block shows none or no entry gives them.
        if (!places || places->empty())
            return written;
        // Only the first matching entry is named, followed by its own notes, a line each.
        return (QStringList{QString::fromUtf8(list.entries[places->front()].text).trimmed() + QStringLiteral(" (")
                            + written + u')'}
                + entryNotes(list, {places->front()}))
            .join(u'\n');
    }
    QStringList texts;
    // No shown positions and no matching entry both fall to "no listed" with the list's noun.
    for (const std::size_t i : places.value_or(std::vector<std::size_t>{}))
        texts << QString::fromUtf8(list.entries[i].text).trimmed();
    return texts.isEmpty() ? QStringLiteral("no listed %1").arg(listNoun(list))
                           : (texts + entryNotes(list, *places)).join(u'\n');
}

int entriesSharingPositions(const ListRow &list)
{
    int most = 0;
    for (const EntryRow &entry : list.entries) {
        // Unsupported entries are not taken as the base, yet still counted among the others; each
        // base counts itself, so a list with a supported entry gives at least 1, and an empty or
        // wholly unsupported list gives 0.
        if (entry.unsupported)
            continue;
        const auto same = std::count_if(list.entries.begin(), list.entries.end(), [&](const EntryRow &other) {
            // The four-iterator std::equal also needs both position lists to have the same length.
            return std::equal(entry.positions.begin(), entry.positions.end(), other.positions.begin(),
                              other.positions.end());
        });
        most = std::max(most, int(same));
    }
    return most;
}

namespace {

/// The blocks of a meaning as a sentence names them: "JP4", "JP4 and JP5", "JP4 to JP6".
QString blockRange(const BoardRows &board, const MeaningRow &meaning)
{
    const auto name = [&](int b) { return QString::fromUtf8(board.blocks[std::size_t(b)].name); };
    // More than two blocks are named by the first and last only, joined by " to "; two or fewer go
    // through spokenList.
    if (meaning.blocks.size() > 2)
        return name(meaning.blocks.front()) + QStringLiteral(" to ") + name(meaning.blocks.back());
    QStringList names;
    for (const int b : meaning.blocks)
        names << name(b);
    return spokenList(names);
}

/// What the list entries these pins match say against a reading's plain figure: that each leaves
/// a meaning of its product open, or that one's text names another figure; empty for neither.
QString figureQualification(const BoardRows &board, const PinColors &pins, const ReadingRow &reading,
                            const QString &figure, const QStringList &values)
{
    const int readingIndex = int(&reading - board.readings.data());
    for (const ListRow &list : board.lists) {
        const auto places = matchingEntries(board, pins, list);
        // A list whose blocks show no position, or whose entries give none of them, says nothing
        // and the next list is tried.
        if (!places || places->empty())
            continue;
        const QString noun = listNoun(list);
        for (std::size_t p = 0; p < reading.product.size(); ++p) {
            const int m = reading.product[p];
            // A meaning qualifies only when every matching entry leaves it open; the first such
            // meaning, in product order, of the first such list gives the text, and values[p] must
            // be its shown value, as readingFigureText builds values in product order.
            const bool allOpen = std::all_of(places->begin(), places->end(), [&](std::size_t i) {
                const auto open = list.entries[i].leavesOpen;
                return std::find(open.begin(), open.end(), m) != open.end();
            });
            if (allOpen) {
                const MeaningRow &meaning = board.meanings[std::size_t(m)];
                return QStringLiteral(" if the %1 takes %2 from %3; the listed %1 names no %4")
                    .arg(noun, values[qsizetype(p)], blockRange(board, meaning), meaningNoun(meaning));
            }
        }
        for (const std::size_t i : *places) {
            for (const NamedFigure &named : list.entries[i].namedFigures) {
                // The unit is added only when it is non-null and its first character is not the
                // terminator, as in readingFigureText.
                const QString unit = reading.unit && *reading.unit ? u' ' + QString::fromUtf8(reading.unit) : QString();
                const QString namedText = valueWord(named.figure) + unit;
                // The named figure is written by valueWord while figure is a whole number, so a
                // named figure with a fraction never equals it and always qualifies.
                if (named.reading == readingIndex && namedText != figure)
                    return QStringLiteral(" (%1), not the %2 of the %3's name")
                        .arg(values.join(QStringLiteral(" x ")), namedText, noun);
            }
        }
    }
    return {};
}

} // namespace

QString readingFigureText(const BoardRows &board, const PinColors &pins, const ReadingRow &reading)
{
    // The figure is the product of the amounts of the product's meanings; an empty product leaves
    // 1.
    double figure = 1;
    QStringList values;
    for (const int m : reading.product) {
        const ValueRow *value = meaningValueShown(board, pins, board.meanings[std::size_t(m)]);
        // A setting without a number ("Auto") or a reserved one gives no figure.
        if (!value || !value->numbered || value->reserved)
            return QStringLiteral("not known");
        figure *= value->amount;
        values << QString::fromUtf8(value->text);
    }
    const QString unit = reading.unit && *reading.unit ? u' ' + QString::fromUtf8(reading.unit) : QString();
    // Whole units, counted down as processor names count them (66 2/3 MHz at 4x is a 266); an
    // amount a description rounds (133.333 for 133 1/3) is taken as the figure it stands for, so
    // a product that falls short of a whole number by no more than that rounding reads it (600).
    constexpr double AmountRounding = 1e-5;
    // 133.333 MHz at 4.5x gives 599.9985, raised by the 1e-5 to about 600.0045 and floored to 600;
    // 66.6667 MHz at 4x gives 266.6668 and floors to 266; the 1e-9 keeps an exact whole product
    // from dropping a unit through floating error.
    const QString text = QString::number(std::floor(figure * (1 + AmountRounding) + 1e-9), 'f', 0) + unit;
    return text + figureQualification(board, pins, reading, text, values);
}

QStringList blockPositionTexts(const BoardRows &board, const PinColors &pins)
{
    // The blocks the lists set, list by list in the order of their pins, then any other block a
    // meaning sets; each once. Then the blocks none sets (a settings-clearing jumper left in its
    // normal position), in the board's order, where their pins show a position: one the drawing
    // paints as part of the board is no setting.
    std::vector<int> named;
    // Each block is added the first time it is offered, so the order is the order of first
    // appearance.
    const auto name = [&](std::span<const int> blocks) {
        for (const int b : blocks) {
            if (std::find(named.begin(), named.end(), b) == named.end())
                named.push_back(b);
        }
    };
    for (const ListRow &list : board.lists)
        name(list.blocks);
    for (const MeaningRow &meaning : board.meanings)
        name(meaning.blocks);
    // set marks where the blocks that no list or meaning sets begin.
    const std::size_t set = named.size();
    for (int b = 0; b < int(board.blocks.size()); ++b)
        name({&b, 1});
    // Only the blocks past set are removed when they show no position; a block a list or meaning
    // sets stays and reads "not set".
    named.erase(std::remove_if(named.begin() + std::ptrdiff_t(set), named.end(),
                               [&](int b) { return !blockShown(pins, board.blocks[std::size_t(b)]); }),
                named.end());
    QStringList parts;
    for (const int b : named)
        parts << blockPositionText(pins, board.blocks[std::size_t(b)]);
    return parts;
}

QString jumperPositionsText(const BoardRows &board, const PinColors &pins)
{
    return blockPositionTexts(board, pins).join(QStringLiteral(", "));
}

QString changedPositionsText(const QStringList &before, const QStringList &after)
{
    QStringList changed;
    for (qsizetype i = 0; i < after.size(); ++i) {
        // The texts are compared place by place, so both lists must name the same blocks in the
        // same order; any text past the end of before counts as changed, and places before has
        // beyond after's end are not reported.
        if (i >= before.size() || before[i] != after[i])
            changed << after[i];
    }
    return changed.join(QStringLiteral(", "));
}
