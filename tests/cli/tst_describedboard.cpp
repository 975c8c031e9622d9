// The made-up test card through every feature a described board has, as a user runs the program:
// --list in each format, PNG, PDF and HTML exports with its own options, --identify, the window's
// first frame, and what the program says of a broken description or of what this board does not
// offer. And the built-in board's own description, given back with --board, giving its outputs.
#include "velmorprocess.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Path of the made-up test card's description; TEST_BOARDS must be a string literal, since it is
// joined to the file name by literal concatenation. Its picture, testboard.png, lies in the same
// directory.
const QString Card = QStringLiteral(TEST_BOARDS "/testboard.toml");
/// The second made-up board: format 2, drawn without a picture, its report in an order of its own.
const QString Riser = QStringLiteral(TEST_BOARDS "/riserboard.toml");

// Runs the program on the test card: "--board Card" always comes before the given arguments, and
// prepare, empty by default, is handed on to velmor to adjust the process before it starts.
Run onCard(const QStringList &arguments, const std::function<void(QProcess &)> &prepare = {})
{
    return velmor(QStringList{QStringLiteral("--board"), Card} + arguments, prepare);
}

/// Grey or white at the middle of a pin whose top-left corner is at (x, y); the pins are 6 pixels.
QString pinAt(const QImage &image, int x, int y)
{
    // Samples the pin's middle, 3 pixels in from its top-left corner, so edges and outlines are
    // missed. Only exact grey or exact white get a name.
    const QRgb c = image.pixel(x + 3, y + 3);
    if (c == qRgb(0x80, 0x80, 0x80))
        return QStringLiteral("grey");
    if (c == qRgb(0xFF, 0xFF, 0xFF))
        return QStringLiteral("white");
    // Any other colour comes back as "#rrggbb", so a failed comparison shows the colour actually
    // drawn. The mask drops alpha; qRgb(0x12, 0x34, 0x56) gives "#123456".
    return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

/// The test card's drawn blocks as a picture shows them: JP3 pairs A to C (pin 1, its partner),
/// SW1 switches 1 to 4, JP2, JP1 pins 1 to 3.
QStringList blocksIn(const QImage &image)
{
    // Always 15 entries, in the order the tests' expected word lists follow: 6 for JP3, 4 for SW1,
    // 2 for JP2 and 3 for JP1.
    QStringList pins;
    // Pair A is at y 38, B at 45 and C at 52; pin 1 is at x 138 and its partner 7 pixels to the
    // right at 145.
    for (int pair = 0; pair < 3; ++pair)
        pins << pinAt(image, 138, 38 + 7 * pair) << pinAt(image, 145, 38 + 7 * pair);
    // The four SW1 switches are 9 pixels apart on one row: x 198, 207, 216 and 225.
    for (int sw = 0; sw < 4; ++sw)
        pins << pinAt(image, 198 + 9 * sw, 40);
    // JP2's two pins, side by side at x 100 and 108.
    pins << pinAt(image, 100, 40) << pinAt(image, 108, 40);
    // JP1's three pins run downward, 7 pixels apart, from y 38.
    for (int pin = 0; pin < 3; ++pin)
        pins << pinAt(image, 60, 38 + 7 * pin);
    return pins;
}

// Splits on single spaces only; a doubled space would give an empty entry, which would never match
// a pin colour.
QStringList words(const char *text)
{
    // Latin-1 is enough for these plain ASCII lists of colour names.
    return QString::fromLatin1(text).split(u' ');
}

} // namespace

// Each X_data slot fills the rows that QtTest runs X once for; every test starts the program as
// its own process through velmor or onCard.
class TestDescribedBoard : public QObject
{
    Q_OBJECT
private slots:
    void listsTheCard_data();
    void listsTheCard();
    void exportsTheCard_data();
    void exportsTheCard();
    void exportsAPdfPage();
    void exportsAGuidePage();
    void pageOfManyChoices_data();
    void pageOfManyChoices();
    void printedBoardGivesTheSameOutputs_data();
    void printedBoardGivesTheSameOutputs();
    void riserStartsAsItsDescriptionSays_data();
    void riserStartsAsItsDescriptionSays();
    void startsOnAnEntryTheBoardDoesNotSupport();
    void identifiesTheCard_data();
    void identifiesTheCard();
    void opensTheWindow();
    void helpNamesTheCardsOptions();
    void refuses_data();
    void refuses();
};

