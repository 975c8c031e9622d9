// The command line as a user types it: the guide as a table, the window's image as a file, what
// jumper positions stand for, and bad arguments and failed output, each run as the real program.
#include "pinsampling.h"
#include "printcheck.h"
#include "support/builtinfacts.h"
#include "velmorprocess.h"

#include "jumpers/selectorcatalogue.h"
#include "layout/boardwidget.h"
#include "layout/fonts.h"
#include "velmorconfig.h"
#include "window/firstframeexitforbenchmarks.h"
#include "window/mainwindow.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QtTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

/// Splits CSV text (RFC 4180: quoted fields, doubled quotes, CRLF) into records.
QList<QStringList> parseCsv(const QString &text)
{
    // Characters go into field and fields into record. A record is closed only by CR followed by
    // LF, so a lone LF stays in the field, and a last record without CRLF is not returned.
    // Example: a,"b""c" followed by CRLF gives one record {a, b"c}: the comma closes "a", and the
    // doubled quote becomes one quote.
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, two quotes in a row stand for one. The extra increment skips the
            // second quote so it does not also end the quoting.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                // A lone quote ends the quoting but not the field, so any text after it, up to the
                // next comma, is still appended to the same field.
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            // An opening quote does not clear field, so commas and line breaks inside the quotes
            // stay data, as with the entry texts that hold commas.
            quoted = true;
        } else if (c == u',') {
            record << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            record << field;
            records << record;
            record.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return records;
}

// Spells a CPU jumper row as the CSV's ten block columns read when joined by blanks: first the
// block positions as 1-2 or 2-3, then the JP3 contacts as closed or open. Any Position but OneTwo
// prints 2-3, and any Contact but Closed prints open.
QString positions(const CpuJumperRow &row)
{
    QStringList cells;
    for (Position p : cpuBlockPositions(row))
        cells << (p == Position::OneTwo ? QStringLiteral("1-2") : QStringLiteral("2-3"));
    for (Contact c : jp3Contacts(row))
        cells << (c == Contact::Closed ? QStringLiteral("closed") : QStringLiteral("open"));
    return cells.join(u' ');
}

/// The lines of a report, each ended by a line break.
QString lines(const QStringList &lines)
{
    // The final line break is always appended, so an empty list gives a single line break and
    // {"a", "b"} gives "a\nb\n", as the program's report ends.
    return lines.join(u'\n') + u'\n';
}

} // namespace

// QTest runs the private slots in the order they are declared. A slot with a _data partner runs
// once per row that the partner adds.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this once, before any other slot.
    void initTestCase() { installFontSubstitutes(); }
    void listAsText();
    void listAsMarkdown();
    void listAsCsvParsesWhole();
    void exportPngEqualsTheWindow_data();
    void exportPngEqualsTheWindow();
    void exportPdfPlacesTheImageAsPrintDoes();
    void exportByMeaningsEqualsTheEntry_data();
    void exportByMeaningsEqualsTheEntry();
    void exportByMeaningsWithoutAnEntry();
    void identify_data();
    void identify();
    void badArguments_data();
    void badArguments();
    void ambiguousCpuListsItsCandidates_data();
    void ambiguousCpuListsItsCandidates();
    void formatIgnoresCase_data();
    void formatIgnoresCase();
    void helpVersionAndBoard();
    void helpDescribesEveryOption();
    void failedStandardOutputIsReported_data();
    void failedStandardOutputIsReported();
    void unknownPlatformIsNamed_data();
    void unknownPlatformIsNamed();
    void deadDisplayIsOneLine_data();
    void deadDisplayIsOneLine();
    void unusableScaleIsNamed_data();
    void unusableScaleIsNamed();
};

void TestCommandLine::listAsText()
{
    // Only --list is given, with no --format.
    const Run run = velmor({QStringLiteral("--list")});
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(u'\n');
    // Matches the entry text with its double quotes, so the leading and trailing blanks of an
    // entry count. If no line matches, the result is an empty string, and the comparisons below
    // then fail instead of reading a wrong line.
    const auto lineOf = [&](const QString &text) {
        for (const QString &l : lines)
            if (l.contains(u'"' + text + u'"'))
                return l;
        return QString();
    };
    // Cells are separated by two or more blanks, so splitting on that gap keeps single blanks
    // inside entry texts. mid(2) drops the first two fields and leaves the block cells.
    static const QRegularExpression gap(QStringLiteral(" {2,}"));
    // The default CPU, and the two entries that share row 18.
    QCOMPARE(lineOf(QStringLiteral(" AMD K6-2 300AFR(100MHz,3.0x,2.2V)")).split(gap).mid(2).join(u' '),
             QStringLiteral("1-2 1-2 1-2 1-2 2-3 1-2 open closed open open"));
    // Two entries that use the same jumper row must print the same cells.
    QCOMPARE(lineOf(QStringLiteral(" AMD K6 266AFR(66MHz,4.0x,2.2V)")).split(gap).mid(2),
             lineOf(QStringLiteral(" AMD K6-2 266AFR(66MHz,4.0x,2.2V)")).split(gap).mid(2));
    // This entry's text ends in a blank inside its quotes. The row must end in four closed cells.
    QVERIFY(lineOf(QStringLiteral(" CYRIX 6x86 P150+(60MHz,2x,3.52v) "))
                .endsWith(QStringLiteral("closed  closed  closed  closed")));
    // A power or SDRAM line has one block cell, the last field after the split.
    QCOMPARE(lineOf(QStringLiteral(" ATX Power Supply")).split(gap).last(), QStringLiteral("2-3"));
    QCOMPARE(lineOf(QStringLiteral("PC100 SDRAM(Same as CPU) ")).split(gap).last(), QStringLiteral("2-3"));
    // What the blocks stand for follows, a table each, its values aligned right.
    QVERIFY(run.out.contains(QStringLiteral("\nBus clock\nBus clock  JP7  JP8  JP9\n   60 MHz  2-3  2-3  2-3\n")));
    QVERIFY(run.out.contains(QStringLiteral("\nMultiplier\nMultiplier  JP4  JP5  JP6\n      2.0x  2-3  1-2  1-2\n")));
    // "Core voltage" has twelve characters, so "3.52 V" gets six leading blanks. This table closes
    // the output.
    QVERIFY(run.out.endsWith(QStringLiteral("\n      3.52 V  closed  closed  closed  closed\n")));
    // Aligned: every CPU row puts JP7 in the same column.
    const qsizetype column = lines[1].indexOf(QStringLiteral("JP7"));
    for (int i = 2; i < 2 + 44; ++i)
        QVERIFY2(lines[i].mid(column, 3).contains(u'-'), qPrintable(lines[i]));
}

