// A board's lists, each with its entries and the blocks its entries set, in the order the Load
// event fills them.
#pragma once

#include "boardrows/boardrows.h"

#include <QStringList>

#include <span>
#include <string_view>

/// One list entry: the text shown, the item code kept with it, the word that names it on the
/// command line and in the guide page's address (none in a list whose entries go by position),
/// and the position of each of the list's blocks.
using SelectorEntry = EntryRow;

/// One list: its element name, its entries, the position selected at start-up, and the blocks its
/// Click event sets.
using Selector = ListRow;

/// The board's lists, in the order the Load event fills them.
inline std::span<const Selector> selectors(const BoardRows &board)
{
    return board.lists;
}

/// The words of a list's entries, in list order; empty for a list whose entries have none.
QStringList entryWords(const Selector &selector);

/// The board's list with that exact element name, or null.
const Selector *findSelector(const BoardRows &board, std::string_view list);
