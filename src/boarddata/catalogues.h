// The boards the program knows of as rows: its own, made from its description when the program was
// built, and the lookup of a board's lists and buttons by name. A board is handed to whoever uses
// it; a description file gives rows of the same kind (see boardfile/describedrows.h).
#pragma once

#include "boardrows/boardrows.h"

#include <string_view>

/// The program's own board.
const BoardRows &builtinBoardRows();

/// The row of the board's list or button of that exact name; every caller names one the board has.
const ControlRow &controlRow(const BoardRows &board, std::string_view name);
