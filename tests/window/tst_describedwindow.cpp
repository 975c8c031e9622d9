// The window on a described board, the made-up test card: its lists filled from the description,
// a pick setting the blocks of every kind, the sentence a screen reader hears, the settings
// panel made from the card's meaning, and the card beside the program's own board in one process.
#include "testcard.h"
#include "windowtesting.h"

#include "accessibility/announcer.h"
#include "boarddata/catalogues.h"
#include "export/windowexport.h"
#include "jumpers/jumperwords.h"
#include "jumpers/selectorcatalogue.h"
#include "layout/boardwidget.h"
#include "layout/fonts.h"
#include "window/boardhints.h"
#include "window/settingspanel.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

/// The card's pins in the order pinsOf() names them.
constexpr const char *CardPins[] = {"JP3.1", "JP3.2", "JP3.3", "JP3.4", "JP3.5", "JP3.6", "SW1.1", "SW1.2", "SW1.3",
                                    "SW1.4", "JP2.1", "JP2.2", "JP1.1", "JP1.2", "JP1.3", "P1JP5", "P2JP5", "P3JP5"};

/// The card's pins by block: JP3 (pairs A to C, pin 1 then its partner), SW1, JP2, JP1, JP5.
QString pinsOf(const MainWindow &window)
{
    QString shown;
    for (const char *pin : CardPins)
        shown += window.board().fillColor(pin) == JumperOnColor ? u'#' : u'.';
    return shown;
}

} // namespace

class TestDescribedWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void loadsTheCard();
    void picksSetEveryKindOfBlock();
    void panelSetsAMeaning();
    void focusedListKeepsItsDescription();
    void notesAndWarnings();
    void capMovesAndHints_data();
    void capMovesAndHints();
    void riserPanelTellsANotedSetting();
    void twoBoardsInOneProcess();

private:
    std::unique_ptr<DescribedRows> m_rows;
};

void TestDescribedWindow::initTestCase()
{
    QString problems;
    m_rows = readTestCard(&problems);
    QVERIFY2(m_rows, qPrintable(problems));
    installFontSubstitutes();
}

void TestDescribedWindow::loadsTheCard()
{
    MainWindow window(m_rows->rows());
    window.load();
    QCOMPARE(window.windowTitle(), QStringLiteral("Tinker TB-1 test card"));
    QCOMPARE(window.size(), QSize(320, 200));
    QComboBox *cpu = listOf(window, "CBOCPU");
    QCOMPARE(cpu->count(), 3);
    QCOMPARE(cpu->currentText(), QStringLiteral("Tinker T-133 (3.3 V)")); // default = 1
    QCOMPARE(listOf(window, "CBOCMOS")->currentText(), QStringLiteral("Keep"));
    // T-133: JP3 A and C closed, the first switch on; JP2 open; JP1 and JP5 set by no list.
    QCOMPARE(pinsOf(window), QStringLiteral("##..###..........."));
    QCOMPARE(window.findChild<BoardWidget *>()->accessibleDescription(),
             QStringLiteral("JP3 A closed B open C closed, SW1 1 on 2 off 3 off 4 off, JP2 open, JP1 not set, "
                            "JP5 not set"));
}

void TestDescribedWindow::picksSetEveryKindOfBlock()
{
    MainWindow window(m_rows->rows());
    window.load();
    window.show();
    pick(window, "CBOCPU", 2);
    pick(window, "CBOCMOS", 1);
    QCOMPARE(pinsOf(window), QStringLiteral("..##...#.###......"));
    // What changed is told by the window's status line.
    const QStringList said = window.findChild<Announcer *>()->sentences();
    QVERIFY2(!said.isEmpty() && said.last().contains(QStringLiteral("JP2 closed")), qPrintable(said.join(u'|')));
}