void TestCommandLine::listAsMarkdown()
{
    // --format and its value are given as two separate arguments here.
    const Run run = velmor({QStringLiteral("--list"), QStringLiteral("--format"), QStringLiteral("markdown")});
    QCOMPARE(run.status, 0);
    // As in the text list, entry texts keep their double quotes inside the cell, so blanks at
    // their ends stay visible.
    QVERIFY(run.out.contains(QStringLiteral("| 21 | \" AMD K6-2 300AFR(100MHz,3.0x,2.2V)\" | 1-2 | 1-2 | 1-2 | 1-2 | "
                                            "2-3 | 1-2 | open | closed | open | open |\n")));
    QVERIFY(run.out.contains(QStringLiteral("| 0 | \" AT Power Supply\" | 1-2 |\n")));
    QVERIFY(run.out.contains(QStringLiteral("| 1 | \"NON PC100 SDRAM(Same as AGP)\" | 1-2 |\n")));
    QVERIFY(run.out.contains(QStringLiteral("| 100 MHz | 1-2 | 1-2 | 1-2 |\n")));
    QVERIFY(run.out.contains(QStringLiteral("| 4.5x | 2-3 | 2-3 | 2-3 |\n")));
    QVERIFY(run.out.contains(QStringLiteral("| 3.52 V | closed | closed | closed | closed |\n")));
    // Each separator row is counted together with the line break before it, so only rows that
    // start a line count.
    QCOMPARE(run.out.count(QStringLiteral("\n|---|")), 6); // one table per list, one per group of blocks
}

void TestCommandLine::listAsCsvParsesWhole()
{
    // The joined --format=csv spelling is used here.
    const Run run = velmor({QStringLiteral("--list"), QStringLiteral("--format=csv")});
    QCOMPARE(run.status, 0);
    // The CSV must end every record, the last one included, with CRLF. Otherwise parseCsv loses a
    // record and the count below fails.
    const QList<QStringList> records = parseCsv(run.out);
    // The count is the header, one record per CPU entry, two power entries, two SDRAM entries,
    // then 6 bus clock, 7 multiplier and 6 core voltage rows. Every record must be as wide as the
    // header, so a row fills the columns of blocks it does not set with empty cells.
    QCOMPARE(records.size(), 1 + 44 + 2 + 2 + 6 + 7 + 6);
    for (const QStringList &r : records)
        QCOMPARE(r.size(), records.front().size());
    // position follows list order, so record 1 + position must carry that number in column 1 and
    // the unchanged entry text in column 2.
    int position = 0;
    for (const SelectorEntry &e : cpuSelector().entries) {
        const QStringList &r = records[1 + position];
        QCOMPARE(r[1], QString::number(position));
        QCOMPARE(r[2], QString::fromLatin1(e.text)); // blanks and commas intact
        // Columns 3 to 12 must match the jumper row found from itemCode / 100. Integer division
        // drops the last two digits, so an itemCode of 2104 would look up row 21.
        QCOMPARE(r.mid(3, 10).join(u' '), positions(*findCpuJumperRow(e.itemCode / 100)));
        ++position;
    }
    // Record 45 is the first power entry. After its text come ten empty CPU columns, 1-2 in the
    // first of the two trailing columns, and an empty last column.
    QCOMPARE(records[45].mid(2), (QStringList{" AT Power Supply"} + QStringList(10) + QStringList{"1-2", ""}));
    // Record 48, the second SDRAM entry, fills only the last column.
    QCOMPARE(records[48].mid(2),
             (QStringList{"NON PC100 SDRAM(Same as AGP)"} + QStringList(10) + QStringList{"", "1-2"}));

    // The rows of what the blocks stand for fill the CPU's columns of their own blocks only, and
    // have no list position; each reads back to its value.
    const QStringList &header = records.front();
    // Looks a column up by its header name, so these checks do not depend on the order of the
    // columns.
    const auto cell = [&](const QStringList &r, const char *column) {
        return r[header.indexOf(QLatin1String(column))];
    };
    // These two lambdas reverse the spelling used by positions(): any text but 1-2 reads as
    // TwoThree, and any text but closed reads as Open.
    const auto pins = [](const QString &text) {
        return text == QLatin1String("1-2") ? Position::OneTwo : Position::TwoThree;
    };
    const auto contact = [](const QString &text) {
        return text == QLatin1String("closed") ? Contact::Closed : Contact::Open;
    };
    QStringList lists;
    // Records from 49 on are the value rows. Column 0 names the group and column 2 holds the value
    // text.
    for (const QStringList &r : records.mid(49)) {
        lists << r[0];
        QVERIFY(r[1].isEmpty());
        QStringList filled;
        // Collects the headers of the non-empty block columns from column 3 on. These must be
        // exactly the group's own blocks and no others.
        for (qsizetype c = 3; c < r.size(); ++c) {
            if (!r[c].isEmpty())
                filled << header[c];
        }
        if (r[0] == QLatin1String("Bus clock")) {
            QCOMPARE(filled, (QStringList{"JP7", "JP8", "JP9"}));
            // Reading the row's three cells back through busClockOf must give the value text the
            // row prints. Pins and value therefore agree in both directions.
            QCOMPARE(QString::fromLatin1(
                         busClockOf({pins(cell(r, "JP7")), pins(cell(r, "JP8")), pins(cell(r, "JP9"))})->text),
                     r[2]);
        } else if (r[0] == QLatin1String("Multiplier")) {
            QCOMPARE(filled, (QStringList{"JP4", "JP5", "JP6"}));
            QCOMPARE(QString::fromLatin1(
                         multiplierOf({pins(cell(r, "JP4")), pins(cell(r, "JP5")), pins(cell(r, "JP6"))})->text),
                     r[2]);
        } else {
            // Any row that is neither a bus clock nor a multiplier must be a core voltage row, so
            // an unknown group name fails here.
            QCOMPARE(r[0], QStringLiteral("Core voltage"));
            QCOMPARE(filled, (QStringList{"JP3 A", "JP3 B", "JP3 C", "JP3 D"}));
            QCOMPARE(QString::fromLatin1(voltageOf({contact(cell(r, "JP3 A")), contact(cell(r, "JP3 B")),
                                                    contact(cell(r, "JP3 C")), contact(cell(r, "JP3 D"))})
                                             ->text),
                     r[2]);
        }
    }
    // The group counts together make up the 19 value rows counted at the top.
    QCOMPARE(lists.count(QStringLiteral("Bus clock")), 6);
    QCOMPARE(lists.count(QStringLiteral("Multiplier")), 7);
    QCOMPARE(lists.count(QStringLiteral("Core voltage")), 6);
}

void TestCommandLine::exportPngEqualsTheWindow_data()
{
    // cpu, power and sdram are the list indexes the window must be set to for its image to match
    // the export.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("cpu");
    QTest::addColumn<int>("power");
    QTest::addColumn<int>("sdram");
    QTest::newRow("defaults") << QStringList() << 21 << 0 << 0;
    // "p150+" is matched ignoring case as part of an entry's text and must resolve to index 27.
    // "ATX" and "non-pc100" must resolve to index 1 of their lists.
    QTest::newRow("cyrix by text, ATX, non-PC100")
        << QStringList{"--cpu", "p150+", "--power", "ATX", "--sdram", "non-pc100"} << 27 << 1 << 1;
}

