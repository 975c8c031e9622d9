// What the board tells a pointer resting where no caption tells anything: over a jumper pin, the
// block's position, what grey, white and pin 1 mean, and its notes and warnings; over the caption that asks the user to
// rest the pointer on the captions, how to open the settings panel.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class Board;

/// A hint and the box it holds for: the pointer leaving the box hides it.
struct BoardHint {
    QString text;
    QRect box;
};

/// The hint for a pixel of the board where no caption with a tool tip lies. Over a pin of a
/// block: the block (a header's pair, a dip block's switch) and its position now, what grey and
/// white mean, and which end is pin 1 (for a header, which pair is its first; for a dip block, its
/// first switch), then the block's notes and warnings, a line each. Over the caption that asks
/// the user to rest the pointer on the captions: how to open the panel. Elsewhere none (empty).
BoardHint boardHintAt(const Board &board, QPoint pixel);

/// How to open the settings panel, as the board tells it.
extern const char *const PanelHint;
