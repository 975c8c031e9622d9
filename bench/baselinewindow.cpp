// The bare reference window: a plain widget holding the guide's controls in the guide's boxes.
#include "baselinewindow.h"

#include "boarddata/window.h"
#include "jumpers/selectorcatalogue.h"
#include "layout/board.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// Adds each entry's text with its itemCode as the item's data, so a combo index is the entry's
// place in the selector; then selects the selector's default position.
void fill(QComboBox *combo, const Selector &selector)
{
    for (const SelectorEntry &entry : selector.entries)
        combo->addItem(QString::fromLatin1(entry.text), entry.itemCode);
    combo->setCurrentIndex(selector.defaultPosition);
}

} // namespace

BaselineWindow::BaselineWindow()
{
    setWindowTitle(QString::fromUtf8(builtinBoardRows().caption));
    setFixedSize(clientSize(builtinBoardRows()));
    // The fixed size keeps the client area from being resized, and the geometry puts its top-left
    // corner at ClientTopLeft.
    setGeometry(QRect(ClientTopLeft, clientSize(builtinBoardRows())));
    // Highest rank first, as the guide stacks them.
    const auto rows = builtinBoardRows().controls;
    // Qt stacks a later child above its earlier siblings, so walking the rows backwards leaves the
    // first row's control on top.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        QWidget *w = nullptr;
        if (it->kind == ControlKind::List) {
            auto *combo = new QComboBox(this);
            // Each List row must name a selector of the board, since the lookup's result is
            // dereferenced unchecked.
            fill(combo, *findSelector(builtinBoardRows(), it->name));
            w = combo;
        } else {
            w = new QPushButton(QString::fromLatin1(it->caption), this);
        }
        // The object name is what list() looks a combo up by.
        w->setObjectName(QString::fromLatin1(it->name));
        w->setGeometry(pixelBox(it->left, it->top, it->width, it->height));
    }
}

QComboBox *BaselineWindow::list(const char *name) const
{
    // Searches direct children only, so it returns null for a name that no List row had.
    return findChild<QComboBox *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}