void TestDescribedWindow::panelSetsAMeaning()
{
    MainWindow window(m_rows->rows());
    window.load();
    window.show();
    window.openSettingsPanel();
    auto *panel = window.findChild<SettingsPanel *>();
    QVERIFY(panel && panel->isVisible());
    auto *bus = panel->findChild<QComboBox *>(QStringLiteral("busclock"));
    QCOMPARE(bus->currentIndex(), -1); // JP1 and JP5 show no value yet
    QStringList values;
    for (int i = 0; i < bus->count(); ++i)
        values << bus->itemText(i);
    QCOMPARE(values, (QStringList{"50 MHz", "60 MHz", "66 MHz"}));
    bus->setCurrentIndex(1);
    emit bus->activated(1); // 60 MHz: JP1 2-3, JP5 1-2
    QCOMPARE(pinsOf(window).right(6), QStringLiteral(".####."));
    QCOMPARE(bus->currentText(), QStringLiteral("60 MHz"));
    QStringList texts;
    for (const QLabel *label : panel->findChildren<QLabel *>())
        texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("JP1 2-3, JP5 1-2")), qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(QStringLiteral("60 MHz")), qPrintable(texts.join(u'|'))); // the memory clock
    QCOMPARE(window.findChild<Announcer *>()->sentences().last(),
             QStringLiteral("60 MHz. JP1 2-3, JP5 1-2. Memory clock: 60 MHz"));
    // The lists' entries do not change: they set other blocks.
    QCOMPARE(listOf(window, "CBOCPU")->currentIndex(), 1);
}

void TestDescribedWindow::focusedListKeepsItsDescription()
{
    // A screen reader fails to speak a description changed under the focused list: the list
    // takes its new one when it next gets the focus.
    MainWindow window(m_rows->rows());
    window.load();
    window.show();
    window.openSettingsPanel();
    auto *panel = window.findChild<SettingsPanel *>();
    auto *bus = panel->findChild<QComboBox *>(QStringLiteral("busclock"));
    QVERIFY(QTest::qWaitForWindowActive(panel));
    bus->setFocus();
    QTRY_VERIFY(bus->hasFocus());
    QCOMPARE(bus->accessibleDescription(), QStringLiteral("JP1 not set, JP5 not set"));
    bus->setCurrentIndex(1);
    emit bus->activated(1);
    QCOMPARE(bus->accessibleDescription(), QStringLiteral("JP1 not set, JP5 not set"));
    panel->findChild<QPushButton *>()->setFocus();
    QTRY_VERIFY(!bus->hasFocus());
    bus->setFocus();
    QTRY_COMPARE(bus->accessibleDescription(), QStringLiteral("JP1 2-3, JP5 1-2"));
}

void TestDescribedWindow::notesAndWarnings()
{
    MainWindow window(m_rows->rows());
    window.load();
    // A block's note and warning, with its position, where the pointer rests on its pins.
    const BoardHint jp2 = boardHintAt(window.board(), QPoint(102, 42));
    QCOMPARE(jp2.text,
             QStringLiteral("JP2 is open. A grey pin is covered by a jumper cap; a white pin is left open.\n"
                            "Close it for a few seconds with the power off, then open it again.\n"
                            "Warning: Never leave it closed: the settings are lost at every start."));
    QCOMPARE(jp2.box, QRect(100, 40, 14, 6));
    QCOMPARE(boardHintAt(window.board(), QPoint(140, 40)).text.section(u'\n', 1),
             QStringLiteral("Pin 1 is the pair nearest the yellow 1."));
    // A caption's warning after its tip.
    QCOMPARE(QString::fromUtf8(window.board().find("CapSW1")->label->toolTip),
             QStringLiteral("Processor voltage switches\nWarning: A switch set on for a processor that wants it off "
                            "overheats the processor."));
    QCOMPARE(boardHintAt(window.board(), QPoint(5, 5)).text, QString());

    // By keyboard and to a screen reader: after the captions, a stop for each block with notes,
    // its notes a line each; the focus a reader follows is on it.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *board = window.findChild<BoardWidget *>();
    board->takeFocus(nullptr);
    QTest::keyClick(board, Qt::Key_End);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(board);
    QCOMPARE(a->childCount(), int(board->captions().size()) + 2);
    const QAccessibleInterface *last = a->focusChild();
    QVERIFY(last);
    QCOMPARE(last->text(QAccessible::Name), QStringLiteral("JP3 block"));
    QCOMPARE(last->text(QAccessible::Description), QStringLiteral("Pin 1 is the pair nearest the yellow 1."));
    QTest::keyClick(board, Qt::Key_Left);
    QCOMPARE(a->focusChild()->text(QAccessible::Name), QStringLiteral("JP2 block"));
    QCOMPARE(a->focusChild()->text(QAccessible::Description),
             QStringLiteral("Close it for a few seconds with the power off, then open it again.\n"
                            "Warning: Never leave it closed: the settings are lost at every start."));
    QCOMPARE(a->focusChild()->rect().size(), QSize(14, 6));
    QTest::keyClick(board, Qt::Key_Right);
    QTest::keyClick(board, Qt::Key_Right); // round to the first caption
    QCOMPARE(board->currentCaption(), 0);
}

