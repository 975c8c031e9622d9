// Moving the cap of the jumper block under a click.
#include "capmove.h"

#include "blockat.h"

#include "layout/board.h"

namespace {

/// The fills that give the pins the colours: grey where covered.
std::vector<PinFill> fillsOf(std::span<const char *const> pins, bool covered)
{
    std::vector<PinFill> fills;
    for (const char *pin : pins)
        fills.push_back({pin, covered ? JumperOnColor : JumperOffColor});
    return fills;
}

} // namespace

std::vector<PinFill> capMoveAt(const Board &board, QPoint pixel)
{
    const BlockAt at = blockAt(board, pixel);
    if (!at.block)
        return {};
    const BlockRow &block = *at.block;
    const PinColors pins = pinColorsOf(board);
    switch (block.kind) {
    case BlockKind::ThreePin: {
        const std::optional<PinSet> shown = blockShown(pins, block);
        const Position to =
            shown && threePinPosition(*shown) == Position::OneTwo ? Position::TwoThree : Position::OneTwo;
        return blockFills(block, threePinSet(to));
    }
    case BlockKind::TwoPin:
        return fillsOf(block.pins, blockShown(pins, block) != PinSet(0b11));
    case BlockKind::Header: {
        // The pair under the click opens or closes; the others stay as they are.
        const std::span<const char *const> pair = block.pins.subspan(at.pin / 2 * 2, 2);
        const bool closed = pins(pair[0]) == JumperOnColor && pins(pair[1]) == JumperOnColor;
        return fillsOf(pair, !closed);
    }
    case BlockKind::Dip:
        return fillsOf(block.pins.subspan(at.pin, 1), pins(block.pins[at.pin]) != JumperOnColor);
    }
    return {};
}
