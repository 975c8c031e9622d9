// Painting of the element kinds on small boards: figures, fills, draw modes, lines, stacking,
// and captions broken into lines.
#include "pixeltext.h"

#include "boarddata/catalogues.h"
#include "boardrows/elementerror.h"
#include "layout/board.h"
#include "layout/boardpainter.h"
#include "layout/captionlayout.h"
#include "layout/fonts.h"

#include <QPainter>
#include <QtTest>

namespace {

/// The board's "MS Serif" 6 pt, the font of most of its captions.
int smallSerif()
{
    // Picks the font row by family and by an 8 pixel size, which is 6 pt at 96 pixels an inch; the
    // result is an index into the fonts.
    const auto fonts = builtinBoardRows().fonts;
    const auto it = std::find_if(fonts.begin(), fonts.end(), [](const FontRow &f) {
        return std::string_view(f.family) == "MS Serif" && f.pixelSize == 8;
    });
    return int(it - fonts.begin());
}

// Listed as RGB, while the drawModes comment gives it as 0xEFF7E7, with the bytes in the reverse
// order.
constexpr QRgb Field = qRgb(0xE7, 0xF7, 0xEF); // the pale green-grey of the board-guide picture

QImage fieldPicture()
{
    // Painted as the background, so any pixel the board leaves undrawn reads back as Field.
    QImage picture(60, 60, QImage::Format_RGB32);
    picture.fill(Field);
    return picture;
}

QImage paint(const Board &board)
{
    QImage frame(60, 60, QImage::Format_RGB32);
    paintBoard(frame, board, frame.rect(), fieldPicture());
    return frame;
}

/// The width from the leftmost to the rightmost column that holds a pixel of ink in the area.
int inkWidth(const QImage &image, const QRect &area, QRgb ink)
{
    // Both bounds start outside the area; with no ink found, the result is minus the area's width,
    // for example -10 for columns 0 to 9.
    int left = area.right() + 1, right = area.left() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) == ink) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right - left + 1;
}

const LabelRow &catalogueLabel(const char *name)
{
    for (const LabelRow &l : builtinBoardRows().labels) {
        if (qstrcmp(l.name, name) == 0)
            return l;
    }
    // qFatal ends the test run, so a misnamed label stops everything instead of returning a bad
    // reference.
    qFatal("no label %s", name);
}

// Boxes in twips: 15 twips to the pixel.
// clang-format off
constexpr ShapeRow Dimm[] = {
    {10, "Nand", 150, 150, 450, 150, ShapeKind::Rectangle, FillStyle::DiagonalCross, 0xC0C0C0, 0xC0C0C0, 1, false, WindowBackground, DrawMode::Nand},
    {11, "Black", 150, 450, 450, 150, ShapeKind::Rectangle, FillStyle::DiagonalCross, 0x808080, 0x808080, 1, false, WindowBackground, DrawMode::Black},
};
// The colours are in BGR order: 0x0000FF paints red. Circle is 240 x 360 twips, which is 16 x 24
// px, and Square starts at 300 twips, which is x 20, in a box 30 x 24 px.
constexpr ShapeRow Figures[] = {
    {10, "Circle",  0,   0, 240, 360, ShapeKind::Circle, FillStyle::Solid, 0x0000FF},
    {11, "Square", 300,  0, 450, 360, ShapeKind::Square, FillStyle::Solid, 0x00FF00},
};
// pin2's top is 150 twips (row 10) and pin1's is 225 (row 15). Each is 6 px high, so pin2 covers
// rows 10 to 15 and pin1 rows 15 to 20.
constexpr ShapeRow Pins[] = {   // two pins of a block, 75 twips apart: they share a border row
    {10, "pin1", 150, 225, 90, 90, ShapeKind::Square, FillStyle::Solid, 0x808080},
    {11, "pin2", 150, 150, 90, 90, ShapeKind::Square, FillStyle::Solid, 0xFFFFFF},
};
// Red has rank 10 and blue 20; the red one must end up visible.
constexpr ShapeRow Stack[] = {  // same box; the lower rank lies on top
    {20, "under", 150, 150, 300, 300, ShapeKind::Rectangle, FillStyle::Solid, 0xFF0000},
    {10, "over",  150, 150, 300, 300, ShapeKind::Rectangle, FillStyle::Solid, 0x0000FF},
};
// The fill is transparent, but the opaque back colour 0x00FFFF, in BGR, fills the box with yellow
// under the black outline.
constexpr ShapeRow OpaqueBack[] = {
    {10, "back", 150, 150, 300, 300, ShapeKind::Rectangle, FillStyle::Transparent, 0, 0x000000, 1, true, 0x00FFFF},
};
// The line runs 0 to 900 twips, so x 0 to 60 px, along y 300 twips, so row 20.
constexpr LineRow Dotted[] = {
    {10, "dots", 0, 300, 900, 300, 0x000000, LineStyle::Dotted},
};
// clang-format on

} // namespace

