// The jumper settings panel beside the window: its lists set their blocks, a click on a block
// moves its cap, the lists of the window follow the board without a Click, undocumented
// positions are named, and without the panel a click on the board changes nothing.
#include "boarddata/catalogues.h"
#include "pinsampling.h"

#include "jumpers/jumperguide.h"
#include "jumpers/jumperwords.h"
#include "layout/boardwidget.h"
#include "layout/fonts.h"
#include "window/mainwindow.h"
#include "window/settingspanel.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

namespace {

/// The window with every pin write logged, in order.
class LoggedWindow : public MainWindow
{
public:
    LoggedWindow()
        : MainWindow(builtinBoardRows())
    {
    }

    // The names passed to setFillColor, in call order, with duplicates kept.
    QStringList writes;

    // The name is logged before the base class writes, so a write that fails still appears in the
    // log.
    void setFillColor(const char *element, Color color) override
    {
        writes << QString::fromLatin1(element);
        MainWindow::setFillColor(element, color);
    }
};

// The positions text the board reads after load with the default entries. Tests replace one
// block's part of it to form their expectation.
const QString DefaultPositions = QStringLiteral("JP7 1-2, JP8 1-2, JP9 1-2, JP4 1-2, JP5 2-3, JP6 1-2, "
                                                "JP3 A open B closed C open D open, JP11 1-2, JP10 2-3");

/// A window after its Load event, shown, with the log emptied.
struct Fixture {
    LoggedWindow window;

    // load writes the default pins, so the log is cleared afterwards and holds only the writes
    // each test causes.
    Fixture()
    {
        window.load();
        window.show();
        window.writes.clear();
    }

    // The panel is looked up as a child of the window, so this returns nullptr if
    // openSettingsPanel made none.
    SettingsPanel *openPanel()
    {
        window.openSettingsPanel();
        return window.findChild<SettingsPanel *>();
    }

    // findChild searches recursively, so these helpers reach the panel's lists and labels as well
    // as the window's. reading dereferences the label, so that label must exist.
    QComboBox *list(const char *name) { return window.findChild<QComboBox *>(QString::fromLatin1(name)); }
    QString reading(const char *name) { return window.findChild<QLabel *>(QString::fromLatin1(name))->text(); }

    /// A user's choice in a list of the window or the panel, by position.
    void pick(const char *name, int position)
    {
        QComboBox *combo = list(name);
        // setCurrentIndex alone does not emit activated, the signal a user's choice sends, so it
        // is emitted by hand to run what a user's pick runs.
        combo->setCurrentIndex(position);
        emit combo->activated(position);
    }

    /// A user's choice in a list of the panel, by the value it stands for.
    void choose(const char *name, const char *value)
    {
        // findText needs the exact text. A result of -1 fails the check, which returns from choose
        // only, and the test goes on without the pick.
        const int position = list(name)->findText(QString::fromLatin1(value));
        QVERIFY2(position >= 0, name);
        pick(name, position);
    }

    void clickAt(QPoint pixel, Qt::MouseButton button = Qt::LeftButton)
    {
        // The point is in BoardWidget coordinates, with no modifier keys held.
        QTest::mouseClick(window.findChild<BoardWidget *>(), button, {}, pixel);
    }

    void clickPin(const char *pin, Qt::MouseButton button = Qt::LeftButton)
    {
        clickAt(window.board().find(pin)->bounds.center(), button);
    }

    std::map<std::string, Color> fills() const
    {
        // Uses the same keys as the main window test: each element's name followed by its index.
        std::map<std::string, Color> fills;
        for (const BoardElement &e : window.board().elements()) {
            if (e.kind == ElementKind::Shape)
                fills[e.name() + std::to_string(e.index())] = e.fillColor;
        }
        return fills;
    }
};

// The pins of each panel list's blocks, in the order the CPU procedure writes them.
const std::map<QByteArray, QStringList> BlockPins = {
    {"busclock", {"V1JP7", "V2JP7", "V3JP7", "V1JP8", "V2JP8", "V3JP8", "v1jp9", "v2jp9", "v3jp9"}},
    {"multiplier", {"h1jp4", "h2jp4", "h3jp4", "h1jp5", "h2jp5", "h3jp5", "h1jp6", "h2jp6", "h3jp6"}},
    {"voltage", {"a1JP3", "a2JP3", "b1JP3", "b2jp3", "c1jp3", "c2jp3", "d1jp3", "d2jp3"}},
};

// What each list's blocks read with the default selections.
const std::map<QByteArray, QString> DefaultBlockPositions = {
    {"busclock", "JP7 1-2, JP8 1-2, JP9 1-2"},
    {"multiplier", "JP4 1-2, JP5 2-3, JP6 1-2"},
    {"voltage", "JP3 A open B closed C open D open"},
};

} // namespace

class TestSettingsPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void choosingAValueSetsExactlyItsBlock_data();
    void choosingAValueSetsExactlyItsBlock();
    void aClickOnABlockMovesItsCap_data();
    void aClickOnABlockMovesItsCap();
    void cpuListFollowsThePins_data();
    void cpuListFollowsThePins();
    void pickingAnEntryRunsItsClickAsAlways();
    void undocumentedPositionsAreNamed_data();
    void undocumentedPositionsAreNamed();
    void closingLeavesTheBoardAsItIs();
    void withoutThePanelAClickChangesNothing();
    void reachedByKeyAndMenu();
    void wearsTheWindowsLookAndExplainsTheColours();
};

void TestSettingsPanel::initTestCase()
{
    // Runs once, before the first slot, so the font substitutes are in place before any window is
    // built.
    installFontSubstitutes();
}

void TestSettingsPanel::choosingAValueSetsExactlyItsBlock_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("positions"); // of the list's blocks, as the board's legend gives them
    const struct {
        const char *list;
        const char *value;
        const char *positions;
    } rows[] = {
        {"busclock", "60 MHz", "JP7 2-3, JP8 2-3, JP9 2-3"},
        {"busclock", "66 MHz", "JP7 1-2, JP8 2-3, JP9 2-3"},
        {"busclock", "75 MHz", "JP7 1-2, JP8 1-2, JP9 2-3"},
        {"busclock", "83 MHz", "JP7 1-2, JP8 2-3, JP9 1-2"},
        {"busclock", "95 MHz", "JP7 2-3, JP8 1-2, JP9 1-2"},
        {"busclock", "100 MHz", "JP7 1-2, JP8 1-2, JP9 1-2"},
        {"multiplier", "2.0x", "JP4 2-3, JP5 1-2, JP6 1-2"},
        {"multiplier", "2.5x", "JP4 2-3, JP5 2-3, JP6 1-2"},
        {"multiplier", "3.0x", "JP4 1-2, JP5 2-3, JP6 1-2"},
        {"multiplier", "3.5x", "JP4 1-2, JP5 1-2, JP6 1-2"},
        {"multiplier", "4.0x", "JP4 2-3, JP5 1-2, JP6 2-3"},
        {"multiplier", "4.5x", "JP4 2-3, JP5 2-3, JP6 2-3"},
        {"multiplier", "5.0x", "JP4 1-2, JP5 1-2, JP6 2-3"},
        {"voltage", "2.2 V", "JP3 A open B closed C open D open"},
        {"voltage", "2.8 V", "JP3 A open B open C open D closed"},
        {"voltage", "2.9 V", "JP3 A closed B open C open D closed"},
        {"voltage", "3.2 V", "JP3 A open B open C closed D closed"},
        {"voltage", "3.3 V", "JP3 A closed B open C closed D closed"},
        {"voltage", "3.52 V", "JP3 A closed B closed C closed D closed"},
    };
    // Row names join the list and the value, for example "busclock 66 MHz".
    for (const auto &r : rows)
        QTest::addRow("%s %s", r.list, r.value)
            << QByteArray(r.list) << QString::fromLatin1(r.value) << QString::fromLatin1(r.positions);
}

void TestSettingsPanel::choosingAValueSetsExactlyItsBlock()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, value);
    QFETCH(QString, positions);
    Fixture f;
    f.openPanel();
    f.choose(list, value.toLatin1());
    QCOMPARE(f.window.writes, BlockPins.at(list)); // that block, every pin once, and no Click
    // QString(DefaultPositions) makes a copy because replace changes the string in place. For
    // busclock 66 MHz, "JP7 1-2, JP8 1-2, JP9 1-2" becomes "JP7 1-2, JP8 2-3, JP9 2-3", and every
    // other block keeps its default.
    QCOMPARE(jumperPositionsText(builtinBoardRows(), pinColorsOf(f.window.board())),
             QString(DefaultPositions).replace(DefaultBlockPositions.at(list), positions));
    QCOMPARE(f.list(list)->currentText(), value);
}