void TestCommandLine::exportPngEqualsTheWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, cpu);
    QFETCH(int, power);
    QFETCH(int, sdram);
    // QTemporaryDir deletes the directory and the exported file when it goes out of scope.
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("board.png"));
    const Run run = velmor(QStringList{"--export", png} + arguments);
    QCOMPARE(run.status, 0);

    // Builds the window in-process from the built-in rows, loads it, then selects by list index
    // what the arguments should have chosen.
    MainWindow window(builtinBoardRows());
    window.load();
    window.select(cpuSelector(), cpu);
    window.select(powerSelector(), power);
    window.select(sdramSelector(), sdram);
    // Both sides are converted to RGB32, so a difference in how the PNG stores pixels does not
    // count, only size and pixel values.
    const QImage shown = window.windowImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32), shown);
}

void TestCommandLine::exportPdfPlacesTheImageAsPrintDoes()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("board.pdf"));
    // --cpu 0 selects list position 0.
    QCOMPARE(velmor({QStringLiteral("--export"), pdf, QStringLiteral("--cpu"), QStringLiteral("0")}).status, 0);
    QString error;
    // A null page means rendering failed, and error then holds the reason that the check shows.
    const QImage page = renderPdfPage(pdf, 100, &error);
    QVERIFY2(!page.isNull(), qPrintable(error));
    // Margins are measured from the ink box. The right margin is width - 1 - right: on a page 850
    // wide with ink from 100 to 749, it is 100, equal to the left one. Opposite margins may differ
    // by at most 2 pixels.
    const QRect ink = inkBox(page);
    QVERIFY(qAbs(ink.left() - (page.width() - 1 - ink.right())) <= 2);
    QVERIFY(qAbs(ink.top() - (page.height() - 1 - ink.bottom())) <= 2);
    // The ink box's width over its height must be within 0.01 of 513/500, about 1.026.
    QVERIFY(qAbs(ink.width() / double(ink.height()) - 513.0 / 500.0) < 0.01);
}

void TestCommandLine::exportByMeaningsEqualsTheEntry_data()
{
    // meanings sets the CPU blocks by bus clock, multiplier and voltage, and entry sets them by
    // list position. The rows mix spellings: with and without units, either case, joined with = or
    // separate, with and without trailing zeros.
    QTest::addColumn<QStringList>("meanings");
    QTest::addColumn<QStringList>("entry");
    QTest::newRow("100 MHz, 3.0x, 2.2 V: position 21")
        << QStringList{"--bus", "100", "--multiplier", "3.0", "--voltage", "2.2"} << QStringList{"--cpu", "21"};
    // --power atx is given on both sides, so only the CPU blocks can make the images differ.
    QTest::newRow("95MHz, 3.5X, 2.2v on ATX: position 22")
        << QStringList{"--bus", "95MHz", "--multiplier", "3.5X", "--voltage", "2.2v", "--power", "atx"}
        << QStringList{"--cpu", "22", "--power", "atx"};
    QTest::newRow("66 MHz, 3, 3.52 V: position 42")
        << QStringList{"--bus=66 MHz", "--multiplier=3", "--voltage", "3.52 V"} << QStringList{"--cpu", "42"};
    // Two entries share this row, and the meanings must give the image of the first, position 17,
    // not position 20.
    QTest::newRow("66 MHz, 4.0x, 2.2 V: position 17, the first of row 18")
        << QStringList{"--bus", "66", "--multiplier", "4", "--voltage", "2.20"} << QStringList{"--cpu", "17"};
}

// Each side is exported separately. Equal images show that the meanings set the pins exactly as
// the entry does.
void TestCommandLine::exportByMeaningsEqualsTheEntry()
{
    QFETCH(QStringList, meanings);
    QFETCH(QStringList, entry);
    QTemporaryDir dir;
    const QString byMeanings = dir.filePath(QStringLiteral("meanings.png"));
    const QString byEntry = dir.filePath(QStringLiteral("entry.png"));
    QCOMPARE(velmor(QStringList{"--export", byMeanings} + meanings).status, 0);
    QCOMPARE(velmor(QStringList{"--export", byEntry} + entry).status, 0);
    QCOMPARE(QImage(byMeanings).convertToFormat(QImage::Format_RGB32),
             QImage(byEntry).convertToFormat(QImage::Format_RGB32));
}

void TestCommandLine::exportByMeaningsWithoutAnEntry()
{
    // No CPU of the list runs at 60 MHz and 4.5x: the pins show the meanings, the list nothing.
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("board.png"));
    // Exit status 0 shows that meanings matching no entry are still accepted for an export.
    QCOMPARE(velmor({"--export", png, "--bus", "60", "--multiplier", "4.5", "--voltage", "3.52"}).status, 0);
    const QImage image = QImage(png).convertToFormat(QImage::Format_RGB32);
    // 60 MHz, 4.5x and 3.52 V: the first bus clock, the sixth multiplier and the last voltage.
    const BoardRows &rows = builtinBoardRows();
    // Each pair is a meaning index and a value index. meaningFills gives the pin fills for one
    // value, and the three sets are joined into one list.
    std::vector<PinFill> meanings;
    for (const auto &[m, value] : {std::pair{0, 0}, std::pair{1, 5}, std::pair{2, 5}}) {
        const auto set = meaningFills(rows, rows.meanings[m], rows.meanings[m].values[value]);
        meanings.insert(meanings.end(), set.begin(), set.end());
    }
    // Board locates each filled pin, so that its color can be sampled from the exported image and
    // compared with the fill.
    Board board(rows);
    for (const PinFill &fill : meanings)
        QCOMPARE(pinColorIn(image, *board.find(fill.pin)), fill.color);

    MainWindow window(rows);
    window.load();
    // The same fills are set directly on an in-process window.
    window.setPins(meanings);
    // The CPU list is found by its object name, the selector's name. Index -1 means no entry is
    // selected, since none matches these meanings.
    const auto *cpuList = window.findChild<QComboBox *>(QString::fromLatin1(cpuSelector().name));
    QCOMPARE(cpuList->currentIndex(), -1);
    // The window drawn this way must match the export pixel for pixel.
    QCOMPARE(window.windowImage().convertToFormat(QImage::Format_RGB32), image);
    // A screen reader hears the new positions.
    QCOMPARE(window.findChild<BoardWidget *>()->accessibleDescription(),
             QStringLiteral("JP7 2-3, JP8 2-3, JP9 2-3, JP4 2-3, JP5 2-3, JP6 2-3, "
                            "JP3 A closed B closed C closed D closed, JP11 1-2, JP10 2-3"));
}

