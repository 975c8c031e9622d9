// What jumper positions stand for on any board: the positions a text gives, read against the
// board's meanings, readings and lists.
#pragma once

#include "boardrows/jumperrows.h"

#include <QString>

#include <vector>

struct BoardRows;

/// The report, or the one-line reason the text gives no positions.
struct BoardIdentification {
    QString error;
    QString report;
    bool documented = true; ///< false when a group given whole documents no value of its meaning
};

/// Reads the positions a text gives (see parsePositions(): the board's sentence, "BLOCK=POSITION"
/// words and the short forms). Then a line each, in the order the board gives (else meanings,
/// readings, lists): every meaning's value (or "not given", naming the blocks, pairs or switches
/// left out, or the positions no value documents), every reading's figure, and each list's
/// entries that the positions give (by place and text, on one line or a line each, or the one
/// entry's text, as the list says); then the position of every block given that no meaning or
/// list sets.
BoardIdentification identifyBoardPositions(const BoardRows &board, const QString &text);

/// The lines of a reading of the pins in the order the board gives them, the rest in the order
/// of meanings, readings and lists.
std::vector<ReportRow> reportOrder(const BoardRows &board);