class TestBoardPainter : public QObject
{
    Q_OBJECT

private slots:
    void drawModes();
    void squaresAndCirclesAreCentred();
    void touchingPinsKeepABorderBetween();
    void lowerRankLiesOnTop();
    void opaqueBackAndTransparentFill();
    void dottedLineLeavesGaps();
    void captionLines_data();
    void captionLines();
    void doubledBlankIsDrawn();
    void fillChangeAsksForRepaintOfTheBoxOnly();
    void unknownElementIsAnError();
};

void TestBoardPainter::drawModes()
{
    // Nand fills rows 10 to 20 and Black rows 30 to 40, both from x 10 to 40.
    const QImage frame = paint(Board(builtinBoardRows(), {}, Dimm, {}, {}));
    // nand: NOT(0xC0C0C0 AND 0xEFF7E7) on the outline; the hatch gaps keep the field.
    QCOMPARE(rgbHex(frame.pixel(10, 10)), QStringLiteral("3F3F3F"));
    // black: whatever the colors, every pixel drawn is black.
    QCOMPARE(rgbHex(frame.pixel(10, 30)), QStringLiteral("000000"));
    int nand = 0, field = 0, black = 0;
    // The loops cover the interiors only, x 11 to 38 and y 11 to 18 or 31 to 38, which is 28 x 8
    // pixels each, so no outline pixels are counted.
    for (int x = 11; x < 39; ++x) {
        for (int y = 11; y < 19; ++y) {
            nand += frame.pixel(x, y) == qRgb(0x3F, 0x3F, 0x3F);
            field += frame.pixel(x, y) == Field;
        }
        for (int y = 31; y < 39; ++y)
            black += frame.pixel(x, y) == qRgb(0, 0, 0);
    }
    QVERIFY2(nand > 0 && field > 0, "the hatch leaves gaps");
    // Every Nand interior pixel is either the nand result or untouched field; each channel C0 AND
    // E7, F7 or EF is C0, and NOT C0 is 3F.
    QCOMPARE(nand + field, 28 * 8);
    // Black mode blackens the hatch lines but not the gaps, so the count is above zero and below
    // the full interior.
    QVERIFY(black > 0 && black < 28 * 8);
}

void TestBoardPainter::squaresAndCirclesAreCentred()
{
    const QImage frame = paint(Board(builtinBoardRows(), {}, Figures, {}, {}));
    // Circle: box 16 x 24 px, figure 16 px across from y 4 to 20.
    QCOMPARE(frame.pixel(8, 12), qRgb(0xFF, 0, 0));
    QCOMPARE(frame.pixel(8, 2), Field);
    QCOMPARE(frame.pixel(8, 22), Field);
    // Square: box 30 x 24 px, figure 24 px wide from x 23 to 47.
    QCOMPARE(frame.pixel(35, 12), qRgb(0, 0xFF, 0));
    QCOMPARE(frame.pixel(21, 12), Field);
    QCOMPARE(frame.pixel(23, 12), qRgb(0, 0, 0));
    QCOMPARE(frame.pixel(46, 12), qRgb(0, 0, 0));
    QCOMPARE(frame.pixel(48, 12), Field);
}

