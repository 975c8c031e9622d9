// Jumper positions as text, for any board: read from the sentence the board reads to a screen
// reader, "BLOCK=POSITION" words and the short forms a person writes down at the bench; and
// written as those words.
#pragma once

#include "jumperpositions.h"

#include <QString>

#include <map>
#include <optional>

/// The positions a text gives, block by block (indexes among the board's blocks): the pins it
/// names and, of those, the ones a cap covers (a switch that is on). A header's pairs and a dip
/// block's switches may be given one by one, so a block may be given in part; a block of which
/// no pin is named has no entry.
struct GivenPositions {
    std::map<int, PinSet> named;
    std::map<int, PinSet> covered;

    /// Whether every pin of the block is named.
    bool whole(const BoardRows &board, int block) const;
};

/// The positions, or a one-line reason why the text gives none.
struct ParsedPositions {
    std::optional<GivenPositions> given;
    QString error;
};

/// Reads blocks and their positions; blanks, commas and "=" separate the words, and block names,
/// pair names and the words of positions may be in any case. Each block once, in any order, any
/// left out:
/// - a three-pin block "1-2" or "2-3", a two-pin block "open" or "closed";
/// - a header its pairs with open or closed ("A open B closed", the sentence's form, any of them
///   left out), its closed pairs ("B", "A+C", "A C D", or "ACD" where its pairs are named by one
///   letter each; the others are open), or "none";
/// - a dip block its switches in order ("on,off,off,on") or numbered ("1 on 2 off", any left out).
/// What the sentence reads "not set" (a block, a pair or a switch) is left out.
ParsedPositions parsePositions(const BoardRows &board, const QString &text);

/// The pins as the positions show them; a pin the text leaves out shows neither colour, so its
/// block shows no position.
PinColors givenPins(const BoardRows &board, const GivenPositions &given);

/// A block's position in the words parsePositions() reads and a description writes: "1-2",
/// "closed", a header's closed pairs ("B", "A+C", or "none"), a dip block's switches ("on,off").
QString positionWords(const BlockRow &block, PinSet position);

/// The positions a block's kind has, as a message names them: "1-2 or 2-3", "open or closed", a
/// header's "pairs A to D open or closed, its closed pairs, or none", a dip block's "4 switches on
/// or off".
QString positionsOf(const BlockRow &block);