void TestCommandLine::identify_data()
{
    // status is 0 when every setting given is documented and 1 when one is not. It is 2 for
    // malformed text, which prints nothing to standard output.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err"); // the reason of a malformed text

    // The long form is the same one the board's accessibleDescription uses. Labels are padded to
    // 14 characters: "Bus clock:" is 10 plus 4 blanks. The CPU clock is bus times multiplier, 100
    // MHz x 3.0x = 300 MHz.
    QTest::newRow("the board's own sentence: position 21")
        << "JP7 1-2, JP8 1-2, JP9 1-2, JP4 1-2, JP5 2-3, JP6 1-2, JP3 A open B closed C open D open, JP11 1-2, JP10 2-3"
        << 0
        << lines({"Bus clock:    100 MHz", "Multiplier:   3.0x", "CPU clock:    300 MHz", "Core voltage: 2.2 V",
                  "Power supply: AT Power Supply", "SDRAM clock:  PC100 SDRAM(Same as CPU)",
                  "CPU entries:  21 \" AMD K6-2 300AFR(100MHz,3.0x,2.2V)\""})
        << QString();
    // JP3=B names the closed contacts. Two matching entries take a line each, and the second is
    // indented 14 blanks to line up under the first.
    QTest::newRow("short form: both entries of row 18, ATX, non-PC100")
        << "JP7=1-2 JP8=2-3 JP9=2-3 JP4=2-3 JP5=1-2 JP6=2-3 JP3=B JP11=2-3 JP10=1-2" << 0
        << lines({"Bus clock:    66 MHz", "Multiplier:   4.0x", "CPU clock:    266 MHz", "Core voltage: 2.2 V",
                  "Power supply: ATX Power Supply", "SDRAM clock:  NON PC100 SDRAM(Same as AGP)",
                  "CPU entries:  17 \" AMD K6 266AFR(66MHz,4.0x,2.2V)\"",
                  "              20 \" AMD K6-2 266AFR(66MHz,4.0x,2.2V)\""})
        << QString();
    // Keys and JP3 letters may come in any order and case, and with or without commas. Blocks not
    // given leave power and SDRAM "not given". The matched entry names no multiplier, so the
    // clock, 60 x 2.5 = 150, is stated with a condition.
    QTest::newRow("short form in any order and case, JP3 A, C, D closed")
        << "jp3=a,c,d jp9=2-3 jp8=2-3 jp7=2-3 jp6=1-2 jp5=2-3 jp4=2-3" << 0
        << lines({"Bus clock:    60 MHz", "Multiplier:   2.5x",
                  "CPU clock:    150 MHz if the CPU takes 2.5x from JP4 to JP6; the listed CPU names no multiplier",
                  "Core voltage: 3.3 V", "Power supply: not given", "SDRAM clock:  not given",
                  "CPU entries:  4 \" INTEL PENTIUM 150 MHz (3.3V)\""})
        << QString();
    // The multiplier table's clock is never set bare beside a CPU that says otherwise.
    QTest::newRow("a Pentium 90, which takes the K6-2's 3.5x as 1.5x")
        << "JP7=2-3 JP8=2-3 JP9=2-3 JP4=1-2 JP5=1-2 JP6=1-2 JP3=ACD" << 0
        << lines({"Bus clock:    60 MHz", "Multiplier:   3.5x",
                  "CPU clock:    210 MHz if the CPU takes 3.5x from JP4 to JP6; the listed CPU names no multiplier",
                  "Core voltage: 3.3 V", "Power supply: not given", "SDRAM clock:  not given",
                  "CPU entries:  0 \" INTEL PENTIUM 90 MHz (3.3V)\""})
        << QString();
    // When the computed clock differs from the one in the CPU's name, the report gives both.
    QTest::newRow("the K6-2 366, set to 66 MHz x 5 as its text says")
        << "JP7=1-2 JP8=2-3 JP9=2-3 JP4=1-2 JP5=1-2 JP6=2-3 JP3=B" << 0
        << lines({"Bus clock:    66 MHz", "Multiplier:   5.0x",
                  "CPU clock:    333 MHz (66 MHz x 5.0x), not the 366 MHz of the CPU's name", "Core voltage: 2.2 V",
                  "Power supply: not given", "SDRAM clock:  not given",
                  "CPU entries:  24 \" AMD K6-2 366AFR(66MHz,5x,2.2V)\""})
        << QString();
    // Long and short forms may be mixed in one text. Every block left out is named in its own
    // line, and listing CPU entries needs all CPU blocks.
    QTest::newRow("partial: blocks left out are not given")
        << "JP7=1-2 JP8=2-3 JP4=2-3, JP3 A closed B closed, JP10=2-3" << 0
        << lines({"Bus clock:    not given (JP9 left out)", "Multiplier:   not given (JP5, JP6 left out)",
                  "CPU clock:    not known", "Core voltage: not given (JP3 C, D left out)", "Power supply: not given",
                  "SDRAM clock:  PC100 SDRAM(Same as CPU)", "CPU entries:  not known (not every CPU block given)"})
        << QString();
    // JP3 A and B closed is no documented voltage. The other lines are still read, no entry
    // matches, and the status is 1.
    QTest::newRow("undocumented JP3")
        << "JP7=1-2 JP8=1-2 JP9=1-2 JP4=1-2 JP5=2-3 JP6=1-2 JP3=AB" << 1
        << lines({"Bus clock:    100 MHz", "Multiplier:   3.0x", "CPU clock:    300 MHz",
                  "Core voltage: JP3 A closed, B closed, C open, D open: not a documented voltage setting",
                  "Power supply: not given", "SDRAM clock:  not given", "CPU entries:  none in the list"})
        << QString();
    QTest::newRow("undocumented bus clock, multiplier and JP3 all open")
        << "JP7=2-3 JP8=2-3 JP9=1-2 JP4=1-2 JP5=2-3 JP6=2-3 JP3=none" << 1
        << lines({"Bus clock:    JP7 2-3, JP8 2-3, JP9 1-2: not a documented bus clock setting",
                  "Multiplier:   JP4 1-2, JP5 2-3, JP6 2-3: not a documented multiplier setting",
                  "CPU clock:    not known",
                  "Core voltage: JP3 A open, B open, C open, D open: not a documented voltage setting",
                  "Power supply: not given", "SDRAM clock:  not given", "CPU entries:  none in the list"})
        << QString();
    // Every malformed row expects status 2, no standard output, and a reason starting with
    // "--identify: ".
    const auto malformed = [](const char *name, const char *text, const char *reason) {
        QTest::newRow(name) << text << 2 << QString() << QStringLiteral("--identify: ") + QLatin1String(reason);
    };
    malformed("malformed: no position 1-3", "JP7 1-3, JP8 1-2", "JP7 takes 1-2 or 2-3, not \"1-3\"");
    // The message lists the board's blocks in the board's own order, with JP1 last.
    malformed("malformed: a block the board does not have", "JP12=1-2",
              "\"JP12\" is not a block of this board (JP7, JP8, JP9, JP10, JP11, JP4, JP5, JP6, JP3, JP1)");
    // JP1 belongs to no list but is still reported, on its own line after the entries. JP11 1-2
    // alone gives the AT power supply.
    QTest::newRow("a block no list sets, with its position")
        << "JP1 2-3, JP11 1-2" << 0
        << lines({"Bus clock:    not given", "Multiplier:   not given", "CPU clock:    not known",
                  "Core voltage: not given", "Power supply: AT Power Supply", "SDRAM clock:  not given",
                  "CPU entries:  not known (not every CPU block given)", "JP1:          2-3"})
        << QString();
    // Case is folded before repeats are found, so jp7 repeats JP7.
    malformed("malformed: a block twice", "JP7=1-2 JP8=1-2 jp7=2-3", "JP7 is given twice");
    malformed("malformed: a JP3 letter without open or closed", "JP3 A open B", "JP3 B needs open or closed");
    // Separators alone count as naming no block. Empty text gets its own message below, without
    // the "--identify: " prefix.
    malformed("malformed: only separators", " , ", "the text names no jumper block");
    QTest::newRow("malformed: empty")
        << "" << 2 << QString() << "--identify needs jumper positions, as in \"JP7=1-2 JP8=1-2 ...\", but it is empty";
}