void TestBoardPainter::touchingPinsKeepABorderBetween()
{
    const QImage frame = paint(Board(builtinBoardRows(), {}, Pins, {}, {}));
    // pin2 rows 10..15, pin1 rows 15..20: row 15 is the border of both.
    QCOMPARE(frame.pixel(12, 12), qRgb(0xFF, 0xFF, 0xFF));
    QCOMPARE(frame.pixel(12, 15), qRgb(0, 0, 0));
    QCOMPARE(frame.pixel(12, 17), qRgb(0x80, 0x80, 0x80));
    QCOMPARE(frame.pixel(10, 17), qRgb(0, 0, 0));
}

void TestBoardPainter::lowerRankLiesOnTop()
{
    const QImage frame = paint(Board(builtinBoardRows(), {}, Stack, {}, {}));
    QCOMPARE(frame.pixel(20, 20), qRgb(0xFF, 0, 0)); // "over", red
}

void TestBoardPainter::opaqueBackAndTransparentFill()
{
    const QImage frame = paint(Board(builtinBoardRows(), {}, OpaqueBack, {}, {}));
    QCOMPARE(frame.pixel(20, 20), qRgb(0xFF, 0xFF, 0));
    QCOMPARE(frame.pixel(10, 20), qRgb(0, 0, 0));
}

void TestBoardPainter::dottedLineLeavesGaps()
{
    const QImage frame = paint(Board(builtinBoardRows(), {}, {}, Dotted, {}));
    int dots = 0, gaps = 0;
    for (int x = 0; x < 60; ++x) {
        dots += frame.pixel(x, 20) == qRgb(0, 0, 0);
        gaps += frame.pixel(x, 20) == Field;
    }
    QVERIFY2(dots >= 20 && gaps >= 20, qPrintable(QStringLiteral("%1 dots, %2 gaps").arg(dots).arg(gaps)));
}

void TestBoardPainter::captionLines_data()
{
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<int>("width"); // of the box, in pixels
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<QStringList>("lines");
    // Box widths are built from measured text widths, so each case sits exactly on, or one pixel
    // off, a breaking point.
    const QFontMetrics &fm = captionMetrics(builtinBoardRows().fonts[smallSerif()]);
    const auto w = [&fm](const char *text) { return fm.horizontalAdvance(QString::fromLatin1(text)); };
    const unsigned wrap = WordWrap;
    QTest::newRow("doubled blank kept inside a line")
        << QByteArray("ab  cd ef") << w("ab  cd") << wrap << QStringList{"ab  cd", "ef"};
    // One pixel short of the whole caption forces a break, and the three blanks at the break
    // disappear from both lines.
    QTest::newRow("blanks where a line breaks dropped")
        << QByteArray("ab   cd") << w("ab   cd") - 1 << wrap << QStringList{"ab", "cd"};
    QTest::newRow("line exactly as wide as the box")
        << QByteArray("ab cd ef") << w("ab cd") << wrap << QStringList{"ab cd", "ef"};
    // A word wider than the box is not split; it gets a line to itself.
    QTest::newRow("word wider than the box alone")
        << QByteArray("abcdef g") << w("abc") << wrap << QStringList{"abcdef", "g"};
    QTest::newRow("blanks around the caption kept")
        << QByteArray("  ab  ") << 2 * w("  ab  ") << wrap << QStringList{"  ab  "};
    // With flags 0 the caption stays on one line even though the box is only as wide as "ab".
    QTest::newRow("no word wrap: one line") << QByteArray("ab  cd ef") << w("ab") << 0u << QStringList{"ab  cd ef"};
}

