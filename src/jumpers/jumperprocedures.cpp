// The jumper procedure. It keeps nothing between runs and writes every pin of its blocks, whether
// or not it already shows that color.
#include "jumperprocedures.h"

#include "selection.h"

#include <algorithm>

void setListJumpers(const BoardRows &board, JumperWindow &window, const Selector &selector)
{
    // The list's selection, read through decodeSelection, picks its case through caseOf, so every
    // entry whose item code gives the same selection code writes the positions of the first such
    // entry.
    const SelectorEntry *entry = caseOf(selector, decodeSelection(window, selector.name));
    if (!entry)
        return;
    // The fills come block by block in the order of selector.blocks; a write that throws stops the
    // loop, and pins written before it keep their new fill.
    for (const PinFill &fill : entryFills(board, selector, *entry))
        window.setFillColor(fill.pin, fill.color);
}

const SelectorEntry *caseOf(const Selector &selector, int selectionCode)
{
    for (const SelectorEntry &entry : selector.entries) {
        // The leading :: reaches the free function, which the parameter of the same name would
        // otherwise hide.
        if (::selectionCode(selector.name, entry.itemCode) == selectionCode)
            return &entry;
    }
    return nullptr;
}

std::vector<int> caseCodes(const Selector &selector)
{
    std::vector<int> codes;
    for (const SelectorEntry &e : selector.entries)
        codes.push_back(selectionCode(selector.name, e.itemCode));
    // std::unique only drops adjacent repeats, so the sort must come first; the result holds each
    // code once, ascending.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

std::vector<PinFill> entryFills(const BoardRows &board, const Selector &selector, const SelectorEntry &entry)
{
    std::vector<PinFill> fills;
    if (entry.unsupported)
        return fills; // the board cannot run it: nothing to set
    for (std::size_t b = 0; b < selector.blocks.size(); ++b) {
        // selector.blocks holds indexes into board.blocks; entry.positions and entry.cared are
        // read at the same b, so each must hold one element per block of the selector.
        const BlockRow &block = board.blocks[std::size_t(selector.blocks[b])];
        const std::vector<PinFill> pins =
            blockFills(block, entry.positions[b], entry.cared.empty() ? ~PinSet(0) : entry.cared[b]);
        fills.insert(fills.end(), pins.begin(), pins.end());
    }
    return fills;
}

int entryShown(const BoardRows &board, const Selector &selector, const PinColors &pins, int current)
{
    std::vector<PinSet> shown;
    for (const int b : selector.blocks) {
        const auto position = blockShown(pins, board.blocks[std::size_t(b)]);
        // One block showing no position means no entry can match, so the result is -1 before any
        // entry is tried.
        if (!position)
            return -1;
        shown.push_back(*position);
    }
    int first = -1;
    for (std::size_t i = 0; i < selector.entries.size(); ++i) {
        // Entry i is judged by the positions of its case, which may be an earlier entry with the
        // same selection code, so entries sharing a code match or fail together; chosen is never
        // null because entry i itself gives that code.
        const SelectorEntry *chosen = caseOf(selector, selectionCode(selector.name, selector.entries[i].itemCode));
        if (!positionsGive(chosen->positions, chosen->cared, shown))
            continue;
        // Returning current as soon as it matches keeps the selection that is already shown when
        // several entries give the same pins.
        if (int(i) == current)
            return current;
        if (first < 0)
            first = int(i);
    }
    return first;
}