void TestDescribedWindow::capMovesAndHints_data()
{
    QTest::addColumn<QByteArray>("pin");    // clicked at its middle, with the settings panel open
    QTest::addColumn<QStringList>("hint");  // each in the hint before the click
    QTest::addColumn<QString>("pinsAfter"); // pinsOf() after the click
    const QString caps = QStringLiteral("A grey pin is covered by a jumper cap; a white pin is left open.");
    // At start: JP3 A and C closed, SW1 1 on, JP2 open, JP1 and JP5 set by no list and not set.
    QTest::newRow("JP1, drawn from at, not set: to 1-2")
        << QByteArray("JP1.2") << QStringList{"JP1 is not set.", caps, "Pin 1 is the top one"}
        << QStringLiteral("##..###.....##....");
    QTest::newRow("JP5, drawn by the picture's shapes, not set: to 1-2")
        << QByteArray("P3JP5") << QStringList{"JP5 is not set."} << QStringLiteral("##..###........##.");
    QTest::newRow("JP2, two pins, open: closed")
        << QByteArray("JP2.1") << QStringList{"JP2 is open.", caps, "Warning: Never leave it closed"}
        << QStringLiteral("##..###...##......");
    QTest::newRow("JP3 pair B, open: closed")
        << QByteArray("JP3.4") << QStringList{"JP3 position B is open.", "Positions A to C run from the top"}
        << QStringLiteral("#######...........");
    QTest::newRow("JP3 pair A, closed: open")
        << QByteArray("JP3.1") << QStringList{"JP3 position A is closed."} << QStringLiteral("....###...........");
    QTest::newRow("SW1 switch 2, off: on")
        << QByteArray("SW1.2")
        << QStringList{"SW1 switch 2 is off.", "A grey switch is on; a white switch is off.",
                       "Switches 1 to 4 run from the left"}
        << QStringLiteral("##..####..........");
    QTest::newRow("SW1 switch 1, on: off")
        << QByteArray("SW1.1") << QStringList{"SW1 switch 1 is on."} << QStringLiteral("##..##............");
}

void TestDescribedWindow::capMovesAndHints()
{
    QFETCH(QByteArray, pin);
    QFETCH(QStringList, hint);
    QFETCH(QString, pinsAfter);
    MainWindow window(m_rows->rows());
    window.load();
    window.show();
    const QPoint at = window.board().find(pin.constData())->bounds.center();
    const BoardHint shown = boardHintAt(window.board(), at);
    for (const QString &words : hint)
        QVERIFY2(shown.text.contains(words), qPrintable(shown.text));
    QVERIFY(shown.box.contains(window.board().find(pin.constData())->bounds));
    // Without the panel a click moves nothing; with it, the cap of the block, pair or switch.
    QTest::mouseClick(window.findChild<BoardWidget *>(), Qt::LeftButton, {}, at);
    QCOMPARE(pinsOf(window), QStringLiteral("##..###..........."));
    window.openSettingsPanel();
    QTest::mouseClick(window.findChild<BoardWidget *>(), Qt::LeftButton, {}, at);
    QCOMPARE(pinsOf(window), pinsAfter);
}

