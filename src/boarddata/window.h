// The guide's window as a board describes it: its caption, place and client area.
#pragma once

#include "catalogues.h"

#include <QPoint>
#include <QSize>

/// The client area in pixels.
inline QSize clientSize(const BoardRows &board)
{
    return QSize(board.clientWidth, board.clientHeight);
}

/// Where the client area's top-left corner stands on the screen.
inline constexpr QPoint ClientTopLeft(10, 32);