void TestSettingsPanel::aClickOnABlockMovesItsCap_data()
{
    QTest::addColumn<QByteArray>("pin");
    QTest::addColumn<QString>("positions"); // after one click; a second click restores the defaults
    QTest::addColumn<int>("power");         // the cbops and cbosdr entries shown after one click
    QTest::addColumn<int>("sdram");
    // A click toggles the block between its two positions. Pin 2 of JP7 turns 1-2 into 2-3, and
    // pin 3 of JP5 turns 2-3 into 1-2.
    QTest::newRow("JP7 pin 2 to 2-3")
        << QByteArray("V2JP7")
        << "JP7 2-3, JP8 1-2, JP9 1-2, JP4 1-2, JP5 2-3, JP6 1-2, JP3 A open B closed C open D open, JP11 1-2, JP10 2-3"
        << 0 << 0;
    QTest::newRow("JP5 pin 3 to 1-2")
        << QByteArray("h3jp5")
        << "JP7 1-2, JP8 1-2, JP9 1-2, JP4 1-2, JP5 1-2, JP6 1-2, JP3 A open B closed C open D open, JP11 1-2, JP10 2-3"
        << 0 << 0;
    // On JP3 a click flips only the clicked position: B goes from closed to open, D from open to
    // closed.
    QTest::newRow("JP3 B first pin opens")
        << QByteArray("b1JP3")
        << "JP7 1-2, JP8 1-2, JP9 1-2, JP4 1-2, JP5 2-3, JP6 1-2, JP3 A open B open C open D open, JP11 1-2, JP10 2-3"
        << 0 << 0;
    QTest::newRow("JP3 D second pin closes") << QByteArray("d2jp3")
                                             << "JP7 1-2, JP8 1-2, JP9 1-2, JP4 1-2, JP5 2-3, JP6 1-2, JP3 A open B "
                                                "closed C open D closed, JP11 1-2, JP10 2-3"
                                             << 0 << 0;
    // Moving JP11 or JP10 makes the window's own list follow: cbops shows entry 1 for JP11 2-3,
    // and cbosdr shows entry 1 for JP10 1-2.
    QTest::newRow("JP11 to 2-3: ATX")
        << QByteArray("v2jp11")
        << "JP7 1-2, JP8 1-2, JP9 1-2, JP4 1-2, JP5 2-3, JP6 1-2, JP3 A open B closed C open D open, JP11 2-3, JP10 2-3"
        << 1 << 0;
    QTest::newRow("JP10 to 1-2: non-PC100")
        << QByteArray("v3jp10")
        << "JP7 1-2, JP8 1-2, JP9 1-2, JP4 1-2, JP5 2-3, JP6 1-2, JP3 A open B closed C open D open, JP11 1-2, JP10 1-2"
        << 0 << 1;
    // Shape48 belongs to JP1, and a click on it leaves every position at its default.
    QTest::newRow("JP1 never moves") << QByteArray("Shape48") << DefaultPositions << 0 << 0;
}

void TestSettingsPanel::aClickOnABlockMovesItsCap()
{
    QFETCH(QByteArray, pin);
    QFETCH(QString, positions);
    QFETCH(int, power);
    QFETCH(int, sdram);
    Fixture f;
    f.openPanel();
    const auto board = [&] { return jumperPositionsText(builtinBoardRows(), pinColorsOf(f.window.board())); };
    f.clickPin(pin);
    QCOMPARE(board(), positions);
    QCOMPARE(f.list("cbops")->currentIndex(), power);
    QCOMPARE(f.list("cbosdr")->currentIndex(), sdram);
    auto *boardWidget = f.window.findChild<BoardWidget *>();
    // The board's accessible description follows the click as well.
    QCOMPARE(QAccessible::queryAccessibleInterface(boardWidget)->text(QAccessible::Description), positions);
    // The picture is taken by painting the window afresh, so it shows the new pins at once.
    const QImage image = f.window.windowImage();
    for (const BoardElement &e : f.window.board().elements()) {
        const std::string name = e.name();
        // Every element whose name contains jp or JP is checked; the JP1 shapes' names contain
        // neither.
        if (name.find("jp") != std::string::npos || name.find("JP") != std::string::npos)
            QVERIFY2(pinColorIn(image, e) == e.fillColor, e.name());
    }
    f.clickPin(pin, Qt::MiddleButton); // only the left button moves a cap
    QCOMPARE(board(), positions);
    f.clickPin(pin);
    // A second left click undoes the first, and the window's lists return to entry 0.
    QCOMPARE(board(), DefaultPositions);
    QCOMPARE(f.list("cbops")->currentIndex(), 0);
    QCOMPARE(f.list("cbosdr")->currentIndex(), 0);
}