void TestDescribedWindow::riserPanelTellsANotedSetting()
{
    // A warning on one setting stands under its list, in the list's description for a screen
    // reader, and in what the choice is told by.
    const BoardReading reading = readBoardDescription(QStringLiteral(TEST_BOARDS "/riserboard.toml"));
    QVERIFY2(reading.sound(), qPrintable(problemLines(reading).join(u'\n')));
    const DescribedRows riser(reading.description);
    MainWindow window(riser.rows());
    window.load();
    window.openSettingsPanel();
    auto *panel = window.findChild<SettingsPanel *>();
    QVERIFY(panel);
    auto *multiplier = panel->findChild<QComboBox *>(QStringLiteral("multiplier"));
    multiplier->setCurrentIndex(1);
    emit multiplier->activated(1);
    const QString warning = QStringLiteral("Warning: Only with the heat sink and fan the manual lists.");
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("multiplierPins"))->text(),
             QStringLiteral("JP3 2-3\n") + warning);
    QCOMPARE(window.findChild<Announcer *>()->sentences().last(),
             QStringLiteral("3x. Warning: Only with the heat sink and fan the manual lists. JP3 2-3. Core clock: 150 "
                            "MHz. Processor: no listed processor"));
    // A jumper no list sets, in jumper colours at its normal position: told by the pointer and in
    // the sentence a screen reader hears, its note with it.
    const BoardHint jp6 = boardHintAt(window.board(), QPoint(186, 88));
    QVERIFY2(jp6.text.startsWith(QStringLiteral("JP6 is set to 1-2")), qPrintable(jp6.text));
    QVERIFY(
        jp6.text.endsWith(QStringLiteral("Move it to 2-3 for ten seconds with the power off to clear the settings.")));
    QVERIFY(
        jumperPositionsText(riser.rows(), pinColorsOf(window.board())).endsWith(QStringLiteral(", JP6 1-2, JP9 open")));
    // Contact pads are shorted, not capped.
    const BoardHint jp9 = boardHintAt(window.board(), QPoint(212, 88));
    QCOMPARE(jp9.text,
             QStringLiteral("JP9 is open. Grey pads are shorted together; white pads are open.\n"
                            "Warning: Short them only to clear a forgotten password."));
    // A processor the board does not support: picked, it sets nothing and says why.
    const QString before = jumperPositionsText(riser.rows(), pinColorsOf(window.board()));
    QComboBox *cpu = listOf(window, "CBOCPU");
    cpu->setCurrentIndex(3);
    emit cpu->activated(3);
    QCOMPARE(jumperPositionsText(riser.rows(), pinColorsOf(window.board())), before);
    QCOMPARE(window.findChild<Announcer *>()->sentences().last(),
             QStringLiteral("Marlin 150 (2.5 V). Not supported on this board: The riser cannot give 2.5 V."));
    // Reserved: shown where the pins give it, never offered.
    auto *bus = panel->findChild<QComboBox *>(QStringLiteral("busclock"));
    QCOMPARE(bus->itemText(2), QStringLiteral("Reserved"));
    QVERIFY(!(bus->model()->flags(bus->model()->index(2, 0)) & Qt::ItemIsEnabled));
}

void TestDescribedWindow::twoBoardsInOneProcess()
{
    // Each window is handed its board: a pick on the card leaves the program's own board as it
    // starts, and each export draws the board it is given.
    MainWindow card(m_rows->rows());
    MainWindow own(builtinBoardRows());
    card.load();
    own.load();
    pick(card, "CBOCPU", 2);
    QCOMPARE(pinsOf(card), QStringLiteral("..##...#.#........"));
    QCOMPARE(own.findChild<BoardWidget *>()->accessibleDescription(),
             QStringLiteral("JP7 1-2, JP8 1-2, JP9 1-2, JP4 1-2, JP5 2-3, JP6 1-2, JP3 A open B closed C open D open, "
                            "JP11 1-2, JP10 2-3"));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    ExportRequest ownExport, cardExport;
    ownExport.path = QFile::encodeName(folder.filePath(QStringLiteral("own.png")));
    cardExport.path = QFile::encodeName(folder.filePath(QStringLiteral("card.png")));
    cardExport.listPicks.emplace_back(findSelector(m_rows->rows(), "CBOCPU"), 2);
    QCOMPARE(exportWindowImage(builtinBoardRows(), ownExport), QString());
    QCOMPARE(exportWindowImage(m_rows->rows(), cardExport), QString());
    QCOMPARE(QImage(QFile::decodeName(ownExport.path)).convertToFormat(QImage::Format_RGB32),
             QImage(QStringLiteral(REFERENCE_DIR "/default-window.png")).convertToFormat(QImage::Format_RGB32));
    const QImage cardImage(QFile::decodeName(cardExport.path));
    QCOMPARE(cardImage.size(), QSize(320, 200));
    QString drawn;
    for (const char *pin : CardPins) {
        const QRgb rgb = cardImage.pixel(card.board().find(pin)->bounds.center());
        drawn += rgb == qRgb(0x80, 0x80, 0x80) ? u'#' : rgb == qRgb(0xFF, 0xFF, 0xFF) ? u'.' : u'?';
    }
    QCOMPARE(drawn, pinsOf(card));
}

QTEST_MAIN(TestDescribedWindow)
#include "tst_describedwindow.moc"