// Each row names only lines that must appear, whole and in this order; other lines may come
// between them. The text format quotes entry names and pads columns, so the spaces must match
// exactly.
void TestDescribedBoard::listsTheCard_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("lines"); // lines the table holds, in this order
    QTest::newRow("text") << "text"
                          << QStringList{
                                 "Processor",
                                 "Pos  Processor               JP3 A   JP3 B   JP3 C   SW1 1  SW1 2  SW1 3  SW1 4",
                                 "  1  \"Tinker T-133 (3.3 V)\"  closed  open    closed  on     off    off    off",
                                 "  2  \"Tinker T-166 (2.9 V)\"  open    closed  open    off    on     off    on",
                                 "Settings memory",
                                 "  1  \"Clear\"          closed",
                                 "Bus clock",
                                 "   66 MHz  1-2  2-3"};
    // Markdown rows are table rows with pipes, and position 0, T-100, sets A closed, B and C open,
    // and the first switch on.
    QTest::newRow("markdown") << "markdown"
                              << QStringList{
                                     "## Processor",
                                     "| 0 | \"Tinker T-100 (3.3 V)\" | closed | open | open | on | off | off | off |",
                                     "## Bus clock", "| 50 MHz | 1-2 | 1-2 |"};
    // CSV lines end in "\r" because the output is split on '\n' and the format ends its lines with
    // CRLF. Its header gives JP2, JP1 and JP5 columns too; the bus clock row leaves the position
    // empty and fills only JP1 and JP5.
    QTest::newRow("csv") << "csv"
                         << QStringList{"list,position,entry,JP3 A,JP3 B,JP3 C,SW1 1,SW1 2,SW1 3,SW1 4,JP2,JP1,JP5\r",
                                        "Settings memory,0,Keep,,,,,,,,open,,\r",
                                        "Bus clock,,60 MHz,,,,,,,,,2-3,1-2\r"};
}

void TestDescribedBoard::listsTheCard()
{
    QFETCH(QString, format);
    QFETCH(QStringList, lines);
    // Lists the card in the row's format.
    const Run run = onCard({QStringLiteral("--list"), QStringLiteral("--format"), format});
    QCOMPARE(run.status, 0);
    // A status of 0 is not enough; any text on stderr fails the row.
    QCOMPARE(run.err, QString());
    const QStringList out = run.out.split(u'\n');
    // Searching from the line after the last match checks order: lines a, b need b after a, and a
    // line expected twice must appear twice.
    qsizetype from = 0;
    for (const QString &line : lines) {
        const qsizetype at = out.indexOf(line, from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing, or out of order: %1\n%2").arg(line, run.out)));
        from = at + 1;
    }
}

// pins follows blocksIn's order; in these rows grey is a closed pin or a switch that is on, and
// white is an open pin or a switch that is off.
void TestDescribedBoard::exportsTheCard_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("pins");
    // The default processor (T-133: A+C, first switch on), the memory kept, JP1 set by no list.
    QTest::newRow("defaults")
        << QStringList()
        << words("grey grey white white grey grey grey white white white white white white white white");
    // Option words in any case are taken: CLEAR here, clear below. T-166 closes JP3 B and turns
    // switches 2 and 4 on.
    QTest::newRow("its own list options")
        << QStringList{"--cpu", "t166", "--cmos", "CLEAR"}
        << words("white white grey grey white white white grey white grey grey grey white white white");
    // A number picks the list entry at that position: 0 is T-100, which sets only A closed.
    QTest::newRow("by list position") << QStringList{
        "--cpu",
        "0"} << words("grey grey white white white white grey white white white white white white white white");
    // 60 MHz is JP1 2-3 with JP5 1-2.
    QTest::newRow("a meaning's value") << QStringList{
        "--bus", "60"} << words("grey grey white white grey grey grey white white white white white white grey grey");
    // JP2's two pins turn grey with clear, as the settings memory's "Clear" entry sets JP2 closed.
    QTest::newRow("a meaning's value with its unit, and a list's entry")
        << QStringList{"--bus", "60mhz", "--cmos", "clear"}
        << words("grey grey white white grey grey grey white white white grey grey white grey grey");
}

