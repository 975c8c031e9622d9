// Finding a board's jumper blocks on its drawing.
#include "blockat.h"

#include "layout/board.h"

#include <cassert>
#include <set>

BlockAt blockAt(const Board &board, QPoint pixel)
{
    for (const BlockRow &block : board.rows().blocks) {
        for (std::size_t pin = 0; pin < block.pins.size(); ++pin) {
            const BoardElement *e = board.find(block.pins[pin]);
            assert(e && "every pin of a block is on the board");
            if (e->bounds.contains(pixel))
                return {&block, pin};
        }
    }
    return {};
}

QRect pinsBox(const Board &board, std::span<const char *const> pins)
{
    QRect box;
    for (const char *pin : pins) {
        const BoardElement *e = board.find(pin);
        assert(e && "every pin of a block is on the board");
        box |= e->bounds;
    }
    return box;
}

QRect allBlocksBox(const Board &board)
{
    std::set<int> set;
    for (const ListRow &list : board.rows().lists)
        set.insert(list.blocks.begin(), list.blocks.end());
    for (const MeaningRow &meaning : board.rows().meanings)
        set.insert(meaning.blocks.begin(), meaning.blocks.end());
    QRect box;
    for (const int b : set)
        box |= pinsBox(board, board.rows().blocks[std::size_t(b)].pins);
    return box;
}
