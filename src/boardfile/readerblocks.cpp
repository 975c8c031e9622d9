// Reading a description's jumper blocks: their kind, pairs or switches, pins and mark, and where their pins reach.
#include "descriptionreader.h"

namespace boardreader {

namespace {

// Anchored, so the whole text must be 1 to 10 ASCII letters, digits or underscores; block names
// and a header's pair names are both matched against it, and the static compiles it once.
const QRegularExpression &blockNamePattern()
{
    static const QRegularExpression Pattern(QStringLiteral("^[A-Za-z0-9_]{1,10}$"));
    return Pattern;
}

} // namespace

// The block is appended even when its table is faulty, so the later checks see every block; a
// block whose kind, pairs or switches could not be read goes into m_unsettledBlocks instead, and
// its positions are not checked.
void DescriptionReader::readBlock(const toml::table &table)
{
    const TableFields f(table, describe(table, "block"), m_problems,
                        {"name", "kind", "at", "direction", "pitch", "pin-size", "pairs", "switches", "pins", "mark",
                         "note", "warning", "normal"});
    needFormatTwo(f, {"normal"});
    JumperBlockDescription block;
    block.place = f.place();
    // A name that fails the pattern is kept as an empty string, which checkElementNames skips
    // rather than reporting again.
    block.name = name(f, blockNamePattern(), "1-10 letters, digits or _").value_or(QString());
    // choice gives the index of the matching word, so 4 is "pads"; with kind missing or wrong,
    // block.kind falls back to BlockKind(0) while kind itself stays empty.
    const auto kind = f.choice("kind", Need::Required, {"two-pin", "three-pin", "header", "dip", "pads"});
    // Contact pads are a two-pin block that is shorted rather than capped.
    block.pads = kind == 4;
    block.kind = block.pads ? BlockKind::TwoPin : BlockKind(kind.value_or(0));
    // A format 1 file with "pads" is reported, but the block is still read as pads.
    if (block.pads && m_format < 2)
        f.problem("kind",
                  QStringLiteral("\"pads\" of %1 is a kind of format 2; write format = 2 at the top of the file")
                      .arg(f.what()));
    // Both flags need a kind that was read, so a block whose kind failed is never also asked for
    // pairs or switches.
    const bool header = kind && block.kind == BlockKind::Header;
    const bool dip = kind && block.kind == BlockKind::Dip;
    if (header)
        block.pairs = strings(f, "pairs", Need::Required, 1, MaxPairs, "pair letters").value_or(QStringList());
    else if (kind && f.has("pairs"))
        f.problem("pairs", QStringLiteral("%1 is no header; only a header has pairs").arg(f.what()));
    // The first bad pair clears them all and stops the loop, so there is one message per block;
    // for example pairs A, B, A fails on the first A (counted twice), and the empty pairs then
    // make the header unsettled below.
    for (const QString &pair : std::as_const(block.pairs)) {
        if (!blockNamePattern().match(pair).hasMatch() || pair == QLatin1String("open")
            || block.pairs.count(pair) > 1) {
            f.problem("pairs",
                      QStringLiteral("the pair %1 of %2 is not a pair name: 1-10 letters, digits or _, each "
                                     "once, and not \"open\"")
                          .arg(inQuotes(pair.toStdString()), f.what()));
            block.pairs.clear();
            break;
        }
    }
    // A dip block needs 1 to MaxSwitches switches; a failed read leaves 0, which also marks it
    // unsettled.
    if (dip)
        block.switches = int(f.integer("switches", Need::Required, 1, MaxSwitches).value_or(0));
    else if (kind && f.has("switches"))
        f.problem("switches", QStringLiteral("%1 is no dip block; only a dip block has switches").arg(f.what()));
    // At most 2 * MaxPairs names, which is the pin count of the largest header.
    if (const auto pins = strings(f, "pins", Need::Optional, 1, 2 * MaxPairs, "shape names"))
        block.pins = *pins;
    // A block without pins draws its own, so "at" and "direction" become required for it.
    const bool drawn = !f.has("pins");
    if (!drawn && (f.has("at") || f.has("direction")))
        f.problem("at",
                  QStringLiteral("%1 has both pins and at/direction; give the shapes of its pins or where to "
                                 "draw them, not both")
                      .arg(f.what()));
    block.at = point(f, "at", drawn ? Need::Required : Need::Optional);
    if (const auto direction =
            f.choice("direction", drawn ? Need::Required : Need::Optional, {"up", "down", "left", "right"}))
        block.direction = PinDirection(*direction);
    // Pitch and pin size are pixels: checkBlockPins lays them out from the pixel position of "at".
    block.pitch = int(f.integer("pitch", Need::Optional, 4, 40).value_or(5));
    block.pinSize = int(f.integer("pin-size", Need::Optional, 3, 20).value_or(6));
    // Any word other than "dot" or "none" is taken as the name of a label; checkReferences checks
    // that the label exists.
    if (const auto mark = f.text("mark", Need::Optional, 1, 40)) {
        block.mark = *mark == QLatin1String("dot") ? PinMark::Dot
            : *mark == QLatin1String("none")       ? PinMark::None
                                                   : PinMark::Label;
        if (block.mark == PinMark::Label)
            block.markLabel = *mark;
    }
    block.note = f.text("note", Need::Optional, 0, 500).value_or(QString());
    block.warning = f.text("warning", Need::Optional, 0, 500).value_or(QString());
    // Only the text and its place are kept here; checkStartPositions judges it once the lists are
    // read.
    if (const auto normal = f.text("normal", Need::Optional, 1, 200)) {
        block.normal = *normal;
        block.normalPlace = f.placeOf("normal");
    }
    if (kind && drawn)
        checkBlockPins(f, block);
    // A header left without pairs or a dip block without switches is unsettled, just like a block
    // whose kind is unknown.
    if (!kind || (header && block.pairs.isEmpty()) || (dip && block.switches == 0))
        m_unsettledBlocks.insert(block.name);
    m_board.blocks.push_back(block);
}

/// The pins a block draws must lie inside the client area: pin 1 at "at", each next one (a
/// header's next pair, a dip block's next switch) a pitch further in its direction, and a
/// header's second row one pitch across.
void DescriptionReader::checkBlockPins(const TableFields &f, const JumperBlockDescription &block)
{
    // If drawnPinOffsets gives no offsets, no pins are drawn and there is nothing to check.
    const std::vector<QPoint> offsets = drawnPinOffsets(block);
    if (offsets.empty())
        return;
    // A default QRect is null, and uniting with a null rectangle gives the other one, so the
    // extent grows from the first pin. For example, with at (10,10), offsets (0,0) and (5,0) and
    // size 6, the extent is (10,10) 11 wide and 6 high.
    QRect extent;
    for (const QPoint &offset : offsets)
        extent |= QRect(block.at->pixels + offset, QSize(block.pinSize, block.pinSize));
    // The whole reach is checked as one rectangle and reported once, at the "at" key.
    checkInside(f.placeOf("at"), f.what(), extent, "pins reach");
}

} // namespace boardreader
