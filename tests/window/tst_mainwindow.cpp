// The main window: start-up state, rendered pin fills for every CPU entry, the controls, the
// keyboard, the guard around handlers and the Exit command.
#include "pinsampling.h"
#include "support/builtinfacts.h"
#include "windowtesting.h"

#include "boardrows/elementerror.h"
#include "jumpers/jumperguide.h"
#include "jumpers/jumperwords.h"
#include "jumpers/selectorcatalogue.h"
#include "layout/boardwidget.h"
#include "layout/fonts.h"
#include "printing/printing.h"
#include "window/boardhints.h"
#include "window/mainwindow.h"
#include "window/windowplacement.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <set>

namespace {

/// The fills all 32 pins must show with this CPU row and the default power and SDRAM entries.
std::map<std::string, Color> expectedPins(int cpuCode)
{
    // Starts from the CPU row's own pin fills and then sets all six JP11 and JP10 pins by hand, so
    // the map covers every pin the row drives plus the power and SDRAM blocks. findCpuJumperRow is
    // dereferenced unchecked, so cpuCode must name an existing row.
    std::map<std::string, Color> pins;
    for (const PinFill &f : cpuPinFills(*findCpuJumperRow(cpuCode)))
        pins[f.pin] = f.color;
    // A later assignment replaces any fill the CPU row gave the same pin. JP11 pins 1 and 2 on
    // with pin 3 off read as 1-2, and JP10 pins 2 and 3 on read as 2-3. These are the JP11 1-2 and
    // JP10 2-3 that the window's default description shows.
    pins["v1jp11"] = pins["v2jp11"] = JumperOnColor;
    pins["v3jp11"] = JumperOffColor;
    pins["v1jp10"] = JumperOffColor;
    pins["v2jp10"] = pins["v3jp10"] = JumperOnColor;
    return pins;
}

} // namespace

// QtTest runs these private slots in the order they are declared. Each _data slot feeds its rows
// to the slot of the same name without the suffix, and initTestCase runs once before all of them.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsWithTheDefaults();
    void ordinaryTopLevelWindow();
    void placedInsideTheScreen_data();
    void placedInsideTheScreen();
    void panelLeavesTheBlocksInSight_data();
    void panelLeavesTheBlocksInSight();
    void boardHintsBesideTheCaptions_data();
    void boardHintsBesideTheCaptions();
    void controlsInPlace();
    void tabOrder();
    void renderedPinsForEveryCpu_data();
    void renderedPinsForEveryCpu();
    void jp1NeverChanges();
    void listsOnlyTouchTheirOwnBlock();
    void keyboardPickRunsTheHandler();
    void typingReachesAnEntryPastItsBlanks_data();
    void typingReachesAnEntryPastItsBlanks();
    void programSelectionRunsTheClickAtOnce_data();
    void programSelectionRunsTheClickAtOnce();
    void failedWriteIsReportedAndKeepsEarlierPins();
    void exitEndsTheEventLoopWithStatusZero();
    void accessibleNamesAndJumperPositions();
    // Last: once EXIT has been pressed, every event loop of this process ends as it starts.
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
};

void TestMainWindow::initTestCase()
{
    // Runs once, before the first slot, so the font substitutes are in place before any window
    // here is built or rendered.
    installFontSubstitutes();
}

