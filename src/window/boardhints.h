// What the board tells a pointer resting where no caption tells anything: over a jumper pin, the
// block's position, what grey, white and pin 1 mean, and its notes and warnings; over a caption the
// board says leads to the panel, how to open the settings panel.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class Board;
struct BoardRows;

/// A hint and the box it holds for: the pointer leaving the box hides it.
struct BoardHint {
    QString text;
    QRect box;
};

/// The hint for a pixel of the board where no caption with a tool tip lies. Over a pin of a
/// block: the block (a header's pair, a dip block's switch) and its position now, what grey and
/// white mean, and which end is pin 1 (for a header, which pair is its first; for a dip block, its
/// first switch), then the block's notes and warnings, a line each. Over a caption the board says
/// leads to the panel (panel-hint): how to open the panel. Elsewhere none (empty).
BoardHint boardHintAt(const Board &board, QPoint pixel);

/// How to open the settings panel and what it sets: "Right-click the board, or press F2, for the
/// jumper settings panel: bus clock, multiplier and core voltage, and what the jumpers read."; none
/// (empty) for a board without meanings, which has no panel.
QString panelHint(const BoardRows &board);