void TestSettingsPanel::cpuListFollowsThePins_data()
{
    QTest::addColumn<int>("from");        // the CPU entry picked first
    QTest::addColumn<QByteArray>("list"); // then a value chosen in the panel
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("shown");       // the CPU entry the list shows then
    QTest::addColumn<QString>("entries"); // the panel's reading of the CPU entries
    // From entry 21, 4.0x with 100 MHz and 2.2 V matches a single entry, 26, which the list then
    // shows.
    QTest::newRow("one entry gives the pins")
        << 21 << QByteArray("multiplier") << QStringLiteral("4.0x") << 26 << "AMD K6-2 400AFR(100MHz,4.0x,2.2V)";
    // Two entries match and the shown one, 18, is not among them, so the list shows the first
    // match, 17.
    QTest::newRow("two give them: the first") << 18 << QByteArray("multiplier") << QStringLiteral("4.0x") << 17
                                              << "AMD K6 266AFR(66MHz,4.0x,2.2V)\nAMD K6-2 266AFR(66MHz,4.0x,2.2V)";
    // The shown entry, 20, already matches, so it stays.
    QTest::newRow("the one shown is among them") << 20 << QByteArray("busclock") << QStringLiteral("66 MHz") << 20
                                                 << "AMD K6 266AFR(66MHz,4.0x,2.2V)\nAMD K6-2 266AFR(66MHz,4.0x,2.2V)";
    // No entry matches 3.3 V with the other defaults, so the list shows nothing and its index is
    // -1.
    QTest::newRow("none gives them") << 21 << QByteArray("voltage") << QStringLiteral("3.3 V") << -1 << "no listed CPU";
    QTest::newRow("an entry naming no clock")
        << 0 << QByteArray("busclock") << QStringLiteral("60 MHz") << 0 << "INTEL PENTIUM 90 MHz (3.3V)";
}

void TestSettingsPanel::cpuListFollowsThePins()
{
    QFETCH(int, from);
    QFETCH(QByteArray, list);
    QFETCH(QString, value);
    QFETCH(int, shown);
    QFETCH(QString, entries);
    Fixture f;
    f.pick("CBOCPU", from);
    f.openPanel();
    // The CPU pick wrote pins, so the log is emptied again before the panel choice.
    f.window.writes.clear();
    f.choose(list, value.toLatin1());
    QCOMPARE(f.list("CBOCPU")->currentIndex(), shown);
    QCOMPARE(f.window.writes, BlockPins.at(list)); // the CPU list's Click did not run
    QCOMPARE(f.reading("CBOCPUShown"), entries);
}

void TestSettingsPanel::pickingAnEntryRunsItsClickAsAlways()
{
    Fixture f;
    f.openPanel();
    f.choose("busclock", "66 MHz"); // 66 MHz, 3.0x, 2.2 V: no entry
    // With no matching entry, the list shows no text at all.
    QCOMPARE(f.list("CBOCPU")->currentIndex(), -1);
    QCOMPARE(f.list("CBOCPU")->currentText(), QString());
    // The CPU clock reading comes from the panel's values, not from a list entry.
    QCOMPARE(f.reading("cpuClock"), QStringLiteral("200 MHz"));
    // Entry 21 is picked twice. The second pass picks the entry already shown and must still run
    // its handler in full.
    for (int pickAgain = 0; pickAgain < 2; ++pickAgain) {
        f.window.writes.clear();
        f.pick("CBOCPU", 21);
        // 26 writes means every pin of the three CPU blocks once: 9 for bus clock, 9 for
        // multiplier and 8 for voltage.
        QCOMPARE(f.window.writes.size(), 26);
        QCOMPARE(jumperPositionsText(builtinBoardRows(), pinColorsOf(f.window.board())), DefaultPositions);
        QCOMPARE(f.list("CBOCPU")->currentIndex(), 21);
        QCOMPARE(f.list("busclock")->currentText(), QStringLiteral("100 MHz"));
        QCOMPARE(f.reading("CBOCPUShown"), QStringLiteral("AMD K6-2 300AFR(100MHz,3.0x,2.2V)"));
        // 100 MHz times 3.0 gives the 300 MHz shown.
        QCOMPARE(f.reading("cpuClock"), QStringLiteral("300 MHz"));
    }
    f.pick("cbops", 1);
    // The panel's readings show the power and SDRAM entries together with the JP11 or JP10
    // position each stands for.
    QCOMPARE(f.reading("cbopsShown"), QStringLiteral("ATX Power Supply (JP11 2-3)"));
    QCOMPARE(f.reading("cbosdrShown"), QStringLiteral("PC100 SDRAM(Same as CPU) (JP10 2-3)"));
}

