// A board's own options: a list's picks one of its entries, a meaning's sets one of its values.
// How each reads its value, and how the usage and the help name it, from the board's rows alone.
#pragma once

#include "boardrows/boardrows.h"

#include <QString>
#include <QStringList>

#include <optional>

/// The board's list whose option an argument names ("--power" for the option "power"), or null.
const ListRow *listOfOption(const BoardRows &board, const QString &name);

/// The board's meaning whose option an argument names, or null.
const MeaningRow *meaningOfOption(const BoardRows &board, const QString &name);

/// The list position a list option's value picks: an entry's word (capitals aside), a list
/// position, or, in a list whose entries have no words, a part of one entry's text (capitals aside;
/// an entry whose whole text it is, blanks around it aside, wins over those that contain it). None
/// for anything else, with the reason, naming up to ten entries where several contain the text.
std::optional<int> entryOfValue(const QString &option, const ListRow &list, const QString &value, QString *error);

/// The value a meaning option's value names: its text or its number, capitals and blanks aside,
/// the number with or without the unit its text writes after it ("100", "100MHz", "3.0x"; 3 and
/// 3.0 are one number). Null for anything else, with the reason naming the documented values.
const ValueRow *valueOfValue(const QString &option, const MeaningRow &meaning, const QString &value, QString *error);

/// What an option's value is, as "--x needs ..." says it.
QString listNeeds(const ListRow &list);
QString meaningNeeds(const MeaningRow &meaning);

/// A list option's value as the usage and the help write it: its entries' words ("at|atx"), or
/// "N|TEXT" for a list without words. A meaning option's is its unit in capitals ("MHZ", "X").
QString listArgument(const ListRow &list);

/// The usage's lines on the board's options: "the board's options: --cpu N|TEXT, ...", then the
/// meanings' values, "MHZ is 60|66|75; X is 2|2.5: the documented settings only"; none for a board
/// without options.
QString boardOptionsUsage(const BoardRows &board);

/// The help's rows of the board's options: the option with its value, and what it exports.
QList<std::pair<QString, QString>> boardOptionsHelp(const BoardRows &board);
