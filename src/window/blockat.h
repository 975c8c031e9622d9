// The jumper blocks of a board, found on its drawing by their pins.
#pragma once

#include "boardrows/jumperrows.h"

#include <QPoint>
#include <QRect>

#include <cstddef>
#include <span>

class Board;

/// A block of the board and the pin of it at a pixel, counted from 0 (pin 1 first, a header's
/// pair by pair); no block where no pin is.
struct BlockAt {
    const BlockRow *block = nullptr;
    std::size_t pin = 0;
};

/// The block with a pin at this pixel, whatever sets it (a list, a meaning, or nothing, as a
/// CMOS-clear jumper), but for one the drawing paints as part of the board (no list or meaning
/// sets it and its pins show no position); none anywhere else. Pins of different blocks lie at least one pixel apart,
/// so the first block found is the only one.
BlockAt blockAt(const Board &board, QPoint pixel);

/// The pixels the pins take.
QRect pinsBox(const Board &board, std::span<const char *const> pins);

/// The pixels the pins of every block the board's lists and meanings set take: what the settings
/// panel keeps in sight.
QRect allBlocksBox(const Board &board);