void TestMainWindow::startsWithTheDefaults()
{
    MainWindow window(builtinBoardRows());
    for (const char *pin : {"V1JP7", "d2jp3", "v1jp10", "v3jp11"})
        QCOMPARE(window.board().fillColor(pin), Color{0xFFFFFF}); // before the Load event
    // The CPU list has no entries until load() fills it, with 44 of them.
    QCOMPARE(listOf(window, "CBOCPU")->count(), 0);
    window.load();
    // The expected texts keep their leading or trailing blank, so the comparison is exact down to
    // the space.
    QCOMPARE(listOf(window, "CBOCPU")->currentText(), QStringLiteral(" AMD K6-2 300AFR(100MHz,3.0x,2.2V)"));
    QCOMPARE(listOf(window, "cbops")->currentText(), QStringLiteral(" AT Power Supply"));
    QCOMPARE(listOf(window, "cbosdr")->currentText(), QStringLiteral("PC100 SDRAM(Same as CPU) "));
    QCOMPARE(listOf(window, "CBOCPU")->count(), 44);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.windowImage();
    QCOMPARE(image.size(), QSize(513, 500));
    // Code 21 is the row of the default CPU entry. Each colour is sampled from the rendered image
    // rather than read back from the board model, so the painting is checked too.
    for (const auto &[pin, color] : expectedPins(21))
        QCOMPARE(colorHex(pinColorIn(image, *window.board().find(pin))), colorHex(color));
    QCOMPARE(window.windowTitle(), QStringLiteral("P5VELMOR")); // the caption users know the guide by
    // The position (10, 32) and size 513 x 500 match the frame the placement rows below start
    // from, which fits a 1280 x 1024 screen without moving.
    QCOMPARE(window.geometry(), QRect(10, 32, 513, 500));
    // Equal minimum and maximum sizes leave the user no way to resize the window.
    QCOMPARE(window.minimumSize(), window.maximumSize());
}

void TestMainWindow::ordinaryTopLevelWindow()
{
    // Listed by task bars and window switchers like any program's window, with the guide's
    // frame: a title and a close button, nothing to minimize or maximize it, a fixed size.
    MainWindow window(builtinBoardRows());
    QCOMPARE(window.windowType(), Qt::Window);
    const Qt::WindowFlags flags = window.windowFlags();
    // CustomizeWindowHint makes Qt show only the hints that are set, which is why the missing
    // minimize and maximize hints below mean no such buttons.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowTitleHint)
            && flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint) && !flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(window.minimumSize(), window.maximumSize());
}

void TestMainWindow::placedInsideTheScreen_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("place");
    // Worked rows: on 640 x 512 the bottom edge, 32 + 500 = 532, passes 512 by 20, so y becomes 12
    // while x stays. On a 520-wide screen the right edge, 10 + 513 = 523, is 3 too far, giving x
    // 7. A work area starting at y 40 pushes y from 32 to 40, and a screen starting at x 1280
    // pulls x up to 1280.
    const QRect window(10, 32, 513, 500);
    QTest::newRow("fits where it stands") << window << QRect(0, 0, 1280, 1024) << QPoint(10, 32);
    QTest::newRow("twice the density on 1280 x 1024: moved up") << window << QRect(0, 0, 640, 512) << QPoint(10, 12);
    QTest::newRow("narrow screen: moved left") << window << QRect(0, 0, 520, 600) << QPoint(7, 32);
    QTest::newRow("panel at the top: moved down") << window << QRect(0, 40, 800, 560) << QPoint(10, 40);
    QTest::newRow("second screen to the right") << window << QRect(1280, 0, 1024, 768) << QPoint(1280, 32);
    // When the window is larger than the area both ways, it goes to the area's top-left corner
    // rather than past its left or top edge.
    QTest::newRow("larger than the screen: its corner") << window << QRect(0, 0, 400, 300) << QPoint(0, 0);
}

void TestMainWindow::placedInsideTheScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, place);
    // placedInside depends only on the two rectangles, so no window or screen is needed.
    QCOMPARE(placedInside(frame, available), place);
}