void TestSettingsPanel::undocumentedPositionsAreNamed_data()
{
    QTest::addColumn<QStringList>("pins"); // clicked from the default positions
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("reading"); // beside that list
    QTest::newRow("JP3 A closed") << QStringList{"a1JP3"} << QByteArray("voltage")
                                  << "JP3 A closed, B closed, C open, D open: not a documented voltage setting";
    // Pin 1 of JP7 and pin 3 of JP8 each toggle their block from 1-2 to 2-3, a bus clock
    // combination that no entry documents.
    QTest::newRow("JP7 and JP8 at 2-3") << QStringList{"V1JP7", "V3JP8"} << QByteArray("busclock")
                                        << "JP7 2-3, JP8 2-3, JP9 1-2: not a documented bus clock setting";
    QTest::newRow("JP6 at 2-3") << QStringList{"h2jp6"} << QByteArray("multiplier")
                                << "JP4 1-2, JP5 2-3, JP6 2-3: not a documented multiplier setting";
}

void TestSettingsPanel::undocumentedPositionsAreNamed()
{
    QFETCH(QStringList, pins);
    QFETCH(QByteArray, list);
    QFETCH(QString, reading);
    Fixture f;
    f.openPanel();
    for (const QString &pin : pins)
        f.clickPin(pin.toLatin1());
    // The reading sits in a label named after the list plus Pins, such as voltagePins.
    QCOMPARE(f.reading(list + "Pins"), reading);
    // An undocumented position leaves the list with no current entry, and the list's accessible
    // description carries the same words.
    QCOMPARE(f.list(list)->currentIndex(), -1);
    QCOMPARE(f.list(list)->accessibleDescription(), reading);
    QCOMPARE(f.list("CBOCPU")->currentIndex(), -1);
    QCOMPARE(f.reading("CBOCPUShown"), QStringLiteral("no listed CPU"));
    // Only the bus clock and multiplier rows leave the CPU clock undocumented; the voltage row
    // keeps both of those at their defaults.
    if (list != "voltage")
        QCOMPARE(f.reading("cpuClock"), QStringLiteral("not documented for these jumpers"));
}

void TestSettingsPanel::closingLeavesTheBoardAsItIs()
{
    Fixture f;
    SettingsPanel *panel = f.openPanel();
    f.choose("busclock", "95 MHz");
    // d1jp3 closes D alongside the default closed B, giving an undocumented voltage.
    f.clickPin("d1jp3");
    const auto fills = f.fills();
    const QString cpuShown = f.list("CBOCPU")->currentText();
    // Escape on a panel list hides the panel but not the window.
    QTest::keyClick(f.list("busclock"), Qt::Key_Escape);
    QVERIFY(!panel->isVisible());
    QVERIFY(f.window.isVisible());
    // Closing writes no pin and moves no list.
    QVERIFY(f.fills() == fills);
    QCOMPARE(f.list("CBOCPU")->currentText(), cpuShown);
    f.window.writes.clear();
    f.clickPin("d1jp3"); // closed, the panel no longer moves caps
    QVERIFY(f.window.writes.isEmpty());
    f.window.openSettingsPanel(); // and open again, it reads the board as it was left
    QCOMPARE(f.list("busclock")->currentText(), QStringLiteral("95 MHz"));
    // The voltage reading still names the undocumented position the click left.
    QCOMPARE(f.reading("voltagePins"),
             QStringLiteral("JP3 A open, B closed, C open, D closed: not a documented voltage setting"));
    // The close button, found by its object name, hides the panel the same way.
    panel->findChild<QPushButton *>(QStringLiteral("close"))->click();
    QVERIFY(!panel->isVisible());
    QVERIFY(f.fills() == fills);
}