// Standard output is compared whole and the status exactly. With no expected error, stderr must be
// empty. Otherwise it must start with the prefix, the reason and a line break, so the reason
// cannot be the start of a longer line.
void TestCommandLine::identify()
{
    QFETCH(QString, text);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run run = velmor({QStringLiteral("--identify"), text});
    QCOMPARE(run.out, out);
    QCOMPARE(run.status, status);
    if (err.isEmpty())
        QCOMPARE(run.err, QString());
    else
        QVERIFY2(run.err.startsWith(QStringLiteral("velmor: ") + err + u'\n'), qPrintable(run.err));
}

// message only needs to appear within the program's reason line. usage says whether the usage text
// must also appear on stderr; only the write failures leave it out.
void TestCommandLine::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("usage");
    QTest::newRow("unknown flag") << QStringList{"--color"} << "unknown option --color" << true;
    QTest::newRow("missing value") << QStringList{"--export"} << "--export needs a file name" << true;
    // A value that starts with -- is taken as the next option, not as the file name.
    QTest::newRow("option where the file name belongs") << QStringList{"--export", "--cpu", "3"}
                                                        << "--export needs a file name ending in .png, .pdf or .html, "
                                                           "but --cpu follows it"
                                                        << true;
    QTest::newRow("CPU without export") << QStringList{"--cpu", "3"} << "--cpu is only used with --export" << true;
    QTest::newRow("format without list") << QStringList{"--format", "csv"} << "--format is only used with --list"
                                         << true;
    QTest::newRow("empty CPU text") << QStringList{"--export", "x.png", "--cpu", ""}
                                    << "--cpu needs a list position or a part of an entry's text, but it is empty"
                                    << true;
    // A value of blanks only counts as empty, in the joined --cpu= form too.
    QTest::newRow("blank CPU text") << QStringList{"--export", "x.png", "--cpu=  "}
                                    << "--cpu needs a list position or a part of an entry's text, but it is empty"
                                    << true;
    QTest::newRow("unknown CPU") << QStringList{"--export", "x.png", "--cpu", "pentium 4"}
                                 << "--cpu \"pentium 4\": no CPU type entry contains it" << true;
    QTest::newRow("ambiguous CPU") << QStringList{"--export", "x.png", "--cpu", "266afr"}
                                   << "--cpu \"266afr\" is ambiguous; 2 CPU type entries contain it:" << true;
    // Positions count from 0, so 44 is one past the last of the 44 CPU entries.
    QTest::newRow("position out of range")
        << QStringList{"--export", "x.png", "--cpu", "44"} << "there is no list position 44" << true;
    QTest::newRow("bad format") << QStringList{"--list", "--format", "xml"} << "choose text, markdown or csv" << true;
    QTest::newRow("selection without export")
        << QStringList{"--list", "--power", "atx"} << "--power is only used with --export" << true;
    QTest::newRow("not png, pdf or html")
        << QStringList{"--export", "board.jpg"} << "must end in .png, .pdf or .html" << true;
    QTest::newRow("undocumented bus clock")
        << QStringList{"--export", "x.png", "--bus", "90", "--multiplier", "3", "--voltage", "2.2"}
        << "--bus 90: not a documented bus clock; choose 60 MHz, 66 MHz, 75 MHz, 83 MHz, 95 MHz or 100 MHz" << true;
    QTest::newRow("multiplier between two documented ones")
        << QStringList{"--export", "x.png", "--bus", "100", "--multiplier", "3.25x", "--voltage", "2.2"}
        << "--multiplier 3.25x: not a documented multiplier" << true;
    QTest::newRow("undocumented voltage")
        << QStringList{"--export", "x.png", "--bus", "100", "--multiplier", "3", "--voltage", "3.5V"}
        << "--voltage 3.5V: not a documented core voltage; choose 2.2 V, 2.8 V, 2.9 V, 3.2 V, 3.3 V or 3.52 V" << true;
    QTest::newRow("meanings and a CPU entry")
        << QStringList{"--export", "x.png", "--cpu", "21", "--bus", "100", "--multiplier", "3", "--voltage", "2.2"}
        << "--cpu cannot be combined with --bus: both set JP7" << true;
    QTest::newRow("meanings without export")
        << QStringList{"--list", "--bus", "100"} << "--bus is only used with --export" << true;
    QTest::newRow("identify and list") << QStringList{"--list", "--identify", "JP7=1-2"}
                                       << "--identify cannot be combined with --list" << true;
    QTest::newRow("unwritable path") << QStringList{"--export", "/nonexistent/dir/board.png"}
                                     << "cannot write /nonexistent/dir/board.png" << false;
    // Input a message repeats is escaped, and cut in the middle past 60 characters.
    QTest::newRow("terminal escapes in a token") << QStringList{"--identify", "JP7=\x1b]0;x\a"}
                                                 << "--identify: JP7 takes 1-2 or 2-3, not \"\\e]0;x\\x07\"" << true;
    // The token is cut to 28 characters, "..." and the last 29, 60 characters in all, keeping the
    // start and end of what was typed.
    const QString a100k(100000, u'A');
    QTest::newRow("a token of 100 000 characters")
        << QStringList{"--identify", "JP7=" + a100k} << "not \"" + QString(28, u'A') + "..." + QString(29, u'A') + "\""
        << true;
    QTest::newRow("a right-to-left override in an option")
        << QStringList{QString::fromUtf8("--c\u202Epu")} << "unknown option --c\\u{202E}pu" << true;
    QTest::newRow("an escape in a file name")
        << QStringList{"--export", "x\x1b[31m.txt"} << "--export x\\e[31m.txt: the file name must end" << true;
    // The whole path is cut the same way. "/nonexistent/" (13) plus 15 d's is the 28-character
    // head, and 19 d's plus "/board.png" (10) the 29-character tail.
    QTest::newRow("a long path that cannot be written")
        << QStringList{"--export", "/nonexistent/" + QString(300, u'd') + "/board.png"}
        << "cannot write /nonexistent/" + QString(15, u'd') + "..." + QString(19, u'd') + "/board.png: " << false;
}