void TestDescribedBoard::exportsTheCard()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, pins);
    // The directory and the exported file are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("card.png"));
    const Run run = onCard(QStringList{QStringLiteral("--export"), png} + options);
    // stderr is compared before status, so a failed run prints its message in the comparison.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    // The file is read back as written; a missing or unreadable file gives a null image and fails
    // the size check.
    const QImage image(png);
    // The export has the card's own size, 320 by 200.
    QCOMPARE(image.size(), QSize(320, 200));
    QCOMPARE(blocksIn(image), pins);
    // The picture lies under everything: the card's green shows between the blocks.
    QCOMPARE(image.pixel(40, 120), QImage(QStringLiteral(TEST_BOARDS "/testboard.png")).pixel(40, 120));
}

// A PDF is checked only by its leading "%PDF-" header; the page's content is not read, only that
// the --cmos option is taken with a PDF export.
void TestDescribedBoard::exportsAPdfPage()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("card.pdf"));
    const Run run = onCard({QStringLiteral("--export"), pdf, QStringLiteral("--cmos"), QStringLiteral("clear")});
    QCOMPARE(run.status, 0);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // readAll on an empty file gives an empty array, which fails too.
    QVERIFY(file.readAll().startsWith("%PDF-"));
}

// The page is checked for fixed pieces of its text; each failing piece is named in the message.
void TestDescribedBoard::exportsAGuidePage()
{
    // The page opens on the choice the options make: its lists and the bus clock part, open as
    // the bus clock was given, with the reading it gives.
    QTemporaryDir dir;
    const QString html = dir.filePath(QStringLiteral("card.html"));
    // With these options, "Clear" is entry 1 of the settings memory, and 66 MHz is the third of
    // 50, 60 and 66, so its option value is 2.
    const Run run = onCard({QStringLiteral("--export"), html, QStringLiteral("--cmos"), QStringLiteral("clear"),
                            QStringLiteral("--bus"), QStringLiteral("66")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QFile file(html);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    for (const char *part :
         {"<title>Tinker TB-1 test card jumper settings</title>",
          // Its captions with a tip are black and white: not red, as the built-in board's are.
          "<p>Choose the processor and the settings memory, or set the bus clock below the board. Hover over or "
          "tap a caption that explains a part to read what it is",
          "<option value=\"1\" selected>Clear</option>", "<option value=\"2\" selected>66 MHz</option>",
          "<span class=\"pins\" id=\"bus-pins\">JP1 1-2, JP5 2-3</span>",
          "<dt>Memory clock</dt>\n<dd id=\"reading-1\">66 MHz</dd>", "<summary>Set by bus clock</summary>",
          "\"byMeanings\":true", "<li>SW1's switches 1 to 4 stand left to right.</li>"})
        QVERIFY2(page.contains(QLatin1String(part)), part);
}

// err is the expected end of stderr; an empty one means the export must succeed.
void TestDescribedBoard::pageOfManyChoices_data()
{
    QTest::addColumn<bool>("ownBlocks");
    QTest::addColumn<QString>("err");
    // Lists of their own blocks cannot change what another shows: each entry is recorded alone.
    QTest::newRow("lists of their own blocks") << true << QString();
    // Lists that share JP2 might: every choice would be recorded, and there are too many. The check
    // refuses such a description, as every command that reads it, the page's among them.
    QTest::newRow("lists that share a block")
        << false
        << "many.toml:1:1: the lists, some of which set the same blocks, give more than 20000 choices together; the "
           "guide page records every one, so it is made for fewer\n";
}

// The card's two lists give 3 × 2 = 6 choices; four more of 20 entries each multiply that by
// 160000, which gives 960000, far past the limit of 20000 in the refusal.
void TestDescribedBoard::pageOfManyChoices()
{
    // The card with four more lists of 20 entries: 960000 choices together. The page is made at
    // once, or refused at once in one line with nothing written.
    QFETCH(bool, ownBlocks);
    QFETCH(QString, err);
    QTemporaryDir dir;
    // The card's description is copied as text, and the extra blocks and lists are added to its
    // end.
    QFile card(Card);
    QVERIFY(card.open(QIODevice::ReadOnly));
    QByteArray text = card.readAll();
    for (int list = 0; list < 4; ++list) {
        // With their own blocks, each list gets JX0 to JX3; otherwise all four set JP2, which the
        // settings memory list also sets.
        const QByteArray block = ownBlocks ? "JX" + QByteArray::number(list) : QByteArray("JP2");
        // Each JX block is a two-pin block placed 30 pixels further right than the last, all at y
        // 120.
        if (ownBlocks)
            text += "\n[[block]]\nname = \"" + block + "\"\nkind = \"two-pin\"\nat = ["
                + QByteArray::number(10 + 30 * list) + ", 120]\ndirection = \"right\"\npitch = 8\n";
        // List n gets the option name extra0 to extra3, a box 20 pixels lower than the last, and
        // tab 2 + n, so they follow the card's own lists.
        text += "\n[[list]]\nname = \"EXTRA" + QByteArray::number(list) + "\"\nlabel = \"Extra\"\nbox = [250, "
            + QByteArray::number(10 + 20 * list) + ", 60, 18]\ntab = " + QByteArray::number(2 + list)
            + "\noption = \"extra" + QByteArray::number(list) + "\"\nblocks = [\"" + block + "\"]\n";
        // Even entries set the block open and odd ones closed: entry 0 open, entry 1 closed, and
        // so on up to 19.
        for (int entry = 0; entry < 20; ++entry)
            text += "\n  [[list.entry]]\n  text = \"Entry\"\n  sets = { " + block + " = \""
                + (entry % 2 ? "closed" : "open") + "\" }\n";
    }
    const QString board = dir.filePath(QStringLiteral("many.toml"));
    QFile many(board);
    // The whole text must be written; a short write fails here before the program is ever run.
    QVERIFY(many.open(QIODevice::WriteOnly) && many.write(text) == text.size());
    many.close();
    // The rewritten description lies in another directory, so the card's picture is copied beside
    // it as it lies beside the original.
    QVERIFY(QFile::copy(QStringLiteral(TEST_BOARDS "/testboard.png"), dir.filePath(QStringLiteral("testboard.png"))));
    const QString html = dir.filePath(QStringLiteral("many.html"));
    // --extra3 1 picks entry 1 of the last added list, by the option name its list was given.
    const Run run = velmor({QStringLiteral("--board"), board, QStringLiteral("--export"), html,
                            QStringLiteral("--extra3"), QStringLiteral("1")});
    // stderr starts with the description's directory, so only its end is compared. With no
    // expected error, endsWith is always true, and the newline count of 0 does the check; a
    // refusal must be exactly one line.
    QVERIFY2(run.err.endsWith(err) && run.err.count(u'\n') == (err.isEmpty() ? 0 : 1), qPrintable(run.err));
    // 2 is the refusal status, as in refuses below.
    QCOMPARE(run.status, err.isEmpty() ? 0 : 2);
    // A refused page is never written, not even in part.
    QCOMPARE(QFile::exists(html), err.isEmpty());
    if (!err.isEmpty())
        return;
    QFile page(html);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(page.readAll());
    // Each extra list sets its own block's two pins, entry by entry, from the page's first view.
    const QRegularExpression data(QStringLiteral("id=\"guide-data\">(.*?)</script>"));
    // An empty or failed capture gives an empty document, and the size check then fails.
    const QJsonArray lists = QJsonDocument::fromJson(data.match(written).captured(1).toUtf8())[u"lists"].toArray();
    // The card's two lists come first, then the four extras, so the last, extra3, is at index 5.
    QCOMPARE(lists.size(), 6);
    const QJsonObject extra = lists[5].toObject();
    QCOMPARE(extra[u"key"].toString(), QStringLiteral("extra3"));
    // The page opens on the entry the --extra3 option chose.
    QCOMPARE(extra[u"default"].toInt(), 1);
    QCOMPARE(extra[u"pins"].toArray().size(), 2);
    QCOMPARE(extra[u"entries"].toArray().size(), 20);
    // Entry 0 sets the block open, so both pins are white; entry 1 closes it, so both are grey and
    // its one part reads "JX3 closed".
    QCOMPARE(extra[u"entries"][0][u"fills"].toArray(), QJsonArray({"ffffff", "ffffff"}));
    QCOMPARE(extra[u"entries"][1][u"fills"].toArray(), QJsonArray({"808080", "808080"}));
    QCOMPARE(extra[u"entries"][1][u"parts"].toArray(), QJsonArray({"JX3 closed"}));
}

// Each row is run once on the built-in board and once on its printed description; OUT is replaced
// in each run by a file of its own.
void TestDescribedBoard::printedBoardGivesTheSameOutputs_data()
{
    QTest::addColumn<QStringList>("arguments"); // OUT stands for the file written
    QTest::newRow("PNG") << QStringList{"--export", "OUT.png", "--cpu", "5", "--power", "atx"};
    QTest::newRow("PNG by settings") << QStringList{"--export",     "OUT.png", "--bus",     "66",
                                                    "--multiplier", "4.5",     "--voltage", "2.2"};
    QTest::newRow("guide page") << QStringList{"--export", "OUT.html", "--sdram", "non-pc100"};
    QTest::newRow("list") << QStringList{"--list", "--format", "csv"};
    // A setting for every one of the built-in board's blocks, passed as one argument.
    QTest::newRow("identify") << QStringList{"--identify", "JP7=1-2 JP8=2-3 JP9=2-3 JP4=1-2 JP5=2-3 JP6=1-2 JP3=B"};
}

void TestDescribedBoard::printedBoardGivesTheSameOutputs()
{
    // The built-in board's description, written out and given back with --board, is the same
    // board: every output byte for byte.
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    // The description is taken from stdout; the write below fails if it is empty.
    const Run printed = velmor({QStringLiteral("--print-board")});
    QCOMPARE(printed.status, 0);
    const QString board = dir.filePath(QStringLiteral("board.toml"));
    QFile file(board);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(printed.out.toUtf8()) > 0);
    file.close();
    QByteArray outputs[2];
    // Run 0 uses the built-in board with no --board; run 1 puts "--board board.toml" in front.
    for (int described = 0; described < 2; ++described) {
        QStringList args = arguments;
        // out0 and out1 keep the two runs' files apart, so one run can never read the other's
        // output.
        const QString out = dir.filePath(QStringLiteral("out%1").arg(described));
        // The path goes into place by plain replacement, so "OUT.png" becomes "…/out0.png".
        args.replaceInStrings(QStringLiteral("OUT"), out);
        if (described)
            args = QStringList{QStringLiteral("--board"), board} + args;
        const Run run = velmor(args);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // stdout is what list and identify give; for an export it is replaced below by the written
        // file's bytes.
        outputs[described] = run.out.toUtf8();
        for (const QString &arg : args) {
            // Only the argument that names the written file starts with out; the option words
            // never do.
            if (!arg.startsWith(out))
                continue;
            QFile written(arg);
            QVERIFY(written.open(QIODevice::ReadOnly));
            outputs[described] = written.readAll();
        }
    }
    // Two empty outputs would be equal too, so the first must hold something.
    QVERIFY(!outputs[0].isEmpty());
    QVERIFY(outputs[0] == outputs[1]);
}

// Eight pins, in the order the test reads them.
void TestDescribedBoard::riserStartsAsItsDescriptionSays_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("pins"); // JP6 pins 1-3, JP7 pins 1-3, JP8 pins 1-2
    // JP6 in its normal 1-2, the AGP voltage at its default 3.3 V (2-3), the sound at its default,
    // Enabled (open): blocks no list sets.
    QTest::newRow("at start") << QStringList() << words("grey grey white white grey grey white white");
    // 1.5 V moves JP7 to 1-2, and DISABLED, in any case, closes JP8.
    QTest::newRow("a number and a setting without one")
        << QStringList{"--agp", "1.5", "--sound", "DISABLED"} << words("grey grey white grey grey white grey grey");
}

