// A board's lists, as its rows give them. In the program's own board an item code
// is the selection code times 100, plus 2 in the CPU list; the last two digits never choose a
// case.
#include "selectorcatalogue.h"

#include "boarddata/catalogues.h"

#include <cassert>

namespace {

const Selector &builtinList(std::string_view name)
{
    const Selector *selector = findSelector(boardInUse(), name);
    assert(selector && "a list of the program's own board");
    return *selector;
}

} // namespace

const Selector &cpuSelector()
{
    return builtinList("CBOCPU");
}

const Selector &powerSelector()
{
    return builtinList("cbops");
}

const Selector &sdramSelector()
{
    return builtinList("cbosdr");
}

QStringList entryWords(const Selector &selector)
{
    QStringList words;
    for (const SelectorEntry &entry : selector.entries) {
        if (entry.word)
            words << QString::fromUtf8(entry.word);
    }
    return words;
}

const Selector *findSelector(const BoardRows &board, std::string_view list)
{
    for (const Selector &selector : selectors(board)) {
        if (list == selector.name)
            return &selector;
    }
    return nullptr;
}
