// The words for jumper positions, each written once: a position, the positions of a group of
// blocks, the sentence the board reads to a screen reader, and what the jumpers read as the
// board's meanings, readings and lists, in the words of the settings panel, --identify and the
// guide page.
#pragma once

#include "jumperpositions.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <span>

/// A position as the guide writes it: "1-2" or "2-3"; "closed" or "open"; none reads "not set".
QString positionText(Position p);
QString contactText(Contact c);
QString positionText(std::optional<Position> p);
QString contactText(std::optional<Contact> c);

/// How a two-pin block's closed position is said: "closed", or "shorted" for contact pads.
QString closedWord(const BlockRow &block);

/// A block's position as the sentence names it: "JP7 1-2", "JP2 closed", "JP3 A open B closed C
/// open D open", "SW1 1 on 2 off 3 off 4 on"; a block, pair or switch whose pins show no position
/// of its kind reads "not set".
QString blockPositionText(const PinColors &pins, const BlockRow &block);

/// The same position as a reading writes it, the parts of a header or dip block parted by commas:
/// "JP3 A open, B closed, C open, D open", "SW1 1 on, 2 off, 3 off, 4 on".
QString blockWrittenText(const PinColors &pins, const BlockRow &block);

/// The position of each block the pins show now, in the order the sentence below names them:
/// "JP7 1-2", "JP8 1-2", ..., "JP3 A open B closed C open D open", "JP11 1-2", "JP10 2-3".
QStringList blockPositionTexts(const BoardRows &board, const PinColors &pins);

/// "A", "A and B", "A, B and C".
QString spokenList(const QStringList &items);

/// A list's or a meaning's title inside a sentence: "settings memory", but "CPU type" (a word
/// of capitals keeps them).
QString inSentence(const QString &title);

/// A meaning's value as the command line and the page's address write it: a plain decimal without
/// trailing zeros, never an exponent ("66", "4.5", "1250000").
QString valueWord(double value);

/// The value of a meaning whose positions the pins show, or none.
const ValueRow *meaningValueShown(const BoardRows &board, const PinColors &pins, const MeaningRow &meaning);

/// meaningPositionsText(), then the notes and warnings of the value the pins give, a line each:
/// what the settings panel shows under the meaning's list, and the guide page beside its own.
QString meaningShownText(const BoardRows &board, const PinColors &pins, const MeaningRow &meaning);

/// The notes of the entries at these places of a list, each line once, in list order.
QStringList entryNotes(const ListRow &list, const std::vector<std::size_t> &places);

/// What a sentence calls one setting of a meaning: its noun ("voltage"), else its label in a sentence.
QString meaningNoun(const MeaningRow &meaning);

/// A meaning's blocks as a reading writes them, "JP1 1-2, JP3 A open, B closed", ending ": not a
/// documented bus clock setting" where every block shows a position but no value gives them, and
/// ": reserved" where a reserved one does.
QString meaningPositionsText(const BoardRows &board, const PinColors &pins, const MeaningRow &meaning);

/// A reading's figure from the values the pins show, "66 MHz", or "not known" while a meaning of
/// its product shows none. The figure is whole units counted down, its amounts taken as the
/// figures they stand for: 133.333 MHz at 4.5x reads 600 MHz, 66.6667 MHz at 4x 266 MHz. Where
/// the list entries the pins match leave a meaning of the product open, it says so: "210 MHz if
/// the CPU takes 3.5x from JP4 to JP6; the listed CPU names no multiplier"; where one names
/// another figure: "333 MHz (66 MHz x 5.0x), not the 366 MHz of the CPU's name".
QString readingFigureText(const BoardRows &board, const PinColors &pins, const ReadingRow &reading);

/// The places of a list's entries whose positions the pins show, in list order; none while a
/// block of the list shows no position.
std::optional<std::vector<std::size_t>> matchingEntries(const BoardRows &board, const PinColors &pins,
                                                        const ListRow &list);

/// What a sentence calls one of a list's entries: its noun ("CPU"), else "entry".
QString listNoun(const ListRow &list);

/// A reading's figure as the settings panel shows it: readingFigureText(), but "not documented
/// for these jumpers" where every block of its product shows a position no value gives.
QString panelReadingText(const BoardRows &board, const PinColors &pins, const ReadingRow &reading);

/// Whether the entries of a list may qualify a reading's figure (leave a meaning of its product
/// open, or name a figure of it), so that its words may take up to three lines.
bool readingMayBeQualified(const BoardRows &board, const ReadingRow &reading);

/// What the settings panel calls a list: a list read by its entry's text by its title, another by
/// its noun ("CPU"), else its title.
QString listCaption(const ListRow &list);

/// What the pins give of a list, as the settings panel shows it: the entry's text with its
/// positions, "AT Power Supply (JP11 1-2)" (the positions alone where no entry gives them), for a
/// list read by its text; else the texts of the entries they give, a line each, without their
/// blanks, or "no listed CPU".
QString listShownText(const BoardRows &board, const PinColors &pins, const ListRow &list);

/// The most entries of the list that one set of positions gives (two CPUs that share jumpers).
int entriesSharingPositions(const ListRow &list);

/// The blocks whose positions differ from one reading of blockPositionTexts() to the next, as the
/// sentence names them ("JP4 2-3, JP6 2-3"); empty when none changed.
QString changedPositionsText(const QStringList &before, const QStringList &after);

/// The positions the pins show now, e.g. "JP7 1-2, JP8 1-2, JP9 1-2, JP4 1-2, JP5 2-3, JP6 1-2,
/// JP3 A open B closed C open D open, JP11 1-2, JP10 2-3". A block whose pins show neither
/// position reads "not set".
QString jumperPositionsText(const BoardRows &board, const PinColors &pins);