void TestMainWindow::panelLeavesTheBlocksInSight_data()
{
    QTest::addColumn<qreal>("scale");     // the window's and the panel's sizes, as at QT_SCALE_FACTOR
    QTest::addColumn<QSize>("panel");     // at scale 1
    QTest::addColumn<QPoint>("place");    // of the panel, at the scale
    QTest::addColumn<bool>("blocksSeen"); // whether it leaves the blocks wholly in sight
    // A 1280 x 1024 screen, the window at its own place, the blocks where the board has them
    // (JP3 to JP11 with their names: x 348 to 412, y 76 to 377 of the client area).
    QTest::newRow("scale 1: right of the window") << 1.0 << QSize(330, 330) << QPoint(531, 32) << true;
    // At scale 1 the panel sits 8 pixels past the window's right edge at 523. At scale 1.5 the
    // window is 769 x 750 at (15, 48) and the blocks start at (537, 162). The 495-wide panel at x
    // 34 ends at 529, 8 short of them, level with their top.
    QTest::newRow("scale 1.5: over the board, left of the blocks") << 1.5 << QSize(330, 330) << QPoint(34, 162) << true;
    // At scale 2 the window is 1026 x 1000 at (20, 64) and would pass the screen's bottom at 1064,
    // so placedInside lifts it to y 24. The blocks then start at (716, 176), and the 660-wide
    // panel at x 48 ends 8 pixels left of them.
    QTest::newRow("scale 2: over the board, left of the blocks") << 2.0 << QSize(330, 330) << QPoint(48, 176) << true;
    // A 1200 x 1000 panel fits the 1280 x 1024 screen only at (80, 24), flush with its right and
    // bottom edges, and there it has to cover the blocks.
    QTest::newRow("scale 2, a panel too large for anywhere: on the screen")
        << 2.0 << QSize(600, 500) << QPoint(80, 24) << false;
}

void TestMainWindow::panelLeavesTheBlocksInSight()
{
    QFETCH(qreal, scale);
    QFETCH(QSize, panel);
    QFETCH(QPoint, place);
    QFETCH(bool, blocksSeen);
    const QRect screen(0, 0, 1280, 1024);
    const auto scaled = [scale](const QRect &r) {
        // Both corner and size are scaled and then rounded to whole pixels by toPoint and toSize,
        // which round to the nearest value.
        return QRect((QPointF(r.topLeft()) * scale).toPoint(), (QSizeF(r.size()) * scale).toSize());
    };
    // The window's frame is scaled and placed first, because the panel's place depends on where
    // the window ended up.
    const QRect window = QRect(placedInside(scaled({10, 32, 513, 500}), screen), QSize(513, 500) * scale);
    // The blocks' client-area rectangle, 65 x 302 from (348, 76), is scaled and shifted by the
    // window's top-left, which serves here as the client origin.
    const QRect blocks = scaled(QRect(348, 76, 65, 302)).translated(window.topLeft());
    const QPoint at = panelPlace(panel * scale, window, blocks, screen);
    QCOMPARE(at, place);
    // In every row the panel must lie wholly on the screen, even in the last row where it covers
    // the blocks.
    QVERIFY(screen.contains(QRect(at, panel * scale)));
    QCOMPARE(!QRect(at, panel * scale).intersects(blocks), blocksSeen);
}

void TestMainWindow::boardHintsBesideTheCaptions_data()
{
    QTest::addColumn<QByteArray>("pin");    // the hint asked for at its middle; empty: a bare spot
    QTest::addColumn<QStringList>("words"); // each in the hint
    // The same colour sentence is expected in the hint of every pin row.
    const QString colours = QStringLiteral("A grey pin is covered by a jumper cap; a white pin is left open.");
    // The default selections: JP7 1-2, JP5 2-3, JP3 B closed, JP11 1-2.
    QTest::newRow("JP7, a column") << QByteArray("V3JP7")
                                   << QStringList{"JP7 is set to 1-2: the cap covers pins 1 and 2.", colours,
                                                  "Pin 1 is the bottom one, as the board marks it."};
    QTest::newRow("JP5, a row") << QByteArray(
        "h1jp5") << QStringList{"JP5 is set to 2-3: the cap covers pins 2 and 3.", colours, "Pin 1 is the left one"};
    QTest::newRow("JP3 B") << QByteArray("b2jp3")
                           << QStringList{"JP3 position B is closed.", colours, "Positions A to D run from the left"};
    QTest::newRow("JP11") << QByteArray("v2jp11") << QStringList{"JP11 is set to 1-2", colours};
    // Label52 is a caption, not a pin, so its hint points to F2 and the settings panel rather than
    // to a jumper position.
    QTest::newRow("the caption that asks to rest the pointer on the captions")
        << QByteArray("Label52") << QStringList{"press F2", "settings panel"};
    QTest::newRow("a bare spot of the board: nothing") << QByteArray() << QStringList();
}

