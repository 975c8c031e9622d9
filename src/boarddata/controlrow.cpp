// The lookup of a board's lists and buttons by name.
#include "catalogues.h"

#include <algorithm>
#include <cassert>

const ControlRow &controlRow(const BoardRows &board, std::string_view name)
{
    const auto row = std::find_if(board.controls.begin(), board.controls.end(),
                                  [name](const ControlRow &r) { return name == r.name; });
    assert(row != board.controls.end() && "a list or button of the window");
    return *row;
}