void TestCommandLine::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QFETCH(bool, usage);
    QTemporaryDir dir;
    // Bad rows that name x.png would write into this empty directory, which is checked at the end.
    QDir::setCurrent(dir.path()); // a relative export path must not be left behind
    const Run run = velmor(arguments);
    // Every row here exits with 2 and writes nothing to standard output.
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    // The toolkit may add notices of its own; the program's reason is its one line.
    QString reason;
    // Takes the first stderr line with the program's prefix. If there is none, reason stays empty
    // and the next check fails.
    for (const QString &line : run.err.split(u'\n'))
        if (line.startsWith(QStringLiteral("velmor: ")) && reason.isEmpty())
            reason = line;
    QVERIFY2(reason.startsWith(QStringLiteral("velmor: ")) && reason.contains(message), qPrintable(run.err));
    // A reason under 250 characters shows that long input is cut, not echoed whole.
    QVERIFY2(reason.size() < 250, qPrintable(reason.left(250)));
    // Nothing a terminal would act on: no control character but the ends of lines.
    QVERIFY(std::none_of(run.err.cbegin(), run.err.cend(),
                         [](QChar c) { return (c < u' ' && c != u'\n') || (c >= u'\x7f' && c < u'\xa0'); }));
    // Write failures come without the usage text, and argument errors with it.
    QCOMPARE(run.err.contains(QStringLiteral("usage: velmor")), usage);
    // No row may leave a file behind, not even one whose arguments name x.png.
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestCommandLine::helpVersionAndBoard()
{
    const Run help = velmor({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.startsWith(QStringLiteral("usage: velmor")));
    const Run version = velmor({QStringLiteral("--version")});
    QCOMPARE(version.status, 0);
    // VELMOR_VERSION is a string literal pasted into the expected line at compile time.
    QCOMPARE(version.out, QStringLiteral("velmor " VELMOR_VERSION "\n"));
    // The description comes out as its file stands, comments and all, so that what the program
    // carries can be read, changed and checked as a file.
    const Run board = velmor({QStringLiteral("--print-board")});
    QCOMPARE(board.status, 0);
    // BOARD_DESCRIPTION is the description file's path. --print-board must give its bytes exactly,
    // decoded as UTF-8.
    QFile file(QStringLiteral(BOARD_DESCRIPTION));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(board.out, QString::fromUtf8(file.readAll()));
    // and the check of board descriptions finds it sound.
    const Run check = velmor({QStringLiteral("--check-board"), QStringLiteral(BOARD_DESCRIPTION)});
    QVERIFY2(check.status == 0, qPrintable(check.err));
    // The 48 entries are the three lists together: 44 CPU, 2 power and 2 SDRAM, as
    // listAsCsvParsesWhole counts them.
    QVERIFY2(check.out.contains(QStringLiteral(": sound: \"P5VELMOR\" version 1.0, 10 blocks, 3 lists (48 entries)")),
             qPrintable(check.out));
}

void TestCommandLine::ambiguousCpuListsItsCandidates_data()
{
    QTest::addColumn<QString>("text");
    for (const char *text : {"266afr", "k6-2", "amd"})
        QTest::newRow(text) << QString::fromLatin1(text);
}

// Rebuilds the expected candidates from cpuSelector. ++matches runs only for matching entries, and
// only the first 10 are listed, each as two blanks, the position and the quoted text. With 14
// matches, the list would end in "and 4 more".
void TestCommandLine::ambiguousCpuListsItsCandidates()
{
    QFETCH(QString, text);
    QStringList expected;
    int matches = 0;
    int position = 0;
    for (const SelectorEntry &e : cpuSelector().entries) {
        const QString entry = QString::fromLatin1(e.text);
        if (entry.contains(text, Qt::CaseInsensitive) && ++matches <= 10)
            expected << QStringLiteral("  %1 \"%2\"").arg(position).arg(entry);
        ++position;
    }
    // The text must match at least two entries, or the row would test nothing ambiguous.
    QVERIFY(matches > 1);
    if (matches > 10)
        expected << QStringLiteral("  and %1 more (see velmor --list)").arg(matches - 10);

    const Run run = velmor({QStringLiteral("--export"), QStringLiteral("x.png"), QStringLiteral("--cpu"), text});
    QCOMPARE(run.status, 2);
    // Keeps only the lines before the usage text. If no usage line is found, indexOf gives -1 and
    // mid(0, -1) keeps every line.
    QStringList lines = linesOf(run.err);
    lines = lines.mid(0, lines.indexOf(QRegularExpression(QStringLiteral("usage: .*"))));
    QCOMPARE(
        lines.value(0),
        QStringLiteral("velmor: --cpu \"%1\" is ambiguous; %2 CPU type entries contain it:").arg(text).arg(matches));
    QCOMPARE(lines.mid(1), expected);
}

void TestCommandLine::formatIgnoresCase_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("CSV") << QStringLiteral("CSV");
    QTest::newRow("Markdown") << QStringLiteral("Markdown");
    QTest::newRow("TEXT") << QStringLiteral("TEXT");
}

// Each spelling must succeed and print exactly what its lower-case form prints.
void TestCommandLine::formatIgnoresCase()
{
    QFETCH(QString, format);
    const Run asGiven = velmor({QStringLiteral("--list"), QStringLiteral("--format"), format});
    QVERIFY2(asGiven.status == 0, qPrintable(asGiven.err));
    QCOMPARE(asGiven.out, velmor({QStringLiteral("--list"), QStringLiteral("--format"), format.toLower()}).out);
}