void TestSettingsPanel::withoutThePanelAClickChangesNothing()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    const QImage before = f.window.windowImage();
    const auto fills = f.fills();
    // Every shape on the board is clicked at its centre, JP1 included.
    for (const BoardElement &e : f.window.board().elements()) {
        if (e.kind == ElementKind::Shape)
            f.clickAt(e.bounds.center());
    }
    QVERIFY(f.window.writes.isEmpty());
    QVERIFY(f.fills() == fills);
    // Clicks on the board never create a panel.
    QVERIFY(!f.window.findChild<SettingsPanel *>());
    // Painted afresh for the picture: no repaint is waited for.
    QCOMPARE(f.window.windowImage(), before);
}

void TestSettingsPanel::reachedByKeyAndMenu()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QTest::keyClick(&f.window, Qt::Key_F2);
    auto *panel = f.window.findChild<SettingsPanel *>();
    QVERIFY(panel && panel->isVisible());
    // The panel may become active some time after it is shown, so the check is retried.
    QTRY_VERIFY(panel->isActiveWindow());
    QCOMPARE(panel->font().family(), windowFont().family());
    // Starting where the panel puts focus, the cycle must pass the three lists and the close
    // button and then come back round.
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, (QStringList{"busclock", "multiplier", "voltage", "close", "busclock"}));
    for (const char *name : {"busclock", "multiplier", "voltage"}) {
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(f.list(name));
        QVERIFY(!list->text(QAccessible::Name).isEmpty());
        QVERIFY(!list->relations(QAccessible::Label).isEmpty());
    }
    // The CPU clock label is read through its own accessible interface: its name is the value, and
    // its label relation gives the caption.
    QAccessibleInterface *cpuClock = QAccessible::queryAccessibleInterface(panel->findChild<QLabel *>("cpuClock"));
    QCOMPARE(cpuClock->text(QAccessible::Name), QStringLiteral("300 MHz"));
    QCOMPARE(cpuClock->relations(QAccessible::Label).front().first->text(QAccessible::Name),
             QStringLiteral("CPU clock"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!panel->isVisible());

    // The board's context menu carries the same entry, with its key.
    QString entry;
    // The context menu runs its own event loop, so this zero-timer fires inside it. It records the
    // first entry's text and shortcut, closes the menu and then triggers the entry.
    QTimer::singleShot(0, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *action = menu->actions().front();
        entry = action->text() + u'\t' + action->shortcut().toString();
        menu->close();
        action->trigger();
    });
    auto *board = f.window.findChild<BoardWidget *>();
    // A synthetic mouse context-menu request at (100, 100) of the board, with the matching global
    // position.
    QContextMenuEvent event(QContextMenuEvent::Mouse, {100, 100}, board->mapToGlobal(QPoint(100, 100)));
    QApplication::sendEvent(board, &event);
    QCOMPARE(entry, QStringLiteral("Jumper settings panel\tF2"));
    // The panel object found earlier becomes visible again.
    QVERIFY(panel->isVisible());
}

void TestSettingsPanel::wearsTheWindowsLookAndExplainsTheColours()
{
    Fixture f;
    f.window.openSettingsPanel();
    auto *panel = f.window.findChild<SettingsPanel *>();
    QVERIFY(panel && panel->isVisible());
    // Its ground is the pale green the window shows around the board, not the toolkit's white.
    const QImage image = panel->grab().toImage();
    // Pixel (2, 2) of the panel is compared with pixel (2, 498) of the window's picture, near the
    // window's bottom-left corner.
    QCOMPARE(QColor(image.pixel(2, 2)), QColor(f.window.windowImage().pixel(2, 498)));
    // A newcomer reads there what the board's colours mean, and a screen reader does too.
    auto *legend = panel->findChild<QLabel *>(QStringLiteral("legend"));
    QVERIFY(legend && legend->isVisible());
    QVERIFY(legend->text().contains(QLatin1String("grey pin is covered by a jumper cap")));
    QVERIFY(legend->text().contains(QLatin1String("white one is left open")));
    // No wider than what it holds: its widest line of text, its margins and the caption column.
    int widest = 0;
    for (const QWidget *child : panel->findChildren<QWidget *>())
        widest = std::max(widest, child->geometry().right() + 1);
    // The right margin is the only allowance. A panel any wider fails with both widths in the
    // message.
    QVERIFY2(panel->width() <= widest + panel->layout()->contentsMargins().right(),
             qPrintable(QStringLiteral("%1 > %2").arg(panel->width()).arg(widest)));
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSettingsPanel)
#include "tst_settingspanel.moc"