void TestMainWindow::boardHintsBesideTheCaptions()
{
    QFETCH(QByteArray, pin);
    QFETCH(QStringList, words);
    MainWindow window(builtinBoardRows());
    window.load();
    // An empty pin column stands for a spot with no element; any other value must name an element
    // the board has.
    const BoardElement *element = pin.isEmpty() ? nullptr : window.board().find(pin.constData());
    QVERIFY(pin.isEmpty() || element);
    // (100, 200) is taken as a spot where no block or caption lies, as the row's name says.
    const QPoint at = element ? element->bounds.center() : QPoint(100, 200);
    // boardHintAt works on the board model and a point alone, so the window never needs to be
    // shown.
    const BoardHint hint = boardHintAt(window.board(), at);
    for (const QString &word : words)
        QVERIFY2(hint.text.contains(word), qPrintable(hint.text));
    // Shown while the pointer stays on the block or caption; nothing where neither is.
    QVERIFY(element ? hint.box.contains(element->bounds) : hint.text.isEmpty());
}

void TestMainWindow::controlsInPlace()
{
    MainWindow window(builtinBoardRows());
    const struct {
        const char *name;
        QRect box;
        QString text;
    } controls[] = {
        {"CBOCPU", {45, 0, 284, 23}, {}},
        {"cbops", {384, 0, 113, 22}, {}},
        {"cbosdr", {90, 26, 239, 22}, {}},
        {"CMDPRINT", {450, 78, 46, 25}, QStringLiteral("&PRINT")},
        {"CMDEXIT", {450, 108, 46, 25}, QStringLiteral("&EXIT")},
    };
    for (const auto &c : controls) {
        // Each control is found by its object name, so the names listed here are part of what the
        // window must keep.
        auto *w = window.findChild<QWidget *>(QString::fromLatin1(c.name));
        QVERIFY2(w, c.name);
        QCOMPARE(w->geometry(), c.box);
        if (auto *button = qobject_cast<QPushButton *>(w)) {
            QCOMPARE(button->text(), c.text);
            // With no default or auto-default button, Return reaches only a focused button, which
            // enterPressesTheFocusedButton relies on.
            QVERIFY(!button->isDefault() && !button->autoDefault());
        } else {
            // Every control in the table that is not a button is a combo box, so this cast is not
            // null, and the lists accept no typed text of their own.
            QVERIFY(!qobject_cast<QComboBox *>(w)->isEditable());
        }
    }
}

void TestMainWindow::tabOrder()
{
    MainWindow window(builtinBoardRows());
    window.load();
    window.show();
    // Focus is only assigned once the window is active, so reading focusWidget any earlier would
    // find nothing.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("CBOCPU"));
    QStringList order;
    // Five presses starting from CBOCPU must arrive back at it, which proves the cycle has exactly
    // these five stops in this order.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, (QStringList{"CMDPRINT", "CMDEXIT", "cbops", "cbosdr", "CBOCPU"}));
}

void TestMainWindow::renderedPinsForEveryCpu_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("code");
    int position = 0;
    // Gives one row per CPU selector entry, named by its position and text. Integer division by
    // 100 turns the entry's itemCode into the CPU row code that expectedPins looks up.
    for (const SelectorEntry &e : cpuSelector().entries) {
        QTest::addRow("%d:%s", position, e.text) << position << e.itemCode / 100;
        ++position;
    }
}

void TestMainWindow::renderedPinsForEveryCpu()
{
    QFETCH(int, position);
    QFETCH(int, code);
    // Built on the first row and kept for all later rows, so each row starts from the entry the
    // previous row picked. It is a function-local static and is never deleted.
    static MainWindow *window = [] {
        auto *w = new MainWindow(builtinBoardRows());
        w->load();
        w->show();
        return w;
    }();
    pick(*window, "CBOCPU", position);
    // The picture is taken right after the pick, with no wait for events.
    const QImage image = window->windowImage();
    for (const auto &[pin, color] : expectedPins(code))
        QVERIFY2(pinColorIn(image, *window->board().find(pin)) == color, pin.c_str());
}