void TestBoardPainter::captionLines()
{
    QFETCH(QByteArray, caption);
    QFETCH(int, width);
    QFETCH(unsigned, flags);
    QFETCH(QStringList, lines);
    // The pixel width becomes twips for the row, and pixelBox turns it back into pixels for the
    // layout.
    const LabelRow row{10,  "caption",  caption.constData(), "",   0, 0, width * TwipsPerPixel,
                       150, ButtonText, smallSerif(),        flags};
    QStringList laidOut;
    for (const CaptionLayout::Line &line :
         layOutCaption(row, builtinBoardRows().fonts[row.font], pixelBox(row.left, row.top, row.width, row.height))
             .lines)
        laidOut << line.text;
    QCOMPARE(laidOut, lines);
}

void TestBoardPainter::doubledBlankIsDrawn()
{
    // The hint text's second line, drawn, is as wide as that line drawn on its own with the two
    // blanks between "pointer" and "over", and one blank wider than with one.
    LabelRow hint = catalogueLabel("Label52");
    // Moving the label to the origin puts its box at the frame's corner, so secondLine can be
    // placed by line height alone.
    hint.left = 0;
    hint.top = 0;
    QImage frame(300, 60, QImage::Format_RGB32);
    // An empty background picture is passed; only the label's ink is measured.
    paintBoard(frame, Board(builtinBoardRows(), {&hint, 1}, {}, {}, {}), frame.rect(), QImage());
    const QRgb ink = toRgb(hint.textColor);
    const int lineHeight = captionLineHeight(builtinBoardRows().fonts[hint.font]);
    const QRect secondLine(2, 2 + lineHeight, frame.width() - 2, lineHeight); // inside the border
    const auto alone = [&](const char *text) {
        QImage image(400, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(captionFont(builtinBoardRows().fonts[hint.font]));
        p.setPen(ink);
        p.drawText(QPoint(10, 25), QString::fromLatin1(text));
        p.end();
        // The text is drawn alone on white, so only the caption's ink colour counts toward the
        // width.
        return inkWidth(image, image.rect(), ink);
    };
    const int drawn = inkWidth(frame, secondLine, ink);
    QCOMPARE(drawn, alone("texts by moving the mouse pointer  over the"));
    // The doubled blank must add exactly one space advance, so both blanks are drawn.
    QCOMPARE(drawn - alone("texts by moving the mouse pointer over the"),
             captionMetrics(builtinBoardRows().fonts[hint.font]).horizontalAdvance(u' '));
}

void TestBoardPainter::fillChangeAsksForRepaintOfTheBoxOnly()
{
    Board board(builtinBoardRows(), {}, Pins, {}, {});
    QList<QRect> requests;
    board.setRepaintRequest([&](const QRect &r) { requests << r; });
    board.setFillColor("pin2", 0x808080);
    // pin2 is at 150 twips on both axes and 90 twips across, which is QRect(10, 10, 6, 6); only
    // that one rectangle may be requested.
    QCOMPARE(requests, QList<QRect>{QRect(10, 10, 6, 6)});
    QCOMPARE(board.fillColor("pin2"), Color{0x808080});
    // A fresh paint shows the new colour inside pin2.
    QCOMPARE(rgbHex(paint(board).pixel(12, 12)), QStringLiteral("808080"));
}

void TestBoardPainter::unknownElementIsAnError()
{
    Board board(builtinBoardRows(), {}, Pins, Dotted, {});
    QVERIFY_THROWS_EXCEPTION(ElementError, board.setFillColor("pin9", 0x808080));
    QVERIFY_THROWS_EXCEPTION(ElementError, board.setFillColor("dots", 0x808080));    // not a shape
    QVERIFY_THROWS_EXCEPTION(ElementError, board.setFillColor("pin1", 0x808080, 1)); // no index
}

// Text measuring and drawing need a GUI application, which this main creates.
QTEST_MAIN(TestBoardPainter)
#include "tst_boardpainter.moc"