void TestCommandLine::helpDescribesEveryOption()
{
    // The options are those the manual page describes, each under its own .TP in OPTIONS.
    QFile manual(QStringLiteral(MANUAL_PAGE));
    QVERIFY(manual.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList manLines = QString::fromUtf8(manual.readAll()).split(u'\n');
    // Keeps the lines from .SH OPTIONS up to the next .SH heading. The search starts at index 1 so
    // it skips the OPTIONS heading itself.
    manLines = manLines.mid(manLines.indexOf(QStringLiteral(".SH OPTIONS")));
    manLines = manLines.mid(0, manLines.indexOf(QRegularExpression(QStringLiteral(R"(\.SH .*)")), 1));
    // Roff writes each hyphen of a name as \-: --print-board is \-\-print\-board.
    static const QRegularExpression optionName(QStringLiteral(R"(\\-\\-([a-z](?:[a-z]|\\-)*))"));
    QStringList options;
    // The line after each .TP is its tag. Every tag must name at least one option, and a tag
    // naming several adds each of them.
    for (qsizetype i = 0; i + 1 < manLines.size(); ++i) {
        if (manLines[i] != QLatin1String(".TP"))
            continue;
        const qsizetype before = options.size();
        for (const QRegularExpressionMatch &m : optionName.globalMatch(manLines[i + 1]))
            options << QStringLiteral("--") + m.captured(1).remove(u'\\');
        QVERIFY2(options.size() > before, qPrintable(manLines[i + 1])); // every entry names an option
    }
    // Shows that the parse found real options, not an empty list.
    QVERIFY(options.contains(QStringLiteral("--export")) && options.contains(QStringLiteral("--version")));

    const Run help = velmor({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    const QStringList lines = linesOf(help.out);
    for (const QString &option : options) {
        // An option counts as described when exactly one help line starts indented, has the option
        // as a whole word, and later has two or more blanks followed by text. \b stops --export
        // from matching a longer name such as --exporter.
        const QRegularExpression described(
            QStringLiteral("^\\s+%1\\b.*\\s{2,}\\S").arg(QRegularExpression::escape(option)));
        QVERIFY2(lines.filter(described).size() == 1, qPrintable(option + QStringLiteral(" in:\n") + help.out));
    }
    // The help must point to the manual page.
    QVERIFY2(help.out.contains(QStringLiteral("man velmor")), qPrintable(help.out));
}

namespace {

/// Where the program's standard output goes in a row of failedStandardOutputIsReported.
enum class Output { FullDisk, Closed, ClosedPipe, PastSizeLimit };

// Rewires file descriptor 1 of the process it runs in.
void redirectOutput(Output output)
{
    switch (output) {
    case Output::FullDisk: {
        // /dev/full opens, but every write to it fails with ENOSPC, "No space left on device".
        const int full = ::open("/dev/full", O_WRONLY);
        ::dup2(full, STDOUT_FILENO);
        ::close(full);
        return;
    }
    case Output::Closed:
        ::close(STDOUT_FILENO);
        return;
    case Output::PastSizeLimit: { // a file of no name, which the size limit stops at the first byte
        // O_TMPFILE makes a file with no name in /tmp. With RLIMIT_FSIZE at 0, the first write
        // raises SIGXFSZ and fails with EFBIG, "File too large".
        const int file = ::open("/tmp", O_TMPFILE | O_WRONLY, 0600);
        ::dup2(file, STDOUT_FILENO);
        ::close(file);
        const rlimit nothing{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &nothing);
        return;
    }
    // With the read end closed first, a write raises SIGPIPE and fails with EPIPE. If pipe()
    // fails, stdout is left as it was.
    case Output::ClosedPipe: { // the reader is gone before the first byte is written
        int ends[2];
        if (::pipe(ends) == 0) {
            ::close(ends[0]);
            ::dup2(ends[1], STDOUT_FILENO);
            ::close(ends[1]);
        }
        return;
    }
    }
}

} // namespace

void TestCommandLine::failedStandardOutputIsReported_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("status");
    // The row's status and message expect exit 2 with one line for the three failing outputs. The
    // pipe with no reader expects 0 and silence.
    QTest::addColumn<QString>("message"); // empty: nothing may be said
    const QString noSpace = QStringLiteral("velmor: cannot write to standard output: No space left on device");
    const QString closed = QStringLiteral("velmor: cannot write to standard output: Bad file descriptor");
    // Each option that prints is tried against all four outputs. --identify is given jumper text
    // to report on.
    for (const char *option : {"--list", "--help", "--version", "--identify"}) {
        QStringList arguments{QString::fromLatin1(option)};
        if (arguments.front() == QLatin1String("--identify"))
            arguments << QStringLiteral("JP7=1-2 JP8=1-2 JP9=1-2");
        // Output is stored as an int and cast back in the test.
        QTest::addRow("%s onto a full disk", option) << arguments << int(Output::FullDisk) << 2 << noSpace;
        QTest::addRow("%s with stdout closed", option) << arguments << int(Output::Closed) << 2 << closed;
        QTest::addRow("%s into a pipe nobody reads", option) << arguments << int(Output::ClosedPipe) << 0 << QString();
        QTest::addRow("%s past the file size limit", option)
            << arguments << int(Output::PastSizeLimit) << 2
            << QStringLiteral("velmor: cannot write to standard output: File too large");
    }
}

void TestCommandLine::failedStandardOutputIsReported()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, output);
    QFETCH(int, status);
    QFETCH(QString, message);
    // The lambda holds output by value and casts it back to Output for redirectOutput.
    const Run run = velmor(arguments, {}, [output] { redirectOutput(Output(output)); });
    QCOMPARE(run.status, status);
    // stderr must be exactly the one expected line, or nothing at all.
    QCOMPARE(linesOf(run.err), message.isEmpty() ? QStringList() : QStringList{message});
}

namespace {

/// An X display number no server uses on this machine.
int freeDisplay()
{
    // Starts at 60 and steps past every number whose X socket or lock file exists in /tmp. It
    // returns the first number that has neither.
    int free = 60;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(free))
           || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(free)))
        ++free;
    return free;
}

} // namespace

void TestCommandLine::unknownPlatformIsNamed_data()
{
    QTest::addColumn<QString>("platforms"); // QT_QPA_PLATFORM
    QTest::addColumn<QString>("display");   // also said, when a platform that exists fails
    QTest::newRow("a platform the toolkit does not have") << "bogus" << QString();
    // The list holds an unknown name and then xcb. The message must still name bogus and, since
    // DISPLAY points at a free number, that display too.
    QTest::newRow("an unknown platform, then X11 without a server")
        << "bogus;xcb" << QStringLiteral("\":%1\" named by DISPLAY").arg(freeDisplay());
}

void TestCommandLine::unknownPlatformIsNamed()
{
    QFETCH(QString, platforms);
    QFETCH(QString, display);
    // The lambda receives the QProcess and gives it a copy of its environment with the platform
    // list and a DISPLAY no server answers.
    const Run run = velmor({}, [&](QProcess &p) {
        QProcessEnvironment env = p.processEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platforms);
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(freeDisplay()));
        p.setProcessEnvironment(env);
    });
    QCOMPARE(run.status, 2);
    const QStringList lines = linesOf(run.err);
    // However the platforms fail, stderr must hold exactly one line.
    QVERIFY2(lines.size() == 1, qPrintable(run.err));
    // The variable and the name it gave, the platforms there are, and nothing about reinstalling.
    QVERIFY2(lines[0].startsWith(QStringLiteral("velmor: QT_QPA_PLATFORM names the platform \"bogus\", which the "
                                                "toolkit does not have (it has: ")),
             qPrintable(lines[0]));
    // The platforms the toolkit has must include offscreen and xcb.
    QVERIFY2(lines[0].contains(QStringLiteral("offscreen")) && lines[0].contains(QStringLiteral("xcb")),
             qPrintable(lines[0]));
    // "einstall" matches both "Reinstall" and "reinstall".
    QVERIFY2(!lines[0].contains(QStringLiteral("einstall")), qPrintable(lines[0]));
    QVERIFY2(display.isEmpty() || lines[0].contains(display), qPrintable(lines[0]));
}

