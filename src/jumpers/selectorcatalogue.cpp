// A board's lists, as its rows give them.
#include "selectorcatalogue.h"

#include "boarddata/catalogues.h"

QStringList entryWords(const Selector &selector)
{
    QStringList words;
    for (const SelectorEntry &entry : selector.entries) {
        // Entries with no word are skipped, so the result may be shorter than the entries.
        if (entry.word)
            words << QString::fromUtf8(entry.word);
    }
    return words;
}

const Selector *findSelector(const BoardRows &board, std::string_view list)
{
    for (const Selector &selector : selectors(board)) {
        // Compares by content; the pointer returned points into the board's rows.
        if (list == selector.name)
            return &selector;
    }
    return nullptr;
}
