// The guide page's window in memory: lists of item codes, a selection each, and the board's pins.
#include "pagewindow.h"

#include "boardrows/elementerror.h"
#include "jumpers/jumperprocedures.h"
#include "jumpers/selectorcatalogue.h"
#include "window/startup.h"

#include <string>

// The pins start as the Board's own, and loadWindow() then fills the lists and pins as the Load
// event would.
PageWindow::PageWindow(const BoardRows &board)
    : m_board(board)
{
    // Each selector's list must exist before loadWindow() runs, because at() throws ElementError
    // for any name missing from m_lists. The empty entries made here are what the Load event
    // fills.
    for (const Selector &selector : selectors(board))
        m_lists[selector.name];
    loadWindow(board, *this);
}

PageWindow::List &PageWindow::at(const char *list)
{
    // The std::less<> comparator lets find() take a string_view directly, so no std::string is
    // built for each lookup.
    const auto it = m_lists.find(std::string_view(list));
    if (it == m_lists.end())
        throw ElementError(list, "reaching the list", "the window has no list of that name");
    return it->second;
}

int PageWindow::count(const char *list)
{
    return static_cast<int>(at(list).itemCodes.size());
}

// The entry's text is dropped because only item codes are kept. The new entry holds code 0 until
// setItemData() writes its code at newIndex().
void PageWindow::addItem(const char *list, const char *)
{
    at(list).itemCodes.push_back(0);
}

// This is the last entry, so it names the one just added only when called straight after
// addItem().
int PageWindow::newIndex(const char *list)
{
    return count(list) - 1;
}

void PageWindow::setItemData(const char *list, int index, std::int32_t itemCode)
{
    if (index < 0 || index >= count(list))
        throw ElementError(list, "setting the item data at index " + std::to_string(index), "invalid index");
    at(list).itemCodes[static_cast<std::size_t>(index)] = itemCode;
}

std::int32_t PageWindow::itemData(const char *list, int index)
{
    if (index < 0 || index >= count(list))
        throw ElementError(list, "reading the item data at index " + std::to_string(index), "invalid index");
    return at(list).itemCodes[static_cast<std::size_t>(index)];
}

int PageWindow::listIndex(const char *list)
{
    return at(list).selected;
}

// -1 is accepted and leaves the list with no entry selected. A list with no matching selector only
// changes its selection. Any other list runs its jumper procedure, which writes the pins.
void PageWindow::setListIndex(const char *list, int index)
{
    if (index < -1 || index >= count(list))
        throw ElementError(list, "selecting index " + std::to_string(index), "invalid index");
    at(list).selected = index;
    if (const Selector *selector = findSelector(m_board.rows(), list))
        setListJumpers(m_board.rows(), *this, *selector);
}

void PageWindow::setFillColor(const char *element, Color color)
{
    m_board.setFillColor(element, color);
}

void PageWindow::setPins(std::span<const PinFill> fills)
{
    for (const PinFill &fill : fills)
        setFillColor(fill.pin, fill.color);
    // Selections are set directly rather than through setListIndex(), so no jumper procedure runs
    // and the pins just written stay as they are. Each list gets whatever entryShown() reads from
    // the new pins, given its current entry.
    for (const Selector &selector : selectors(m_board.rows())) {
        List &list = at(selector.name);
        list.selected = entryShown(m_board.rows(), selector, pinColorsOf(m_board), list.selected);
    }
}
