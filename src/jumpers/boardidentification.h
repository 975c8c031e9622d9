// What jumper positions stand for on any board: the positions a text gives, read against the
// board's meanings, readings and lists.
#pragma once

#include <QString>

struct BoardRows;

/// The report, or the one-line reason the text gives no positions.
struct BoardIdentification {
    QString error;
    QString report;
    bool documented = true; ///< false when a group given whole documents no value of its meaning
};

/// Reads the positions a text gives (see parsePositions(): the board's sentence, "BLOCK=POSITION"
/// words and the short forms). Then a line each: every meaning's value (or "not given", naming the
/// blocks, pairs or switches left out, or the positions no value documents), every reading's
/// figure, the entries of every list that the positions give, and the position of every block
/// given that no meaning or list sets. On the program's own board, in the words of its CPU
/// settings (see identifyJumpers()).
BoardIdentification identifyBoardPositions(const BoardRows &board, const QString &text);
