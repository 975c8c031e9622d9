// The fills of jumper positions and the positions of fills, for any block.
#include "jumperpositions.h"

#include "boarddata/catalogues.h"

#include <algorithm>

std::vector<PinFill> blockFills(const BlockRow &block, PinSet position, PinSet cared)
{
    std::vector<PinFill> fills;
    fills.reserve(block.pins.size());
    for (std::size_t pin = 0; pin < block.pins.size(); ++pin) {
        // Bit pin of cared decides whether the pin is written at all. For example, position 0b011
        // with cared 0b111 on a three-pin block gives pins 1 and 2 grey and pin 3 white.
        if ((cared >> pin) & 1)
            fills.push_back({block.pins[pin], (position >> pin) & 1 ? JumperOnColor : JumperOffColor});
    }
    return fills;
}

bool blockIsSet(const BoardRows &board, int block)
{
    // A block is set when its index appears among the blocks of any list or any meaning.
    const auto sets = [block](std::span<const int> blocks) {
        return std::find(blocks.begin(), blocks.end(), block) != blocks.end();
    };
    return std::any_of(board.lists.begin(), board.lists.end(), [&](const ListRow &l) { return sets(l.blocks); })
        || std::any_of(board.meanings.begin(), board.meanings.end(),
                       [&](const MeaningRow &m) { return sets(m.blocks); });
}

bool positionsGive(std::span<const PinSet> written, std::span<const PinSet> cared, std::span<const PinSet> shown)
{
    // Blocks of different counts never match.
    if (written.size() != shown.size())
        return false;
    for (std::size_t b = 0; b < written.size(); ++b) {
        // An empty cared compares every bit. Otherwise bits outside the mask are ignored: written
        // 0b0101 and shown 0b0111 match under mask 0b0101.
        const PinSet mask = cared.empty() ? ~PinSet(0) : cared[b];
        if ((written[b] & mask) != (shown[b] & mask))
            return false;
    }
    return true;
}

std::vector<PinFill> meaningFills(const BoardRows &board, const MeaningRow &meaning, const ValueRow &value)
{
    std::vector<PinFill> fills;
    for (std::size_t b = 0; b < meaning.blocks.size(); ++b) {
        // The positions and cared entries of value run parallel to meaning.blocks, and the fills
        // are appended block by block.
        const auto pins = blockFills(board.blocks[std::size_t(meaning.blocks[b])], value.positions[b],
                                     value.cared.empty() ? ~PinSet(0) : value.cared[b]);
        fills.insert(fills.end(), pins.begin(), pins.end());
    }
    return fills;
}

std::optional<PinSet> blockShown(const PinColors &pins, const BlockRow &block)
{
    PinSet shown = 0;
    for (std::size_t pin = 0; pin < block.pins.size(); ++pin) {
        // A grey pin sets its bit, a white pin leaves it clear, and any other colour makes the
        // block unread.
        const Color fill = pins(block.pins[pin]);
        if (fill == JumperOnColor)
            shown |= PinSet(1) << pin;
        else if (fill != JumperOffColor)
            return std::nullopt;
    }
    switch (block.kind) {
    case BlockKind::TwoPin:
        // A two-pin block shows either both pins covered or neither.
        if (shown != 0 && shown != 0b11)
            return std::nullopt;
        break;
    case BlockKind::ThreePin:
        if (!threePinPosition(shown))
            return std::nullopt;
        break;
    case BlockKind::Header:
        for (std::size_t pair = 0; pair < block.pins.size() / 2; ++pair) {
            // Both halves of a pair must agree: shown 0b0100 gives pair 1 the bits 0b01, so
            // nothing is read.
            const PinSet both = (shown >> (2 * pair)) & 0b11;
            if (both != 0 && both != 0b11)
                return std::nullopt;
        }
        break;
    case BlockKind::Dip:
        // A dip block accepts any combination of switches.
        break;
    }
    return shown;
}

PinSet threePinSet(Position p)
{
    // Any position other than OneTwo maps to 0b110.
    return p == Position::OneTwo ? 0b011 : 0b110;
}

std::optional<Position> threePinPosition(PinSet pins)
{
    if (pins == 0b011)
        return Position::OneTwo;
    if (pins == 0b110)
        return Position::TwoThree;
    return std::nullopt;
}

Contact pairContact(PinSet pins, std::size_t pair)
{
    // Only the pair's lower pin is read, because blockShown has already required both pins to
    // agree.
    return (pins >> (2 * pair)) & 1 ? Contact::Closed : Contact::Open;
}
