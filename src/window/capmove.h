// Moving a jumper cap by a click on the board: the fills that put the cap of the block under a
// point in its other position.
#pragma once

#include "jumpers/jumperpositions.h"

#include <QPoint>

#include <vector>

class Board;

/// The fills that move the cap of the block with a pin at this pixel to its other position: 1-2
/// and 2-3 swap, a two-pin block or the header pair under the click goes between closed and open,
/// the switch under the click between on and off; one that shows neither goes to 1-2 (closed, on).
/// Only the pins of the block, pair or switch are written. Where no pin is, the result is empty.
std::vector<PinFill> capMoveAt(const Board &board, QPoint pixel);
