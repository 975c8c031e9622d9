// The board's hints beside its captions: the jumper blocks explained, and the way to the panel.
#include "boardhints.h"

#include "blockat.h"

#include "jumpers/jumperpositions.h"
#include "jumpers/jumperwords.h"
#include "layout/board.h"

#include <string_view>

QString panelHint(const BoardRows &board)
{
    QStringList meanings;
    for (const MeaningRow &meaning : board.meanings)
        meanings << inSentence(QString::fromUtf8(meaning.label));
    if (meanings.isEmpty())
        return {};
    return QStringLiteral("Right-click the board, or press F2, for the jumper settings panel: %1, and what the "
                          "jumpers read.")
        .arg(spokenList(meanings));
}

namespace {

/// What the two colours of a pin stand for.
constexpr char Colours[] = "A grey pin is covered by a jumper cap; a white pin is left open.";

/// What the two colours of a switch stand for.
constexpr char SwitchColours[] = "A grey switch is on; a white switch is off.";

/// Which end of a row or column of pins the first one is at: "top", "left", ...
QString endOf(const Board &board, const char *first, const char *last)
{
    const QPoint from = board.find(first)->bounds.center();
    const QPoint to = board.find(last)->bounds.center();
    const QPoint step = to - from;
    if (std::abs(step.y()) >= std::abs(step.x()))
        return step.y() > 0 ? QStringLiteral("top") : QStringLiteral("bottom");
    return step.x() > 0 ? QStringLiteral("left") : QStringLiteral("right");
}

/// Whether a pin shows the cap's colour, the open colour, or neither.
std::optional<bool> covered(const PinColors &pins, const char *pin)
{
    const Color fill = pins(pin);
    if (fill == JumperOnColor || fill == JumperOffColor)
        return fill == JumperOnColor;
    return std::nullopt;
}

BoardHint threePinHint(const Board &board, const BlockRow &block)
{
    const std::optional<PinSet> pins = blockShown(pinColorsOf(board), block);
    const QString name = QString::fromUtf8(block.name);
    QString now = QStringLiteral("%1 is not set.").arg(name);
    if (pins && *pins == threePinSet(Position::OneTwo))
        now = QStringLiteral("%1 is set to %2: the cap covers pins 1 and 2.").arg(name, positionText(Position::OneTwo));
    else if (pins && *pins == threePinSet(Position::TwoThree))
        now =
            QStringLiteral("%1 is set to %2: the cap covers pins 2 and 3.").arg(name, positionText(Position::TwoThree));
    return {QStringLiteral("%1 %2 Pin 1 is the %3 one, as the board marks it.")
                .arg(now, QLatin1String(Colours), endOf(board, block.pins[0], block.pins[2])),
            pinsBox(board, block.pins)};
}

BoardHint twoPinHint(const Board &board, const BlockRow &block)
{
    const std::optional<PinSet> shown = blockShown(pinColorsOf(board), block);
    const QString now =
        shown && *shown ? closedWord(block) : contactText(shown ? std::optional(Contact::Open) : std::nullopt);
    // Contact pads are shorted with solder or a wire, not capped.
    const QString colours = block.pads ? QStringLiteral("Grey pads are shorted together; white pads are open.")
                                       : QString::fromLatin1(Colours);
    return {QStringLiteral("%1 is %2. %3").arg(QString::fromUtf8(block.name), now, colours),
            pinsBox(board, block.pins)};
}

BoardHint pairHint(const Board &board, const BlockRow &block, std::size_t pair)
{
    const PinColors pins = pinColorsOf(board);
    const auto first = covered(pins, block.pins[2 * pair]);
    const auto second = covered(pins, block.pins[2 * pair + 1]);
    const std::optional<Contact> shown =
        first && first == second ? std::optional(*first ? Contact::Closed : Contact::Open) : std::nullopt;
    const QString now =
        QStringLiteral("%1 position %2 is %3.")
            .arg(QString::fromUtf8(block.name), QString::fromUtf8(block.pairs[pair]), contactText(shown));
    return {QStringLiteral("%1 %2 Positions %3 to %4 run from the %5; a closed one has a cap on both its pins.")
                .arg(now, QLatin1String(Colours), QString::fromUtf8(block.pairs.front()),
                     QString::fromUtf8(block.pairs.back()),
                     endOf(board, block.pins.front(), block.pins[block.pins.size() - 2])),
            pinsBox(board, block.pins.subspan(2 * pair, 2))};
}

BoardHint switchHint(const Board &board, const BlockRow &block, std::size_t number)
{
    const auto on = covered(pinColorsOf(board), block.pins[number]);
    const QString now = QStringLiteral("%1 switch %2 is %3.")
                            .arg(QString::fromUtf8(block.name), QString::number(number + 1),
                                 on ? (*on ? QStringLiteral("on") : QStringLiteral("off")) : QStringLiteral("not set"));
    return {QStringLiteral("%1 %2 Switches 1 to %3 run from the %4.")
                .arg(now, QLatin1String(SwitchColours), QString::number(block.pins.size()),
                     endOf(board, block.pins.front(), block.pins.back())),
            pinsBox(board, block.pins.subspan(number, 1))};
}

/// A block's hint: its position (a header's pair or a dip block's switch under the pointer), what
/// the colours mean and where pin 1 is, then its notes and warnings, a line each.
BoardHint blockHint(const Board &board, const BlockAt &at)
{
    const BlockRow &block = *at.block;
    BoardHint hint;
    switch (block.kind) {
    case BlockKind::ThreePin:
        hint = threePinHint(board, block);
        break;
    case BlockKind::TwoPin:
        hint = twoPinHint(board, block);
        break;
    case BlockKind::Header:
        hint = pairHint(board, block, at.pin / 2);
        break;
    case BlockKind::Dip:
        hint = switchHint(board, block, at.pin);
        break;
    }
    if (*block.notes)
        hint.text += u'\n' + QString::fromUtf8(block.notes);
    return hint;
}

} // namespace

BoardHint boardHintAt(const Board &board, QPoint pixel)
{
    if (const BlockAt at = blockAt(board, pixel); at.block)
        return blockHint(board, at);
    // The caption a newcomer reads first, which asks them to rest the pointer on the captions and
    // has no tool tip of its own.
    if (const BoardElement *caption = board.labelAt(pixel); caption && (caption->label->flags & LeadsToPanel)) {
        if (const QString hint = panelHint(board.rows()); !hint.isEmpty())
            return {hint, caption->bounds};
    }
    return {};
}
