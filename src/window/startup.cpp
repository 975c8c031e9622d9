// The Load event, run once before the window is first shown.
#include "startup.h"

#include "jumpers/selectorcatalogue.h"

namespace {

// Appends each entry's text, then stores its item code at the index newIndex reports, so a text
// and its code share one index.
void fillList(JumperWindow &window, const Selector &selector)
{
    for (const SelectorEntry &entry : selector.entries) {
        window.addItem(selector.name, entry.text);
        const int index = window.newIndex(selector.name);
        window.setItemData(selector.name, index, entry.itemCode);
    }
}

void fillAndSelect(JumperWindow &window, const Selector &selector)
{
    fillList(window, selector);
    // Runs only after this list is filled, while lists later in the loop are still empty.
    window.setListIndex(selector.name, selector.defaultPosition);
}

} // namespace

void loadWindow(const BoardRows &board, JumperWindow &window)
{
    for (const Selector &selector : selectors(board))
        fillAndSelect(window, selector);
}