void TestMainWindow::jp1NeverChanges()
{
    MainWindow window(builtinBoardRows());
    window.load();
    window.show();
    // All three lists are moved off their defaults first, so the JP1 shapes are checked after all
    // three handlers have run.
    pick(window, "CBOCPU", 3);
    pick(window, "cbops", 1);
    pick(window, "cbosdr", 1);
    const QImage image = window.windowImage();
    // The three JP1 shapes keep fixed fills, one FFFFFF and two 404040, whatever the lists hold.
    QCOMPARE(colorHex(pinColorIn(image, *window.board().find("Shape47"))), QStringLiteral("FFFFFF"));
    QCOMPARE(colorHex(pinColorIn(image, *window.board().find("Shape48"))), QStringLiteral("404040"));
    QCOMPARE(colorHex(pinColorIn(image, *window.board().find("Shape49"))), QStringLiteral("404040"));
}

void TestMainWindow::listsOnlyTouchTheirOwnBlock()
{
    MainWindow window(builtinBoardRows());
    window.load();
    const auto snapshot = [&] {
        std::map<std::string, Color> fills;
        // Keys join the element's name and index: a shape named v1jp11 with index -1 becomes
        // "v1jp11-1", the form the expected sets below use.
        for (const BoardElement &e : window.board().elements())
            if (e.kind == ElementKind::Shape)
                fills[e.name() + std::to_string(e.index())] = e.fillColor;
        return fills;
    };
    // Keeps only the names whose fill differs. Both maps come from the same board, so b.at finds
    // every key of a.
    const auto differences = [](const auto &a, const auto &b) {
        std::set<std::string> names;
        for (const auto &[name, color] : a)
            if (b.at(name) != color)
                names.insert(name);
        return names;
    };
    auto before = snapshot();
    pick(window, "cbops", 1);
    // Moving JP11 from 1-2 to 2-3 changes only pins 1 and 3; pin 2 is covered in both positions
    // and keeps its fill.
    QCOMPARE(differences(before, snapshot()), (std::set<std::string>{"v1jp11-1", "v3jp11-1"}));
    before = snapshot();
    pick(window, "cbosdr", 1);
    // Likewise JP10 going from 2-3 to 1-2 swaps pins 1 and 3 and leaves pin 2 alone.
    QCOMPARE(differences(before, snapshot()), (std::set<std::string>{"v1jp10-1", "v3jp10-1"}));
    before = snapshot();
    pick(window, "CBOCPU", 0); // row 1 differs from row 21 in JP7 to JP9, JP5 and JP3
    // When only the CPU is picked, no name containing jp1 (JP1, JP10 or JP11) and no name starting
    // with Shape may change.
    for (const std::string &name : differences(before, snapshot()))
        QVERIFY2(name.find("jp1") == std::string::npos && name.rfind("Shape", 0) != 0, name.c_str());
    // The power and SDRAM picks made above survive the CPU pick.
    QCOMPARE(window.board().fillColor("v1jp11"), JumperOffColor);
    QCOMPARE(window.board().fillColor("v1jp10"), JumperOnColor);
}

void TestMainWindow::keyboardPickRunsTheHandler()
{
    MainWindow window(builtinBoardRows());
    window.load();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QComboBox *cpu = listOf(window, "CBOCPU");
    QCOMPARE(QApplication::focusWidget(), cpu);
    // One Down from the default entry at index 21 selects index 22.
    QTest::keyClick(cpu, Qt::Key_Down); // row 22: JP7 at 2-3
    QCOMPARE(cpu->currentIndex(), 22);
    // The board model has already changed by the time the key click returns.
    QCOMPARE(window.board().fillColor("V1JP7"), JumperOffColor);
    QCOMPARE(window.board().fillColor("V3JP7"), JumperOnColor);
    // The rendered pin is retried, because the repaint may only arrive once the event loop runs.
    QTRY_COMPARE(colorHex(pinColorIn(window.windowImage(), *window.board().find("V3JP7"))), QStringLiteral("808080"));
}

