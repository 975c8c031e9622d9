// What jumper positions a text gives stand for on a board: its meanings' values, its readings' figures,
// the entries of its lists, and the blocks none of them sets.
#include "boardidentification.h"

#include "cpusettings.h"
#include "jumperprocedures.h"
#include "jumperreading.h"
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

QString nameOf(const BoardRows &board, int block)
{
    return QString::fromUtf8(board.blocks[std::size_t(block)].name);
}

/// The positions a group's blocks are given, in the group's order; none when one is not given whole.
std::optional<std::vector<PinSet>> groupGiven(const BoardRows &board, std::span<const int> blocks,
                                              const GivenPositions &given)
{
    std::vector<PinSet> positions;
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
    for (const int b : blocks) {
        const BlockRow &block = board.blocks[std::size_t(b)];
        const auto it = given.named.find(b);
        const PinSet named = it == given.named.end() ? 0 : it->second;
        any = any || named;
        if (given.whole(board, b))
            continue;
        if (!named || (block.kind != BlockKind::Header && block.kind != BlockKind::Dip)) {
            missing << nameOf(board, b);
            continue;
        }
        QStringList parts;
        const bool header = block.kind == BlockKind::Header;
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
        const auto sets = [b](std::span<const int> blocks) {
            return std::find(blocks.begin(), blocks.end(), b) != blocks.end();
        };
        if (!named
            || std::any_of(board.meanings.begin(), board.meanings.end(),
                           [&](const MeaningRow &m) { return sets(m.blocks); })
            || std::any_of(board.lists.begin(), board.lists.end(), [&](const ListRow &l) { return sets(l.blocks); }))
            continue;
        const BlockRow &block = board.blocks[std::size_t(b)];
        lines.emplace_back(nameOf(board, b), blockPositionText(pins, block).section(u' ', 1));
    }
    return lines;
}

BoardIdentification failed(const QString &why)
{
    BoardIdentification identification;
    identification.error = why;
    return identification;
}

} // namespace

BoardIdentification identifyBoardPositions(const BoardRows &board, const QString &text)
{
    if (board.blocks.empty())
        return failed(QStringLiteral("--identify: this board has no jumper blocks"));
    const ParsedPositions parsed = parsePositions(board, text);
    if (!parsed.given)
        return failed(QStringLiteral("--identify: %1").arg(parsed.error));
    const GivenPositions &given = *parsed.given;
    const PinColors pins = givenPins(board, given);
    BoardIdentification result;
    std::vector<std::pair<QString, QString>> lines;
    if (boardHasCpuSettings(board)) {
        const Identification identification = identifyJumpers(cpuReadingOf(pins));
        result.report = identification.report;
        result.documented = identification.documented;
        for (const auto &[label, value] : otherBlocks(board, given, pins))
            result.report += (label + u':').leftJustified(14) + value + u'\n';
        return result;
    }
    for (const MeaningRow &meaning : board.meanings) {
        const QString label = QString::fromUtf8(meaning.label);
        if (!groupGiven(board, meaning.blocks, given)) {
            lines.emplace_back(label, notGiven(board, meaning.blocks, given));
        } else if (const ValueRow *value = meaningValueShown(board, pins, meaning)) {
            lines.emplace_back(label, QString::fromUtf8(value->text));
        } else {
            result.documented = false;
            lines.emplace_back(label,
                               meaningPositionsText(board, pins, meaning)); // "...: not a documented ... setting"
        }
    }
    for (const ReadingRow &reading : board.readings)
        lines.emplace_back(QString::fromUtf8(reading.label), readingFigureText(board, pins, reading));
    for (const Selector &selector : selectors(board)) {
        const QString title = QString::fromUtf8(selector.title);
        const auto positions = groupGiven(board, selector.blocks, given);
        if (!positions) {
            lines.emplace_back(title, QStringLiteral("not known (not every block of the list given)"));
            continue;
        }
        QStringList entries;
        for (std::size_t i = 0; i < selector.entries.size(); ++i) {
            const SelectorEntry &e = selector.entries[i];
            if (std::equal(e.positions.begin(), e.positions.end(), positions->begin(), positions->end()))
                entries << QStringLiteral("%1 \"%2\"").arg(i).arg(QString::fromUtf8(e.text));
        }
        lines.emplace_back(title,
                           entries.isEmpty() ? QStringLiteral("none in the list") : entries.join(QStringLiteral(", ")));
    }
    const auto others = otherBlocks(board, given, pins);
    lines.insert(lines.end(), others.begin(), others.end());
    qsizetype width = 0;
    for (const auto &line : lines)
        width = std::max(width, line.first.size() + 1);
    for (const auto &[label, value] : lines)
        result.report += (label + u':').leftJustified(width + 1) + value + u'\n';
    return result;
}
