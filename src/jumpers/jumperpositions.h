// Jumper positions, the two pin colors, and the one rule between a block's positions and its
// pins' fills, both ways: the fills that set a position, and the position that fills show.
#pragma once

#include "boardrows/boardrows.h"
#include "boardrows/color.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

/// The colors a jumper procedure gives a pin: covered by the cap, or open. It gives no other.
inline constexpr Color JumperOnColor = 0x808080;
inline constexpr Color JumperOffColor = 0xFFFFFF;

/// Where the cap of a three-pin block sits.
enum class Position { OneTwo, TwoThree };

/// A two-pin position (a two-pin block, a header's pair): cap on (closed) or off (open).
enum class Contact { Open, Closed };

/// One pin write of a jumper procedure.
struct PinFill {
    const char *pin;
    Color color;
};

/// The fills of pins 1, 2 and 3 of a three-pin block.
constexpr std::array<Color, 3> threePinFills(Position p)
{
    if (p == Position::OneTwo)
        return {JumperOnColor, JumperOnColor, JumperOffColor};
    return {JumperOffColor, JumperOnColor, JumperOnColor};
}

/// The fill of both pins of a two-pin position.
constexpr Color contactFill(Contact c)
{
    return c == Contact::Closed ? JumperOnColor : JumperOffColor;
}

/// How the jumper knowledge reads a pin's fill by the pin's element name: from the board, or from
/// any record of one.
using PinColors = std::function<Color(const char *pin)>;

/// The pin colors of anything that answers fillColor(pin), such as the board. It must outlive
/// the result.
template<typename Source>
PinColors pinColorsOf(const Source &source)
{
    return [&source](const char *pin) { return source.fillColor(pin); };
}

/// The fills that set a block to a position: pin 1 first, grey where the position covers a pin.
/// Pins a position leaves to either colour (cared without their bit) are not written.
std::vector<PinFill> blockFills(const BlockRow &block, PinSet position, PinSet cared = ~PinSet(0));

/// Whether the positions the blocks show are those written, on the pins the writing says (cared,
/// one a block; empty: every pin).
bool positionsGive(std::span<const PinSet> written, std::span<const PinSet> cared, std::span<const PinSet> shown);

/// The fills that set a meaning's blocks to one of its values, block by block.
std::vector<PinFill> meaningFills(const BoardRows &board, const MeaningRow &meaning, const ValueRow &value);

/// The position a block's pins show; none when a pin shows neither color, or the pins show no
/// position of the block's kind (a three-pin block with all three grey, a header's pair half
/// closed).
std::optional<PinSet> blockShown(const PinColors &pins, const BlockRow &block);

/// Whether a list or a meaning of the board sets the block (by its index among the board's
/// blocks); one neither sets (a settings-clearing jumper) is left as the board has it.
bool blockIsSet(const BoardRows &board, int block);

/// A three-pin block's position as a pin set, and back (none for a set that is neither).
PinSet threePinSet(Position p);
std::optional<Position> threePinPosition(PinSet pins);

/// Whether a header's pair (counted from 0) is closed in a position.
Contact pairContact(PinSet pins, std::size_t pair);