void TestMainWindow::typingReachesAnEntryPastItsBlanks_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QStringList>("typed"); // bursts of keys, the keyboard input interval apart
    QTest::addColumn<QString>("entry");
    // Typed letters match whatever their case and despite the blank each CPU entry starts with.
    QTest::newRow("CPU: amd k6-2 4") << QByteArray("CBOCPU") << false << QStringList{"amd k6-2 4"}
                                     << " AMD K6-2 400AFR(100MHz,4.0x,2.2V)";
    QTest::newRow("CPU: CYRIX MII 333") << QByteArray("CBOCPU") << false << QStringList{"CYRIX MII 333"}
                                        << " CYRIX MII 333/IBM MX333(75MHz,3.5x,2.9V)";
    // Typing the same letter twice steps from the first entry starting with it to the next one. So
    // ii lands on the 200 MHz C6, while a lone i after a pause lands on the 180 MHz one.
    QTest::newRow("CPU: i, then i again")
        << QByteArray("CBOCPU") << false << QStringList{"ii"} << " idt WinChip C6-200MHz(66MHz,3x,3.52V)";
    QTest::newRow("CPU: c, a pause, then i starts anew")
        << QByteArray("CBOCPU") << false << QStringList{"c", "i"} << " idt WinChip C6-180MHz(60MHz,3x,3.52V)";
    QTest::newRow("CPU, open: intel mmx 2")
        << QByteArray("CBOCPU") << true << QStringList{"intel mmx 2"} << " INTEL MMX 200 MHz (2.8/3.3V)";
    QTest::newRow("power supply: atx") << QByteArray("cbops") << false << QStringList{"atx"} << " ATX Power Supply";
    QTest::newRow("SDRAM clock: non") << QByteArray("cbosdr") << false << QStringList{"non"}
                                      << "NON PC100 SDRAM(Same as AGP)";
}

void TestMainWindow::typingReachesAnEntryPastItsBlanks()
{
    QFETCH(QByteArray, list);
    QFETCH(bool, open);
    QFETCH(QStringList, typed);
    QFETCH(QString, entry);
    MainWindow window(builtinBoardRows());
    window.load();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QComboBox *combo = listOf(window, list);
    combo->setFocus();
    if (open)
        combo->showPopup();
    // With the popup open, the keys go to its view, which keeps its own current index until Return
    // commits it.
    QWidget *keys = open ? static_cast<QWidget *>(combo->view()) : combo;
    for (const QString &burst : typed) {
        // A pause only between bursts: it is what makes the next burst start a new search.
        if (&burst != &typed.front())
            QTest::qWait(QApplication::keyboardInputInterval() + 100);
        QTest::keyClicks(keys, burst);
    }
    if (open) {
        QCOMPARE(combo->view()->currentIndex().data().toString(), entry);
        QTest::keyClick(keys, Qt::Key_Return);
    }
    QCOMPARE(combo->currentText(), entry);
    // The pick ran the list's Click, as a pick with the arrow keys does: the pins show what
    // selecting that entry by the program shows.
    MainWindow expected(builtinBoardRows());
    expected.load();
    const Selector &selector = *findSelector(builtinBoardRows(), list.toStdString());
    expected.select(selector, combo->currentIndex());
    QCOMPARE(jumperPositionsText(builtinBoardRows(), pinColorsOf(window.board())),
             jumperPositionsText(builtinBoardRows(), pinColorsOf(expected.board())));
}