void TestDescribedBoard::riserStartsAsItsDescriptionSays()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, pins);
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("riser.png"));
    const Run run = velmor(QStringList{QStringLiteral("--board"), Riser, QStringLiteral("--export"), png} + options);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    const QImage image(png);
    QStringList shown;
    // JP6 starts at x 184, JP7 at 24 and JP8 at 70, pins 8 pixels apart on one row; the x of 70 is
    // what picks JP8's two pins over three.
    for (const QPoint first : {QPoint(184, 86), QPoint(24, 86), QPoint(70, 86)}) {
        for (int pin = 0; pin < (first.x() == 70 ? 2 : 3); ++pin)
            shown << pinAt(image, first.x() + 8 * pin, first.y());
    }
    QCOMPARE(shown, pins);
}

void TestDescribedBoard::startsOnAnEntryTheBoardDoesNotSupport()
{
    // The riser with the processor it does not support as its list's default: the list sets
    // nothing at start, and every command takes it, as the check calls it sound.
    QTemporaryDir dir;
    QFile riser(Riser);
    QVERIFY(riser.open(QIODevice::ReadOnly));
    // Adds "default = 3" after the riser's processor noun line; the change depends on that exact
    // line being in riserboard.toml. Entry 3 is Marlin 150 (2.5 V), which refuses shows the board
    // does not support.
    const QByteArray text = riser.readAll().replace("noun = \"processor\"\n", "noun = \"processor\"\ndefault = 3\n");
    const QString board = dir.filePath(QStringLiteral("riser.toml"));
    QFile file(board);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    file.close();
    // The checker takes the description before any export is tried.
    QCOMPARE(velmor({QStringLiteral("--check-board"), board}).status, 0);
    // Each format must export with nothing on stderr.
    for (const char *out : {"riser.png", "riser.pdf", "riser.html"}) {
        const Run run = velmor(
            {QStringLiteral("--board"), board, QStringLiteral("--export"), dir.filePath(QString::fromLatin1(out))});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
    }
    const Run list = velmor({QStringLiteral("--board"), board, QStringLiteral("--list")});
    QCOMPARE(list.status, 0);
    // Position 3 shows "none" where the other entries show their settings.
    QVERIFY(list.out.contains(QStringLiteral("  3  \"Marlin 150 (2.5 V)\"  none")));
}

