// The guide page's record of the window: its lists and what each entry shows, recorded by
// picking it in the page's window.
#include "pagerecording.h"

#include "pageerror.h"
#include "pagewindow.h"

#include "boarddata/catalogues.h"
#include "jumpers/jumperwords.h"
#include "jumpers/selectorcatalogue.h"

#include <QColor>

#include <algorithm>
#include <set>

namespace {

/// A list's key in the address: its option, as on the command line; a list without an option
/// goes by its name.
QString keyOf(const Selector &selector)
{
    if (selector.option)
        return QString::fromUtf8(selector.option);
    // A list without an option goes by its lower-cased name, so a list named "CPU" has the key
    // "cpu".
    return QString::fromUtf8(selector.name).toLower();
}

/// The words of a list's entries where every entry has one; none where they go by position.
QStringList wordsOf(const Selector &selector)
{
    const QStringList words = entryWords(selector);
    // All or none: if entryWords yields fewer or more words than there are entries, the list gets
    // no words and every entry goes by position, rather than some by word and some by position.
    return std::size_t(words.size()) == selector.entries.size() ? words : QStringList();
}

/// The most choices the page records of the lists, or of the panel's values, and the most slots of
/// their views in all: far more than a board whose blocks are set list by list needs, and a
/// bound on the time and memory a description may ask of the page.
constexpr qint64 MaxRecordedChoices = 20000;
// Bounds choices times cells, the number of strings the recorded views hold in all, checked in
// checkRecordable.
constexpr qint64 MaxRecordedSlots = 2000000;

QString colorText(Color color)
{
    // QColor::name gives "#rrggbb", so dropping its first character leaves the six hex digits a
    // pin's slot in a View holds.
    return QColor(toRgb(color)).name().mid(1);
}

} // namespace

int combinationOf(const Selection &selection, const Radix &radix)
{
    int combination = 0;
    // The first list is the most significant digit; for radix {3,4} and selection {2,1}, 0*3+2 =
    // 2, then 2*4+1 = 9.
    for (std::size_t i = 0; i < radix.size(); ++i)
        combination = combination * radix[i] + selection[i];
    return combination;
}

Selection selectionOf(int combination, const Radix &radix)
{
    Selection selection(radix.size());
    // Walks from the last list, the fastest digit, down to the first; for 9 and radix {3,4}: 9%4 =
    // 1 and 9/4 = 2, then 2%3 = 2, giving {2,1}. The form i-- > 0 stops after index 0 without
    // wrapping the unsigned index.
    for (std::size_t i = radix.size(); i-- > 0;) {
        selection[i] = combination % radix[i];
        combination /= radix[i];
    }
    return selection;
}

int combinationCount(const Radix &radix)
{
    // An empty radix gives 1: the single empty selection.
    int total = 1;
    for (int count : radix)
        total *= count;
    return total;
}

qint64 choicesOf(const Radix &radix)
{
    qint64 choices = 1;
    for (int count : radix)
        choices = std::min(choices * count, MaxRecordedChoices + 1);
    return choices;
}

void checkRecordable(qint64 choices, qsizetype cells, const QString &what, const QString &why)
{
    if (choices > MaxRecordedChoices)
        throw PageError(QStringLiteral("%1 give more than %2 choices together; the page records every choice%3, so "
                                       "it is made for boards with fewer")
                            .arg(what)
                            .arg(MaxRecordedChoices)
                            .arg(why));
    // Reached only with at most MaxRecordedChoices choices; 20000 choices of 101 cells make
    // 2,020,000 slots and throw.
    if (choices * cells > MaxRecordedSlots)
        throw PageError(QStringLiteral("%1 give %2 choices of %3 pins and positions each; the page records at most "
                                       "%4 of these in all")
                            .arg(what)
                            .arg(choices)
                            .arg(cells)
                            .arg(MaxRecordedSlots));
}

const View &RecordedViews::at(const Selection &selection) const
{
    if (everyCombination)
        return views[static_cast<std::size_t>(combinationOf(selection, radix))];
    // Without every combination, views hold the base at 0, then per list a run of radix[list]
    // views, one per entry. For radix {3,4}, list 0 takes 1 to 3 and list 1 takes 4 to 7, so base
    // {0,0} with list 1 at entry 2 gives 4+2 = 6. A selection equal to the base gives 0; one that
    // differs in two lists throws.
    std::size_t index = 0; // the base's
    std::size_t first = 1;
    for (std::size_t list = 0; list < radix.size(); ++list) {
        if (selection[list] != base[list]) {
            if (index != 0)
                throw PageError(QStringLiteral("no view of that choice was recorded"));
            index = first + static_cast<std::size_t>(selection[list]);
        }
        first += static_cast<std::size_t>(radix[list]);
    }
    return views[index];
}

Radix radixOf(const std::vector<ListState> &lists)
{
    Radix radix;
    for (const ListState &list : lists)
        radix.push_back(list.count);
    return radix;
}

Selection defaultSelection(const std::vector<ListState> &lists)
{
    Selection selection;
    for (const ListState &list : lists)
        selection.push_back(list.defaultIndex);
    return selection;
}

Selection baseSelection(const std::vector<ListState> &lists)
{
    Selection selection = defaultSelection(lists);
    for (int &position : selection)
        position = std::max(position, 0);
    return selection;
}

