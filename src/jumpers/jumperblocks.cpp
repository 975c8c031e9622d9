// The program's own board's blocks as its CPU settings name them, taken from the board's rows.
#include "jumperblocks.h"

#include "selectorcatalogue.h"

#include "boarddata/catalogues.h"

#include <vector>

namespace {

// Here b counts the selector's own blocks, and selector.blocks[b] is that block's index among the
// blocks of boardInUse().
const BlockRow &blockOf(const Selector &selector, std::size_t b)
{
    return boardInUse().blocks[std::size_t(selector.blocks[b])];
}

ThreePinBlock threePin(const BlockRow &block)
{
    return {block.name, {block.pins[0], block.pins[1], block.pins[2]}};
}

} // namespace

std::span<const ThreePinBlock> cpuBlocks()
{
    // This list is built on the first call and kept, so every later call returns it whatever
    // boardInUse() gives then. It holds the CPU selector's three-pin blocks in the selector's
    // order, and other kinds are skipped.
    static const std::vector<ThreePinBlock> blocks = [] {
        std::vector<ThreePinBlock> three;
        for (std::size_t b = 0; b < cpuSelector().blocks.size(); ++b) {
            if (blockOf(cpuSelector(), b).kind == BlockKind::ThreePin)
                three.push_back(threePin(blockOf(cpuSelector(), b)));
        }
        return three;
    }();
    return blocks;
}

std::span<const Jp3Position> jp3Positions()
{
    static const std::vector<Jp3Position> positions = [] {
        std::vector<Jp3Position> pairs;
        for (std::size_t b = 0; b < cpuSelector().blocks.size(); ++b) {
            const BlockRow &block = blockOf(cpuSelector(), b);
            if (block.kind != BlockKind::Header)
                continue;
            // Pair p of a header covers pins 2p and 2p+1, so pair 1 (B) is pins 2 and 3.
            for (std::size_t p = 0; p < block.pairs.size(); ++p)
                pairs.push_back({block.pairs[p], {block.pins[2 * p], block.pins[2 * p + 1]}});
        }
        return pairs;
    }();
    return positions;
}

const ThreePinBlock &jp11()
{
    // The power-supply selector's first block, read once and kept like the lists above.
    static const ThreePinBlock block = threePin(blockOf(powerSelector(), 0));
    return block;
}

const ThreePinBlock &jp10()
{
    static const ThreePinBlock block = threePin(blockOf(sdramSelector(), 0));
    return block;
}
