// What jumper positions a text gives stand for on a board: its meanings' values, its readings' figures,
// the entries of its lists, and the blocks none of them sets.
#include "boardidentification.h"

#include "jumperprocedures.h"
#include "jumperwords.h"
#include "positionreading.h"
#include "selectorcatalogue.h"

#include "boarddata/catalogues.h"
#include "boardrows/showntext.h"

#include <QRegularExpression>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace {

// The block index must be a valid index into board.blocks, because it is used unchecked.
QString nameOf(const BoardRows &board, int block)
{
    return QString::fromUtf8(board.blocks[std::size_t(block)].name);
}

/// The positions a group's blocks are given, in the group's order; none when one is not given whole.
std::optional<std::vector<PinSet>> groupGiven(const BoardRows &board, std::span<const int> blocks,
                                              const GivenPositions &given)
{
    std::vector<PinSet> positions;
    // This stops at the first block that is not given whole, so one partial block makes the whole
    // group count as not given.
    for (const int b : blocks) {
        if (!given.whole(board, b))
            return std::nullopt;
        positions.push_back(given.covered.at(b));
    }
    return positions;
}

/// "not given", or the parts of a group the text leaves out: "not given (JP9, JP3 C, D left out)",
/// a header's pairs and a dip block's switches by name where it gives the others.
QString notGiven(const BoardRows &board, std::span<const int> blocks, const GivenPositions &given)
{
    QStringList missing;
    bool any = false;
    // any is set for every block with something named, even whole ones. A group where nothing at
    // all is named therefore gets the bare "not given".
    for (const int b : blocks) {
        const BlockRow &block = board.blocks[std::size_t(b)];
        const auto it = given.named.find(b);
        const PinSet named = it == given.named.end() ? 0 : it->second;
        any = any || named;
        if (given.whole(board, b))
            continue;
        // Blocks with nothing named, and blocks that are neither headers nor dip blocks, are
        // listed by name alone.
        if (!named || (block.kind != BlockKind::Header && block.kind != BlockKind::Dip)) {
            missing << nameOf(board, b);
            continue;
        }
        QStringList parts;
        const bool header = block.kind == BlockKind::Header;
        // Header pair p is tested at bit 2p, while dip switch p is tested at bit p and numbered
        // from 1. Example: a four-pair header with named = 0b0101 has pairs 0 and 1 given, so it
        // lists pairs 2 and 3 ("JP3 C, D").
        for (std::size_t part = 0; part < (header ? block.pairs.size() : block.pins.size()); ++part) {
            if (!((named >> (header ? 2 * part : part)) & 1))
                parts << (header ? QString::fromUtf8(block.pairs[part]) : QString::number(part + 1));
        }
        missing << nameOf(board, b) + u' ' + parts.join(QStringLiteral(", "));
    }
    if (!any)
        return QStringLiteral("not given");
    return QStringLiteral("not given (%1 left out)").arg(missing.join(QStringLiteral(", ")));
}

/// The blocks given that no meaning and no list sets (a CMOS-clear jumper), each with its
/// position, as the sentence names it without the block's name: "JP1", "1-2".
std::vector<std::pair<QString, QString>> otherBlocks(const BoardRows &board, const GivenPositions &given,
                                                     const PinColors &pins)
{
    std::vector<std::pair<QString, QString>> lines;
    for (const auto &[b, named] : given.named) {
        // Blocks with nothing named, or that a meaning or list sets, appear elsewhere in the
        // report, so they are skipped here.
        if (!named || blockIsSet(board, b))
            continue;
        const BlockRow &block = board.blocks[std::size_t(b)];
        // The position is the second space-separated field of the written text; from "JP1 1-2" it
        // is "1-2".
        QString position = blockWrittenText(pins, block).section(u' ', 1);
        // Where the board says how such a block is left, whether it is.
        if (block.normal != BlockRow::NoNormal) {
            const std::vector<PinFill> fills = blockFills(block, block.normal);
            // These pin colours hold only the normal fills and give Color(0) for every other pin.
            // Reading the block through them writes out its normal position.
            const PinColors normalPins = [&fills](const char *pin) {
                for (const PinFill &fill : fills) {
                    if (std::string_view(fill.pin) == pin)
                        return fill.color;
                }
                return Color(0);
            };
            position += blockShown(pins, block) == block.normal
                ? QStringLiteral(" (its normal position)")
                : QStringLiteral(" (normally %1)").arg(blockWrittenText(normalPins, block).section(u' ', 1));
        }
        lines.emplace_back(nameOf(board, b), position);
    }
    return lines;
}

// Only the error is set, so report stays empty and documented stays true.
BoardIdentification failed(const QString &why)
{
    BoardIdentification identification;
    identification.error = why;
    return identification;
}

} // namespace

