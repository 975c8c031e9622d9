// The window's Load event: fill the board's lists and select their defaults.
#pragma once

#include "jumpers/jumperwindow.h"

struct BoardRows;

/// Fills each of the board's lists in their order and selects its default entry, whose Click sets
/// the list's blocks while the lists after it are still empty.
void loadWindow(const BoardRows &board, JumperWindow &window);
