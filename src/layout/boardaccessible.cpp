// The board's accessible interface and its captions'.
#include "boardaccessible.h"

#include "boardwidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

namespace {

/// One caption of the board, or a block with notes: no widget of its own, so the board's
/// interface makes and keeps it.
class CaptionAccessible : public QAccessibleInterface
{
public:
    // Knows its stop only by index; all text, bounds and state are asked of the board on each
    // query.
    CaptionAccessible(BoardWidget *board, int index)
        : m_board(board)
        , m_index(index)
    {
    }

    // QPointer goes null when the board widget is destroyed, after which every query gives an
    // empty result.
    bool isValid() const override { return !m_board.isNull(); }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    // Its parent is the board's own interface as Qt finds it.
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_board); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        // The stop's name is read as the item's name and its notes as the description.
        if (t == QAccessible::Name)
            return m_board->stopName(m_index);
        if (t == QAccessible::Description)
            return m_board->stopText(m_index);
        return {};
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect box = m_board->stopBounds(m_index);
        // stopBounds() is in board coordinates; accessibility wants screen coordinates.
        return {m_board->mapToGlobal(box.topLeft()), box.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.invisible = !m_board->isVisible();
        // Only a stop with notes can take focus.
        s.focusable = !m_board->stopText(m_index).isEmpty();
        // Focused when the board has focus and its current caption is this stop.
        s.focused = m_board->hasFocus() && m_board->currentCaption() == m_index;
        return s;
    }

private:
    QPointer<BoardWidget> m_board;
    int m_index;
};

/// The board: a picture with its captions and the blocks with notes as children, made when first
/// asked for.
class BoardAccessible : public QAccessibleWidget
{
public:
    // One id slot per stop, sized once here; childCount() stays at this count.
    explicit BoardAccessible(BoardWidget *board)
        : QAccessibleWidget(board, QAccessible::Graphic)
        , m_captionIds(std::size_t(board->stopCount()), 0)
    {
    }

    // Deletes only the interfaces child() registered; slots never asked for hold 0.
    ~BoardAccessible() override
    {
        for (QAccessible::Id id : m_captionIds) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    BoardWidget *board() const { return static_cast<BoardWidget *>(widget()); }

    int childCount() const override { return int(m_captionIds.size()); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        QAccessible::Id &id = m_captionIds[std::size_t(index)];
        // Made and registered on first request; the kept id returns the same interface on later
        // calls.
        if (!id)
            id = QAccessible::registerAccessibleInterface(new CaptionAccessible(board(), index));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Only children already made can match, since an unmade one has no interface to pass in.
        for (std::size_t i = 0; i < m_captionIds.size(); ++i) {
            if (m_captionIds[i] && QAccessible::accessibleInterface(m_captionIds[i]) == child)
                return int(i);
        }
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // x and y are screen coordinates; the first stop whose box holds the point wins, so
        // overlapping stops go to the lower index.
        const QPoint pixel = board()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < board()->stopCount(); ++i) {
            if (board()->stopBounds(i).contains(pixel))
                return child(i);
        }
        return nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        return board()->hasFocus() ? child(board()->currentCaption()) : nullptr;
    }

private:
    // mutable because the const child() fills slots in.
    mutable std::vector<QAccessible::Id> m_captionIds; ///< 0 for a caption not yet asked for
};

} // namespace

QAccessibleInterface *boardAccessibleFactory(const QString &className, QObject *object)
{
    // Any other class or object gives null, leaving the object to other factories.
    if (className != QLatin1String("BoardWidget") || !object || !object->isWidgetType())
        return nullptr;
    return new BoardAccessible(static_cast<BoardWidget *>(object));
}