// status 1 goes with rows whose positions no value documents or a reserved row; it is never the
// refusal status 2. Labels are padded to one column for each board, and notes start in that
// column.
void TestDescribedBoard::identifiesTheCard_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    // JP1 1-2 with JP5 2-3 is 66 MHz, as on the guide page above.
    QTest::newRow("everything given")
        << Card << "JP1=1-2 JP5=2-3 JP3=A+C SW1=on,off,off,off JP2=closed" << 0
        << "Bus clock:       66 MHz\nMemory clock:    66 MHz\nProcessor:       1 \"Tinker T-133 (3.3 V)\"\n"
           "Settings memory: 1 \"Clear\"\n";
    // Block names and positions are taken in any case; JP5 alone missing leaves the bus clock "not
    // given", with the reason in brackets.
    QTest::newRow("a group in part, names in any case")
        << Card << "jp1=2-3 sw1=OFF,on,off,on jp3=b" << 0
        << "Bus clock:       not given (JP5 left out)\nMemory clock:    not known\n"
           "Processor:       2 \"Tinker T-166 (2.9 V)\"\nSettings memory: not known (not every block of the list "
           "given)\n";
    QTest::newRow("the sentence the card reads to a screen reader")
        << Card << "JP3 A closed B open C closed, SW1 1 on 2 off 3 off 4 off, JP2 open, JP1 not set, JP5 not set" << 0
        << "Bus clock:       not given\nMemory clock:    not known\nProcessor:       1 \"Tinker T-133 (3.3 V)\"\n"
           "Settings memory: 0 \"Keep\"\n";
    QTest::newRow("a header and switches in part")
        << Card << "JP3 A closed, SW1 1 on 3 off, JP1 1-2" << 0
        << "Bus clock:       not given (JP5 left out)\nMemory clock:    not known\n"
           "Processor:       not known (not every block of the list given)\n"
           "Settings memory: not known (not every block of the list given)\n";
    // JP3=none matches no entry and gives "none in the list", not "not known".
    QTest::newRow("positions no value documents")
        << Card << "JP1=2-3 JP5=2-3 JP3=none SW1=on,on,on,on" << 1
        << "Bus clock:       JP1 2-3, JP5 2-3: not a documented bus clock setting\nMemory clock:    not known\n"
           "Processor:       none in the list\nSettings memory: not known (not every block of the list given)\n";
    // The riser's own order and words: its reading between meanings, the power supply by its
    // text, the processors a line each, the voltage by its noun.
    QTest::newRow("riser: an entry that leaves the multiplier open, a jumper out of its normal position")
        << Riser << "JP1=1-2 JP2=1-2 JP3=1-2 SW1=on,on,off JP4=2-3 JP6=2-3 JP7=1-2" << 0
        << "Bus clock:     50 MHz\nMultiplier:    1.5x\n"
           "Core clock:    75 MHz if the processor takes 1.5x from JP3; the listed processor names no multiplier\n"
           "Core voltage:  3.3 V\nPower supply:  ATX\nProcessors:    0 \"Marlin 75 (3.3 V)\"\nCache size:    not "
           "given\n"
           "AGP voltage:   1.5 V\n"
           "Onboard sound: not given\nJP6:           2-3 (normally 1-2)\n";
    QTest::newRow("riser: an entry named for another clock, notes on one setting and one entry, a setting "
                  "without a number")
        << Riser << "JP1=2-3 JP2=1-2 JP3=2-3 SW1=off,on,on JP4=1-2 JP6=1-2 JP8=closed" << 0
        << "Bus clock:     33 MHz\nMultiplier:    3x\n"
           "               Warning: Only with the heat sink and fan the manual lists.\n"
           "Core clock:    100 MHz (33 MHz x 3x), not the 120 MHz of the processor's name\nCore voltage:  2.9 V\n"
           "Power supply:  AT\nProcessors:    2 \"Marlin 120 (2.9 V)\"\n"
           "               Boards before revision C need BIOS 1.2 for it.\nCache size:    not given\n"
           "AGP voltage:   not given\nOnboard sound: Disabled\nJP6:           1-2 (its normal position)\n";
    QTest::newRow("riser: contact pads, shorted")
        << Riser << "JP9 shorted" << 0
        << "Bus clock:     not given\nMultiplier:    not given\nCore clock:    not known\nCore voltage:  not given\n"
           "Power supply:  not given\nProcessors:    not known (not every processor block given)\n"
           "Cache size:    not given\nAGP voltage:   not given\nOnboard sound: not given\nJP9:           shorted\n";
    QTest::newRow("riser: a switch an entry leaves to either position")
        << Riser << "SW2=on,on" << 0
        << "Bus clock:     not given\nMultiplier:    not given\nCore clock:    not known\nCore voltage:  not given\n"
           "Power supply:  not given\nProcessors:    not known (not every processor block given)\n"
           "Cache size:    256 KB\nAGP voltage:   not given\nOnboard sound: not given\n";
    QTest::newRow("riser: a reserved row, positions no value documents, a group in part")
        << Riser << "JP1=2-3 JP2=2-3 SW1=on,off,off" << 1
        << "Bus clock:     JP1 2-3, JP2 2-3: reserved\nMultiplier:    not given\nCore clock:    not known\n"
           "Core voltage:  SW1 1 on, 2 off, 3 off: not a documented voltage setting\nPower supply:  not given\n"
           "Processors:    not known (not every processor block given)\nCache size:    not given\n"
           "AGP voltage:   not given\nOnboard sound: not given\n";
}