std::vector<ListState> findLists(PageWindow &window)
{
    std::vector<ListState> lists;
    const BoardRows &board = window.board().rows();
    for (const Selector &selector : selectors(board)) {
        const PageList page{&selector, keyOf(selector), wordsOf(selector)};
        const int count = window.count(selector.name);
        // A list with no entries could give no selection at all, so it stops the page.
        if (count == 0)
            throw PageError(QStringLiteral("the window has no filled list %1").arg(QLatin1String(selector.name)));
        if (!page.words.isEmpty() && page.words.size() != count)
            throw PageError(QStringLiteral("the list %1 has %2 entries, but there are %3 words for them")
                                .arg(QLatin1String(selector.name))
                                .arg(count)
                                .arg(page.words.size()));
        // The default is the window's current index, which may be -1.
        lists.push_back({page, count, window.listIndex(selector.name)});
    }
    return lists;
}

QString positionsSentence(const PageWindow &window)
{
    return jumperPositionsText(window.board().rows(), pinColorsOf(window.board()));
}

View readView(const PageWindow &window)
{
    View view;
    for (const ShapeRow &pin : window.board().rows().pins)
        view.cells << colorText(window.board().fillColor(pin.name));
    // Pin slots come first in the board's pin order, then one slot per part of the sentence split
    // at ", ".
    view.cells += positionsSentence(window).split(PartSeparator);
    return view;
}

namespace {

/// Whether no block is set by two lists: then a list's procedure, which writes its own blocks
/// alone, cannot change what another shows.
bool setOwnBlocks(const std::vector<ListState> &lists)
{
    std::set<int> seen;
    for (const ListState &list : lists) {
        for (const int block : list.page.selector->blocks) {
            // insert reports false for a block already seen, so a block shared by two lists ends
            // the search.
            if (!seen.insert(block).second)
                return false;
        }
    }
    return true;
}

} // namespace

RecordedViews recordViews(PageWindow &window, const std::vector<ListState> &lists)
{
    RecordedViews recorded{radixOf(lists), baseSelection(lists), true, {}};
    const Radix &radix = recorded.radix;
    const qsizetype cells = readView(window).cells.size();
    std::vector<Selection> choices;
    // Every combination is recorded when few enough, and also when lists share blocks, since then
    // one list can change what another shows. In that case checkRecordable throws if there are too
    // many.
    if (choicesOf(radix) <= MaxRecordedChoices || !setOwnBlocks(lists)) {
        checkRecordable(choicesOf(radix), cells, QStringLiteral("the lists"),
                        QStringLiteral(" of lists that set the same blocks"));
        // Recorded in combination order, so a combination's number is its index in views, as at()
        // reads it.
        for (int combination = 0; combination < combinationCount(radix); ++combination)
            choices.push_back(selectionOf(combination, radix));
    } else {
        recorded.everyCombination = false;
        // Base first, then each list's entries in turn, the base's own entry included, matching
        // the layout at() reads.
        choices.push_back(recorded.base);
        for (std::size_t list = 0; list < radix.size(); ++list) {
            for (int entry = 0; entry < radix[list]; ++entry) {
                choices.push_back(recorded.base);
                choices.back()[list] = entry;
            }
        }
        checkRecordable(qint64(choices.size()), cells, QStringLiteral("the lists' entries"), QString());
    }
    recorded.views.reserve(choices.size());
    for (const Selection &selection : choices) {
        for (std::size_t i = 0; i < lists.size(); ++i)
            window.setListIndex(lists[i].page.selector->name, selection[i]); // runs its procedure
        recorded.views.push_back(readView(window));
        // Slots are addressed by index in slotOwners and on the page, so every view must have as
        // many as the first reading.
        if (recorded.views.back().cells.size() != cells)
            throw PageError(QStringLiteral("the positions sentence changes its number of parts"));
    }
    for (const ListState &list : lists) {
        if (list.defaultIndex >= 0)
            window.setListIndex(list.page.selector->name, list.defaultIndex);
    }
    return recorded;
}

std::vector<int> slotOwners(const RecordedViews &recorded)
{
    const Radix &radix = recorded.radix;
    const View &baseView = recorded.at(recorded.base);
    const auto viewWith = [&](std::size_t list, int entry) -> const View & {
        Selection s = recorded.base;
        s[list] = entry;
        return recorded.at(s);
    };
    std::vector<int> owners(static_cast<std::size_t>(baseView.cells.size()), -1);
    for (std::size_t list = 0; list < radix.size(); ++list) {
        for (int entry = 0; entry < radix[list]; ++entry) {
            for (qsizetype slot = 0; slot < baseView.cells.size(); ++slot) {
                // Compares the view with only this list changed against the base; a slot that
                // differs belongs to this list.
                if (viewWith(list, entry).cells[slot] == baseView.cells[slot])
                    continue;
                int &owner = owners[static_cast<std::size_t>(slot)];
                // A slot changed by two lists cannot be filled from one owner, so it stops the
                // page.
                if (owner >= 0 && owner != static_cast<int>(list))
                    throw PageError(QStringLiteral("what the window shows for one list depends on another list"));
                owner = static_cast<int>(list);
            }
        }
    }
    // Only single-list views exist here; independence rests on setOwnBlocks, and there are no
    // combinations to check.
    if (!recorded.everyCombination)
        return owners;
    for (std::size_t c = 0; c < recorded.views.size(); ++c) {
        // Views were pushed in combination order, so index c decodes back to its selection.
        const Selection selection = selectionOf(static_cast<int>(c), radix);
        for (qsizetype slot = 0; slot < baseView.cells.size(); ++slot) {
            const int owner = owners[static_cast<std::size_t>(slot)];
            // An unowned slot must match the base; an owned one must match the view where only its
            // owner differs from the base, holding this selection's entry.
            const QString &expected = owner < 0
                ? baseView.cells[slot]
                : viewWith(static_cast<std::size_t>(owner), selection[static_cast<std::size_t>(owner)]).cells[slot];
            if (recorded.views[c].cells[slot] != expected)
                throw PageError(QStringLiteral("what the window shows for one list depends on another list"));
        }
    }
    return owners;
}