namespace {

/// The line of one list: the entries the positions give, or their text.
std::vector<std::pair<QString, QString>> listLines(const BoardRows &board, const ListRow &list,
                                                   const GivenPositions &given, const PinColors &pins)
{
    // reportLabel takes precedence over title when the list has one.
    const QString label = QString::fromUtf8(list.reportLabel ? list.reportLabel : list.title);
    // A list whose blocks are not all given names no entry. A Text list shows which parts are left
    // out; the others give a generic "not known" line.
    if (!groupGiven(board, list.blocks, given)) {
        if (list.report == ListReport::Text)
            return {{label, notGiven(board, list.blocks, given)}};
        const QString blocks =
            list.noun ? QStringLiteral("%1 block").arg(listNoun(list)) : QStringLiteral("block of the list");
        return {{label, QStringLiteral("not known (not every %1 given)").arg(blocks)}};
    }
    // A nullopt from matchingEntries() is treated the same as no matching entry.
    const std::vector<std::size_t> places = matchingEntries(board, pins, list).value_or(std::vector<std::size_t>{});
    // An entry's notes and warnings follow its line, a line each.
    const auto withNotes = [&](std::vector<std::pair<QString, QString>> lines, const std::vector<std::size_t> &notes) {
        for (const QString &note : entryNotes(list, notes))
            lines.emplace_back(QString(), note);
        return lines;
    };
    if (list.report == ListReport::Text) {
        // A Text list shows only the first matching entry, with that entry's notes alone.
        if (!places.empty())
            return withNotes({{label, QString::fromUtf8(list.entries[places.front()].text).trimmed()}},
                             {places.front()});
        QStringList positions;
        for (const int b : list.blocks) {
            const QString written = blockWrittenText(pins, board.blocks[std::size_t(b)]);
            // Each block is written as "<name> to <position>", e.g. "JP1 to 1-2".
            positions << written.section(u' ', 0, 0) + QStringLiteral(" to ") + written.section(u' ', 1);
        }
        return {{label, QStringLiteral("no entry sets %1").arg(positions.join(QStringLiteral(", ")))}};
    }
    if (places.empty())
        return {{label, QStringLiteral("none in the list")}};
    QStringList entries;
    // Each entry is written as its place then its quoted text, e.g. 3 "AT power".
    for (const std::size_t i : places)
        entries << QStringLiteral("%1 \"%2\"").arg(i).arg(QString::fromUtf8(list.entries[i].text));
    if (list.report == ListReport::Entries)
        return withNotes({{label, entries.join(QStringLiteral(", "))}}, places);
    std::vector<std::pair<QString, QString>> lines;
    // Only the first line carries the label, so the later entries are continuation lines under it.
    for (const QString &entry : std::as_const(entries))
        lines.emplace_back(lines.empty() ? label : QString(), entry);
    return withNotes(lines, places);
}

} // namespace

BoardIdentification identifyBoardPositions(const BoardRows &board, const QString &text)
{
    // This is checked before parsing, so a board with no blocks fails with its own message.
    if (board.blocks.empty())
        return failed(QStringLiteral("--identify: this board has no jumper blocks"));
    const ParsedPositions parsed = parsePositions(board, text);
    if (!parsed.given)
        return failed(QStringLiteral("--identify: %1").arg(parsed.error));
    const GivenPositions &given = *parsed.given;
    const PinColors pins = givenPins(board, given);
    BoardIdentification result;
    // A continuation line has no label: it stands under the value before it.
    std::vector<std::pair<QString, QString>> lines;
    for (const ReportRow &row : reportOrder(board)) {
        if (row.kind == ReportRow::Meaning) {
            const MeaningRow &meaning = board.meanings[std::size_t(row.index)];
            const QString label = QString::fromUtf8(meaning.label);
            if (!groupGiven(board, meaning.blocks, given)) {
                lines.emplace_back(label, notGiven(board, meaning.blocks, given));
            } else if (const ValueRow *value = meaningValueShown(board, pins, meaning); value && !value->reserved) {
                lines.emplace_back(label, QString::fromUtf8(value->text));
                for (const QString &note : QString::fromUtf8(value->notes).split(u'\n', Qt::SkipEmptyParts))
                    lines.emplace_back(QString(), note);
            } else if (value) {
                lines.emplace_back(label, meaningPositionsText(board, pins, meaning)); // "...: reserved"
            } else {
                // documented becomes false only when a group given whole matches no value.
                // Reserved values and groups that are not given leave it true.
                result.documented = false;
                lines.emplace_back(label,
                                   meaningPositionsText(board, pins, meaning)); // "...: not a documented ... setting"
            }
        } else if (row.kind == ReportRow::Reading) {
            const ReadingRow &reading = board.readings[std::size_t(row.index)];
            // Readings are reported whether or not their blocks were given; readingFigureText()
            // works from the pins alone.
            lines.emplace_back(QString::fromUtf8(reading.label), readingFigureText(board, pins, reading));
        } else {
            const auto list = listLines(board, board.lists[std::size_t(row.index)], given, pins);
            lines.insert(lines.end(), list.begin(), list.end());
        }
    }
    const auto others = otherBlocks(board, given, pins);
    lines.insert(lines.end(), others.begin(), others.end());
    // width is the longest label plus its colon, and each label is padded to one more, so at least
    // one space follows the colon. Example: labels "Bus clock" and "CPU" give width 10, so both
    // become 11 wide. Continuation lines get 11 spaces.
    qsizetype width = 0;
    for (const auto &line : lines)
        width = std::max(width, line.first.size() + 1);
    for (const auto &[label, value] : lines)
        result.report += (label.isEmpty() ? QString() : label + u':').leftJustified(width + 1) + value + u'\n';
    return result;
}

std::vector<ReportRow> reportOrder(const BoardRows &board)
{
    // The board's own rows come first, exactly as given, including any repeats.
    std::vector<ReportRow> order(board.report.begin(), board.report.end());
    const auto add = [&](ReportRow::Kind kind, std::size_t count) {
        // Every meaning, reading and list index not already present is appended in index order.
        // Example: report {List 0} with two meanings and one list gives List 0, Meaning 0, Meaning
        // 1.
        for (int i = 0; i < int(count); ++i) {
            if (std::none_of(order.begin(), order.end(),
                             [&](const ReportRow &r) { return r.kind == kind && r.index == i; }))
                order.push_back({kind, i});
        }
    };
    add(ReportRow::Meaning, board.meanings.size());
    add(ReportRow::Reading, board.readings.size());
    add(ReportRow::List, board.lists.size());
    return order;
}
