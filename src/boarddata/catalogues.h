// The boards the program knows of as rows: its own, made from its description when the program was
// built, and the lookup of a board's lists and buttons by name. A board is handed to whoever uses
// it; a description file gives rows of the same kind (see boardfile/describedrows.h).
#pragma once

#include "boardrows/boardrows.h"

#include <string_view>

/// The program's own board.
const BoardRows &builtinBoardRows();

/// The board the program was started with: its own unless useBoard() gave another. Only the
/// code still written for one board at a time reaches it; everything else is handed its board.
const BoardRows &boardInUse();

/// Makes rows the board in use for the rest of the program. Call it at start, before any window,
/// list, picture or export is made; the rows must outlive every use.
void useBoard(const BoardRows &rows);

/// The row of the board's list or button of that exact name; every caller names one the board has.
const ControlRow &controlRow(const BoardRows &board, std::string_view name);