void TestMainWindow::programSelectionRunsTheClickAtOnce_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("positions"); // the pins just after the call, no event delivered
    QTest::newRow("CBOCPU 0") << QByteArray("CBOCPU") << 0
                              << "JP7 2-3, JP8 2-3, JP9 2-3, JP4 1-2, JP5 1-2, JP6 1-2, "
                                 "JP3 A closed B open C closed D closed, JP11 1-2, JP10 2-3";
    QTest::newRow("cbops 1") << QByteArray("cbops") << 1
                             << "JP7 1-2, JP8 1-2, JP9 1-2, JP4 1-2, JP5 2-3, JP6 1-2, "
                                "JP3 A open B closed C open D open, JP11 2-3, JP10 2-3";
    QTest::newRow("cbosdr 1") << QByteArray("cbosdr") << 1
                              << "JP7 1-2, JP8 1-2, JP9 1-2, JP4 1-2, JP5 2-3, JP6 1-2, "
                                 "JP3 A open B closed C open D open, JP11 1-2, JP10 1-2";
}

void TestMainWindow::programSelectionRunsTheClickAtOnce()
{
    QFETCH(QByteArray, list);
    QFETCH(int, position);
    QFETCH(QString, positions);
    const Selector &selector = *findSelector(builtinBoardRows(), list.toStdString());
    MainWindow window(builtinBoardRows());
    window.load();
    // select runs the list's handler before it returns; no event is processed between the call and
    // the checks.
    window.select(selector, position);
    QCOMPARE(listOf(window, list)->currentIndex(), position);
    QCOMPARE(jumperPositionsText(builtinBoardRows(), pinColorsOf(window.board())), positions);
    // One past the last index is outside the list, and select throws ElementError for it.
    const int pastTheEnd = static_cast<int>(selector.entries.size());
    QVERIFY_THROWS_EXCEPTION(ElementError, window.select(selector, pastTheEnd));
}

void TestMainWindow::failedWriteIsReportedAndKeepsEarlierPins()
{
    QStringList reports;
    // Every error message the window reports is collected here instead of being shown.
    FailingWindow window([&](const QString &message) { reports << message; });
    window.load();
    // Writes are counted from zero in the CPU procedure's order. V1JP7, V2JP7, V3JP7 and V1JP8 are
    // writes 0 to 3, so V2JP8 is write 4.
    window.failAtWrite = 4; // from row 21 to row 1: the fifth write, V2JP8, fails
    pick(window, "CBOCPU", 0);

    // One failed write gives one report, and the procedure writes nothing after it.
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports.front().contains(QStringLiteral("V2JP8")), qPrintable(reports.front()));
    const Board &board = window.board();
    QCOMPARE(board.fillColor("V1JP7"), JumperOffColor); // written: row 1 has JP7 at 2-3
    QCOMPARE(board.fillColor("V3JP7"), JumperOnColor);
    // V1JP8 was write 3, before the failure.
    QCOMPARE(board.fillColor("V1JP8"), JumperOffColor);
    QCOMPARE(board.fillColor("V3JP8"), JumperOffColor); // not reached: still row 21's
    // JP3 is written after JP8, so its pins keep row 21's fills.
    QCOMPARE(board.fillColor("a1JP3"), JumperOffColor); // row 1 would close A
}

void TestMainWindow::exitEndsTheEventLoopWithStatusZero()
{
    MainWindow window(builtinBoardRows());
    window.load();
    window.show();
    QEventLoop loop;
    // The click is queued, so it happens inside loop.exec below, where the exit can end that loop.
    QTimer::singleShot(0, &window,
                       [&] { QTest::mouseClick(window.findChild<QPushButton *>("CMDEXIT"), Qt::LeftButton); });
    // If EXIT does not end the loop within 5 s, this timer ends it with 99, so the comparison
    // fails instead of hanging.
    QTimer::singleShot(5000, &loop, [&] { loop.exit(99); });
    QCOMPARE(loop.exec(), 0);
}