void TestCommandLine::deadDisplayIsOneLine_data()
{
    const int free = freeDisplay();
    QTest::addColumn<QStringList>("environment"); // NAME=VALUE, or NAME= to remove it
    QTest::addColumn<QString>("named");
    QTest::addColumn<bool>("wayland");
    // XDG_RUNTIME_DIR= removes the variable, so this row runs with no runtime directory even
    // though the test sets one first.
    QTest::newRow("X display with no server")
        << QStringList{QStringLiteral("DISPLAY=:%1").arg(free), QStringLiteral("XDG_RUNTIME_DIR=")}
        << QStringLiteral("\":%1\"").arg(free) << false;
    // The Wayland row keeps the empty temporary runtime directory, where no compositor socket
    // named velmor-nowhere exists.
    QTest::newRow("Wayland display with no compositor")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland"), QStringLiteral("WAYLAND_DISPLAY=velmor-nowhere")}
        << QStringLiteral("\"velmor-nowhere\"") << true;
}

void TestCommandLine::deadDisplayIsOneLine()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, named);
    QFETCH(bool, wayland);
    // QTemporaryDir starts empty.
    QTemporaryDir runtime; // a Wayland client looks for the compositor's socket here
    const Run run = velmor({}, [&](QProcess &p) {
        QProcessEnvironment env = p.processEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        for (const QString &setting : environment) {
            // section splits at the first '=': the name is what comes before it, and the value is
            // everything after, so a value may itself contain '='.
            const QString name = setting.section(u'=', 0, 0);
            const QString value = setting.section(u'=', 1);
            // An empty value removes the variable instead of setting it to an empty string.
            value.isEmpty() ? env.remove(name) : env.insert(name, value);
        }
        p.setProcessEnvironment(env);
    });
    QCOMPARE(run.status, 2);
    const QStringList lines = linesOf(run.err);
    QVERIFY2(lines.size() == 1, qPrintable(run.err));
    const QString variable = wayland ? QStringLiteral("WAYLAND_DISPLAY") : QStringLiteral("DISPLAY");
    QVERIFY2(lines[0].startsWith(QStringLiteral("velmor: ")) && lines[0].contains(named) && lines[0].contains(variable),
             qPrintable(lines[0]));
    // Removing every "WAYLAND_DISPLAY" must leave no "DISPLAY", so the Wayland message never names
    // the X variable on its own.
    if (wayland)
        QVERIFY2(!QString(lines[0]).remove(QStringLiteral("WAYLAND_DISPLAY")).contains(QStringLiteral("DISPLAY")),
                 qPrintable(lines[0]));
}

void TestCommandLine::unusableScaleIsNamed_data()
{
    QTest::addColumn<QString>("scale"); // QT_SCALE_FACTOR
    QTest::addColumn<bool>("exporting");
    QTest::addColumn<int>("status");
    // An empty said means stderr stays empty.
    QTest::addColumn<QString>("said"); // after "velmor: QT_SCALE_FACTOR="SCALE" "
    const QString ignored = QStringLiteral("is ignored, not a positive number; the window starts at scale 1");
    // The window shows its first frame and ends, as the start-up benchmark has it do.
    QTest::newRow("window, 0") << "0" << false << 0 << ignored;
    QTest::newRow("window, -1") << "-1" << false << 0 << ignored;
    QTest::newRow("window, inf") << "inf" << false << 0 << ignored;
    QTest::newRow("window, nan") << "nan" << false << 0 << "is ignored, not a number; the window starts at scale 1";
    QTest::newRow("window, not a number")
        << "big" << false << 0 << "is ignored, not a number; the window starts at scale 1";
    // A scale below 0.5 is raised to 0.5, not ignored.
    QTest::newRow("window, 0.2")
        << "0.2" << false << 0 << "is ignored: below 0.5 the board is not drawn whole; the window starts at scale 0.5";
    // The offscreen screen is 800 x 600: scale 3 does not fit, but is one of the documented ones.
    QTest::newRow("window, 3") << "3" << false << 0 << QString();
    // Scales past 3 that overflow the screen are refused with status 2, while 3 starts even though
    // it does not fit.
    QTest::newRow("window, 10") << "10" << false << 2
                                << "makes the window larger than the screen; choose a scale from 0.5 to 3";
    QTest::newRow("window, 1e6") << "1e6" << false << 2
                                 << "makes the window larger than the screen; choose a scale from 0.5 to 3";
    // Exports do not depend on the screen. 2 is drawn, while 0 and 10 are refused with status 2
    // and no file is written.
    QTest::newRow("export, 2") << "2" << true << 0 << QString();
    QTest::newRow("export, 0") << "0" << true << 2
                               << "is not a positive number; an export is drawn at a scale from 0.5 to 3";
    QTest::newRow("export, 10") << "10" << true << 2
                                << "is outside 0.5 to 3; an export is drawn at a scale from 0.5 to 3";
}

void TestCommandLine::unusableScaleIsNamed()
{
    QFETCH(QString, scale);
    QFETCH(bool, exporting);
    QFETCH(int, status);
    QFETCH(QString, said);
    QTemporaryDir dir;
    // Window rows pass no arguments, so the program opens its window. Export rows write board.png
    // into dir.
    const QStringList arguments =
        exporting ? QStringList{QStringLiteral("--export"), dir.filePath(QStringLiteral("board.png"))} : QStringList();
    // Every row runs offscreen, with FirstFrameExitVariable set to 1 so a window ends after its
    // first frame, and with the scale under test.
    const Run run = velmor(
        arguments,
        [&](QProcess &p) {
            QProcessEnvironment env = p.processEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            // FirstFrameExitVariable holds the variable's name as a C string.
            env.insert(QString::fromLatin1(FirstFrameExitVariable), QStringLiteral("1"));
            env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
            p.setProcessEnvironment(env);
        },
        {}, 20000);
    QCOMPARE(run.status, status);
    // arg(scale, said) fills %1 with the scale as given and %2 with the row's text.
    QCOMPARE(linesOf(run.err),
             said.isEmpty() ? QStringList()
                            : QStringList{QStringLiteral("velmor: QT_SCALE_FACTOR=\"%1\" %2").arg(scale, said)});
    // board.png must exist exactly when an export exited 0, so a refused scale leaves no file
    // behind.
    QCOMPARE(QFileInfo::exists(dir.filePath(QStringLiteral("board.png"))), exporting && status == 0);
}

// Creates the application object and runs the slots. The .moc include supplies the meta-object for
// the Q_OBJECT class defined in this file.
QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