// Even with status 1 stderr stays empty: what is not documented is reported on stdout.
void TestDescribedBoard::identifiesTheCard()
{
    QFETCH(QString, board);
    QFETCH(QString, text);
    QFETCH(int, status);
    QFETCH(QString, out);
    const Run run = velmor({QStringLiteral("--board"), board, QStringLiteral("--identify"), text});
    QCOMPARE(run.err, QString());
    // The whole output is compared, line by line and in order.
    QCOMPARE(run.out, out);
    QCOMPARE(run.status, status);
}

void TestDescribedBoard::opensTheWindow()
{
    // The window opens on the card and draws its first frame.
    const Run run = onCard({}, [](QProcess &p) {
        QProcessEnvironment env = p.processEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The test passes only if the program ends by itself with status 0; this variable is set
        // for that, as the comment above says.
        env.insert(QStringLiteral("VELMOR_BENCH_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
    });
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
}

void TestDescribedBoard::helpNamesTheCardsOptions()
{
    // The card's help names its own list options and meanings in place of the built-in board's.
    const Run run = onCard({QStringLiteral("--help")});
    QCOMPARE(run.status, 0);
    // Most pieces start with "\n", so each must begin a line, not just appear inside one.
    for (const char *line : {"       velmor --board FILE --export FILE.png|FILE.pdf|FILE.html [OPTION VALUE]...\n",
                             "the board's options: --cpu t100|t133|t166, --cmos keep|clear, --bus MHZ\n",
                             "MHZ is 50|60|66: the documented settings only\n",
                             "\n  --cmos keep|clear        the settings memory to export (default: keep)\n",
                             "\n  --bus MHZ                the bus clock to export\n",
                             "\n  F2                       the jumper settings panel: bus clock (also on the\n"})
        QVERIFY2(run.out.contains(QLatin1String(line)), line);
    // The program's own board's options are its own.
    QVERIFY(!run.out.contains(QLatin1String("--power")));
    // --power and --multiplier are the built-in board's options, used in the rows of
    // printedBoardGivesTheSameOutputs.
    QVERIFY(!run.out.contains(QLatin1String("--multiplier")));
}

// firstLine is a prefix of stderr; the full message may go on after it.
void TestDescribedBoard::refuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("firstLine"); // of stderr
    QTest::newRow("a broken description")
        << QStringList{"--board", QStringLiteral(TEST_BOARDS "/testboard.png"), "--list"}
        << QStringLiteral(TEST_BOARDS "/testboard.png:1:1: ");
    QTest::newRow("no such file") << QStringList{"--board", "/nonexistent/board.toml", "--list"}
                                  << "/nonexistent/board.toml: ";
    QTest::newRow("no file named") << QStringList{"--list", "--board"}
                                   << "velmor: --board needs a board description file";
    QTest::newRow("twice") << QStringList{"--board", Card, "--board", Card} << "velmor: --board is given twice";
    // "riser.png" and "x.png" are relative paths, so in refuses they would land in the empty
    // working directory, where the final check would find them.
    QTest::newRow("a reserved setting")
        << QStringList{"--board", Riser, "--export", "riser.png", "--bus", "reserved"}
        << "velmor: --bus reserved: that bus clock is reserved on this board; choose 50 MHz or 33 MHz";
    QTest::newRow("contact pads are not closed but shorted")
        << QStringList{"--board", Riser, "--identify", "JP9=closed"}
        << "velmor: --identify: JP9 takes open or shorted, not \"closed\"";
    QTest::newRow("an entry the board does not support")
        << QStringList{"--board", Riser, "--export", "riser.png", "--cpu", "M150"}
        << "velmor: --cpu M150: the board does not support Marlin 150 (2.5 V): The riser cannot give 2.5 V.";
    QTest::newRow("a setting without a number, by a number")
        << QStringList{"--board", Riser, "--export", "riser.png", "--sound", "0"}
        << "velmor: --sound 0: not a documented onboard sound; choose Enabled or Disabled";
    // --board names the test card and --check-board names the same card; the program still refuses
    // to take both options together.
    QTest::newRow("with --check-board") << QStringList{
        "--board", Card, "--check-board",
        Card} << "velmor: --board is not used with --check-board, which checks the file it names";
    // keep and clear are the words the settings memory list takes.
    QTest::newRow("a word its list does not have")
        << QStringList{"--board", Card, "--export", "x.png", "--cmos", "wipe"}
        << "velmor: --cmos wipe: choose keep or clear";
    // The unit is taken, but 61 is none of 50, 60 or 66.
    QTest::newRow("a value the meaning does not document")
        << QStringList{"--board", Card, "--export", "x.png", "--bus", "61MHz"}
        << "velmor: --bus 61MHz: not a documented bus clock; choose 50 MHz, 60 MHz or 66 MHz";
    QTest::newRow("the built-in board's options")
        << QStringList{"--board", Card, "--export", "x.png", "--power", "at"} << "velmor: unknown option --power";
    // List options only go with --export, even where the value is valid.
    QTest::newRow("a list option without --export")
        << QStringList{"--board", Card, "--cmos", "keep"} << "velmor: --cmos is only used with --export";
    QTest::newRow("a block the card does not have")
        << QStringList{"--board", Card, "--identify", "JP9=1-2"}
        << "velmor: --identify: \"JP9\" is not a block of this board (JP1, JP2, JP3, SW1, JP5)";
    // A switch block needs all four positions; "on" alone is refused.
    QTest::newRow("a position its kind does not have")
        << QStringList{"--board", Card, "--identify", "SW1=on"}
        << "velmor: --identify: SW1 needs a position, its 4 switches on or off (\"on,on,on,on\")";
}

void TestDescribedBoard::refuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, firstLine);
    QTemporaryDir dir;
    // A fresh working directory for each row, so a file written under a relative path would be
    // found there.
    const Run run = velmor(arguments, [&dir](QProcess &p) { p.setWorkingDirectory(dir.path()); });
    // 2 always marks a refusal.
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.startsWith(firstLine), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    // Each refusal comes before any file is written.
    QVERIFY(QDir(dir.path()).isEmpty()); // nothing written
}

// QTEST_MAIN gives the main function; the moc file must be included because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestDescribedBoard)
#include "tst_describedboard.moc"