void TestMainWindow::accessibleNamesAndJumperPositions()
{
    MainWindow window(builtinBoardRows());
    window.load();
    window.show();
    const struct {
        const char *control;
        const char *name;
    } names[] = {{"CBOCPU", "CPU Type"},
                 {"cbops", "Power Supply Type"},
                 {"cbosdr", "SDRAM Clock Settings"},
                 {"CMDPRINT", "Print"},
                 {"CMDEXIT", "Exit"}};
    for (const auto &n : names) {
        QWidget *w = window.findChild<QWidget *>(n.control);
        // The accessible name set on each widget matches the table, for buttons and lists alike.
        QCOMPARE(w->accessibleName(), QString::fromLatin1(n.name));
        // A button is named by its own text; a list by the label it is labelled by, since its
        // accessible text on this platform is the entry shown.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        if (qobject_cast<QPushButton *>(w)) {
            QCOMPARE(a->text(QAccessible::Name), QString::fromLatin1(n.name));
            continue;
        }
        const auto labels = a->relations(QAccessible::Label);
        // Each list has exactly one label relation, and that label's name carries the list's name.
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front().first->text(QAccessible::Name), QString::fromLatin1(n.name));
    }
    // The board's accessible description spells out every jumper block in the guide's order.
    QWidget *board = window.findChild<BoardWidget *>();
    const auto description = [&] {
        return QAccessible::queryAccessibleInterface(board)->text(QAccessible::Description);
    };
    QCOMPARE(description(),
             QStringLiteral("JP7 1-2, JP8 1-2, JP9 1-2, JP4 1-2, JP5 2-3, JP6 1-2, "
                            "JP3 A open B closed C open D open, JP11 1-2, JP10 2-3"));
    // CPU entry 0 and the ATX entry change JP7 to JP3 and JP11, while JP10 stays at 2-3.
    pick(window, "CBOCPU", 0);
    pick(window, "cbops", 1);
    QCOMPARE(description(),
             QStringLiteral("JP7 2-3, JP8 2-3, JP9 2-3, JP4 1-2, JP5 1-2, JP6 1-2, "
                            "JP3 A closed B open C closed D closed, JP11 2-3, JP10 2-3"));
}

void TestMainWindow::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("pressed"); // the button pressed, if any
    QTest::newRow("Return on EXIT") << "CMDEXIT" << int(Qt::Key_Return) << "CMDEXIT";
    QTest::newRow("Enter on EXIT") << "CMDEXIT" << int(Qt::Key_Enter) << "CMDEXIT";
    QTest::newRow("Return on PRINT") << "CMDPRINT" << int(Qt::Key_Return) << "CMDPRINT";
    // Return on a list presses no button at all, since no button is a default.
    QTest::newRow("Return on a list: no button") << "CBOCPU" << int(Qt::Key_Return) << QString();
}

void TestMainWindow::enterPressesTheFocusedButton()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, pressed);
    MainWindow window(builtinBoardRows());
    window.load();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *print = window.findChild<QPushButton *>(QStringLiteral("CMDPRINT"));
    auto *exit = window.findChild<QPushButton *>(QStringLiteral("CMDEXIT"));
    QSignalSpy printed(print, &QPushButton::clicked);
    QSignalSpy exited(exit, &QPushButton::clicked);
    // PRINT finds no printer here (CUPS_SERVER names none) and says so in a message box, once the
    // print system has been asked on its worker.
    QTimer closeMessages;
    // Every 20 ms this closes whatever modal window is up, so a message box cannot hold up the key
    // click. A box that runs its own event loop still lets this timer fire inside it.
    connect(&closeMessages, &QTimer::timeout, this, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    closeMessages.start(20);
    QWidget *target = window.findChild<QWidget *>(focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(printed.count(), pressed == QLatin1String("CMDPRINT") ? 1 : 0);
    QCOMPARE(exited.count(), pressed == QLatin1String("CMDEXIT") ? 1 : 0);
    // Pressing a button with Return must not leave it marked as default.
    QVERIFY(!print->isDefault() && !exit->isDefault());
    if (printed.count() == 1) {
        // The print's answer is shown in this row, not the next: once its worker has ended, the
        // worker's word to the window is queued, and is delivered here.
        QTRY_VERIFY_WITH_TIMEOUT(!printRequestOutstanding(), 10000);
        // Delivered now, while this row's window still exists; the window is destroyed when the
        // row ends.
        QCoreApplication::sendPostedEvents();
    }
}

// QTEST_MAIN builds the application object and runs the slots. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
