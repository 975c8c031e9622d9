// What a description's blocks mean, for the check and the rows alike: where a block drawn from
// "at" puts its pins, and the pins a written position covers.
#include "boarddescription.h"

namespace {

/// How many pins a block has.
int pinCount(const JumperBlockDescription &block)
{
    // A header has two pins per pair letter, and a dip block has one pin per switch.
    switch (block.kind) {
    case BlockKind::TwoPin:
        return 2;
    case BlockKind::ThreePin:
        return 3;
    case BlockKind::Header:
        return 2 * int(block.pairs.size());
    case BlockKind::Dip:
        return block.switches;
    }
    return 0;
}

} // namespace

// The result is empty for a block that lacks "at" or a direction, which is a block made of the
// drawing's shapes.
std::vector<QPoint> drawnPinOffsets(const JumperBlockDescription &block)
{
    std::vector<QPoint> offsets;
    if (!block.at || !block.direction)
        return offsets;
    const int pitch = block.pitch;
    // The step from one pin to the next: pitch 5 with Right gives (5,0), and with Up gives (0,-5).
    const QPoint along = *block.direction == PinDirection::Up ? QPoint(0, -pitch)
        : *block.direction == PinDirection::Down              ? QPoint(0, pitch)
        : *block.direction == PinDirection::Left              ? QPoint(-pitch, 0)
                                                              : QPoint(pitch, 0);
    // The step across is always a positive pitch at right angles to along: (5,0) for Up or Down,
    // (0,5) for Left or Right.
    const QPoint across = along.x() == 0 ? QPoint(pitch, 0) : QPoint(0, pitch);
    if (block.kind == BlockKind::Header) {
        // Pair k puts its first pin at along*k and its second one step across: pitch 5, Right,
        // pairs A,B gives (0,0),(0,5),(5,0),(5,5).
        for (qsizetype pair = 0; pair < block.pairs.size(); ++pair) {
            offsets.push_back(along * int(pair));
            offsets.push_back(along * int(pair) + across);
        }
    } else {
        for (int pin = 0; pin < pinCount(block); ++pin)
            offsets.push_back(along * pin);
    }
    return offsets;
}

PinSet caredPins(const JumperBlockDescription &block, const QString &position)
{
    // The mask of every pin: three header pairs give (1<<6)-1 = 0b111111, and four dip switches
    // give 0b1111.
    const PinSet all = block.kind == BlockKind::TwoPin ? 0b11
        : block.kind == BlockKind::ThreePin            ? 0b111
        : block.kind == BlockKind::Header              ? (PinSet(1) << (2 * block.pairs.size())) - 1
                                                       : (PinSet(1) << block.switches) - 1;
    if (position == QLatin1String("x"))
        return 0;
    // Any position other than "x" on a non-dip block cares for every pin.
    PinSet cared = all;
    if (block.kind == BlockKind::Dip) {
        const QStringList switches = position.split(u',');
        // Switch i written "x" clears bit i: "on,x,off,on" on four switches gives 0b1111 with bit
        // 1 cleared, so 0b1101.
        for (qsizetype i = 0; i < switches.size(); ++i) {
            if (switches[i] == QLatin1String("x"))
                cared &= ~(PinSet(1) << i);
        }
    }
    return cared;
}

// Bit i set means pin i is closed, or switch i is on.
std::optional<PinSet> writtenPosition(const JumperBlockDescription &block, const QString &position)
{
    // Whatever the block shows: its pins count as open where the position is written down.
    if (position == QLatin1String("x"))
        return 0;
    switch (block.kind) {
    case BlockKind::TwoPin: {
        // A pads block accepts "shorted" in place of "closed"; the other word is then rejected.
        const QLatin1String closed(block.pads ? "shorted" : "closed");
        if (position != QLatin1String("open") && position != closed)
            return std::nullopt;
        return position == closed ? 0b11 : 0;
    }
    case BlockKind::ThreePin:
        if (position != QLatin1String("1-2") && position != QLatin1String("2-3"))
            return std::nullopt;
        // "1-2" closes pins 1 and 2 (bits 0 and 1), and "2-3" closes bits 1 and 2.
        return position == QLatin1String("1-2") ? 0b011 : 0b110;
    case BlockKind::Header: {
        PinSet pins = 0;
        if (position == QLatin1String("open"))
            return pins;
        qsizetype next = 0;
        // Each pair is searched for only after the last match, so pairs must come in the block's
        // order and each once. With pairs A,B,C, "A+C" gives 0b110011, while "C+A" fails because A
        // is not found after C.
        for (const QString &pair : position.split(u'+')) {
            const qsizetype at = block.pairs.indexOf(pair, next);
            if (at < 0)
                return std::nullopt;
            pins |= PinSet(0b11) << (2 * at);
            next = at + 1;
        }
        return pins;
    }
    case BlockKind::Dip: {
        const QStringList switches = position.split(u',');
        // The position must name exactly one state per switch.
        if (switches.size() != block.switches)
            return std::nullopt;
        PinSet pins = 0;
        for (qsizetype i = 0; i < switches.size(); ++i) {
            // A switch written "x" is accepted and left off, like "off".
            if (switches[i] == QLatin1String("on"))
                pins |= PinSet(1) << i;
            else if (switches[i] != QLatin1String("off") && switches[i] != QLatin1String("x"))
                return std::nullopt;
        }
        return pins;
    }
    }
    return std::nullopt;
}
