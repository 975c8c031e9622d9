// Board description files: the made-up test board read whole into its model, variations of it
// refused with their exact lines, and --check-board run as the program.
#include "velmorprocess.h"

#include "boardfile/boardreader.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The test board that every variation starts from; TEST_BOARDS names the folder it is in.
const QString TestBoard = QStringLiteral(TEST_BOARDS "/testboard.toml");

// A board that cannot be read ends the whole run with qFatal, since no row can proceed without it.
QByteArray testBoardText()
{
    QFile file(TestBoard);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(TestBoard));
    return file.readAll();
}

/// "LINE:COLUMN" of the first occurrence of anchor in text.
QString placeOf(const QByteArray &text, const QByteArray &anchor)
{
    // Line is the count of newlines before the anchor plus one; column is the offset from the
    // start of that line plus one. Example: for "ab\ncd" and the anchor "d", at = 4, the newline
    // is at 2, lineStart = 3, which gives "2:2".
    const qsizetype at = text.indexOf(anchor);
    if (at < 0)
        return QStringLiteral("(anchor not found)");
    // When at is 0 there is no earlier character, and at - 1 would be -1, which lastIndexOf treats
    // as a search from the end; so the start is set to 0 directly.
    const qsizetype lineStart = at == 0 ? 0 : text.lastIndexOf('\n', at - 1) + 1;
    return QStringLiteral("%1:%2").arg(text.left(at).count('\n') + 1).arg(at - lineStart + 1);
}

/// The test board with the first from replaced by to (from must be there).
QByteArray variation(const QByteArray &from, const QByteArray &to)
{
    QByteArray text = testBoardText();
    // Only the first occurrence is replaced, and a missing from ends the run, so no row can pass
    // by testing the unchanged board.
    const qsizetype at = text.indexOf(from);
    if (at < 0)
        qFatal("the test board has no \"%s\"", from.constData());
    return text.replace(at, from.size(), to);
}

template<typename T>
const T &drawingOf(const BoardDescription &board, const char *name)
{
    // Returns the drawing of the first element with that name; std::get throws if that element's
    // drawing is of another kind than T.
    for (const DrawingElement &e : board.elements) {
        if (e.name == QLatin1String(name))
            return std::get<T>(e.drawing);
    }
    qFatal("no element %s", name);
}

} // namespace

class TestBoardFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void testBoardReadsWhole();
    void twipsBecomePixels();
    void brokenDescriptions_data();
    void brokenDescriptions();
    void formatTwoNames_data();
    void formatTwoNames();
    void problemsAreCappedAt100();
    void charactersBesideStrings_data();
    void charactersBesideStrings();
    void checkBoardAsProgram_data();
    void checkBoardAsProgram();

private:
    // The temporary folder is the current directory for the whole test, so variations read as
    // "board.toml" find their pictures here.
    QTemporaryDir m_folder;
};

void TestBoardFile::initTestCase()
{
    // The variations are read as "board.toml" in a folder of their own, beside the pictures.
    QVERIFY(m_folder.isValid());
    // The relative picture names in the variations resolve against this folder.
    QVERIFY(QDir::setCurrent(m_folder.path()));
    QVERIFY(QFile::copy(QStringLiteral(TEST_BOARDS "/testboard.png"), QStringLiteral("testboard.png")));
    // A text file with a picture's extension, for the "not a picture" row.
    QFile text(QStringLiteral("notes.png"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("These are notes, not a picture.\n");
    text.close();
    // One pixel wider than the 4096-pixel limit that the "picture too large" row expects.
    QImage wide(4097, 8, QImage::Format_Mono);
    wide.fill(0);
    QVERIFY(wide.save(QStringLiteral("wide.png")));
}

void TestBoardFile::testBoardReadsWhole()
{
    // Read from its real path, so the picture resolves within TEST_BOARDS, and the file must give
    // no problem lines.
    const BoardReading reading = readBoardDescription(TestBoard);
    QCOMPARE(problemLines(reading), QStringList());
    const BoardDescription &board = reading.description;
    QCOMPARE(board.window.name, QStringLiteral("Tinker TB-1 test card"));
    QCOMPARE(board.window.clientSize, QSize(320, 200));
    QCOMPARE(board.window.picture->path, QStringLiteral(TEST_BOARDS "/testboard.png"));
    QCOMPARE(board.window.pictureBox.pixels, QRect(0, 0, 320, 200));

    // Elements in the order of the file, labels before the shapes that follow them.
    QStringList names;
    for (const DrawingElement &e : board.elements)
        names << e.name;
    // Elements keep the order of the file across kinds, with labels and shapes mixed as they
    // stand.
    QCOMPARE(names, QStringList({"CapJP1", "CapJP2", "CapJP3", "One3", "CapSW1", "CapJP5", "P1JP5", "P2JP5", "P3JP5"}));
    const LabelDrawing &sw1 = drawingOf<LabelDrawing>(board, "CapSW1");
    QCOMPARE(sw1.back, Color(0x3A6B2E)); // "#2E6B3A" kept as 0xBBGGRR
    QCOMPARE(sw1.color, systemColor(9));
    QCOMPARE(sw1.box.pixels, QRect(196, 22, 38, 12));
    QCOMPARE(sw1.box.twips, std::nullopt);
    QCOMPARE(board.fonts.size(), std::size_t(2));
    QCOMPARE(board.fonts[1].points, 7.5);
    QCOMPARE(board.fonts[1].weight, FontWeight::Bold);

    // Blocks keep file order, so blocks[2] is JP3 and blocks[4] is JP5, whose pins are the three
    // shapes named below.
    QCOMPARE(board.blocks.size(), std::size_t(5));
    const JumperBlockDescription &jp3 = board.blocks[2];
    QCOMPARE(jp3.kind, BlockKind::Header);
    QCOMPARE(jp3.pairs, QStringList({"A", "B", "C"}));
    QCOMPARE(jp3.mark, PinMark::Label);
    QCOMPARE(jp3.markLabel, QStringLiteral("One3"));
    QCOMPARE(board.blocks[3].switches, 4);
    QCOMPARE(board.blocks[4].pins, QStringList({"P1JP5", "P2JP5", "P3JP5"}));
    QVERIFY(!board.blocks[1].warning.isEmpty());

    const ListDescription &cpu = board.lists[0];
    QCOMPARE(cpu.defaultEntry, 1);
    QCOMPARE(cpu.entries.size(), std::size_t(3));
    // An entry's positions follow the list's blocks: a pair set "A+C" for header JP3, then four
    // switch words for SW1.
    QCOMPARE(cpu.entries[1].positions, QStringList({"A+C", "on,off,off,off"}));
    QCOMPARE(cpu.entries[1].code, 200);
    const MeaningDescription &bus = board.meanings[0];
    QCOMPARE(bus.values[2].positions, QStringList({"1-2", "2-3"}));
    // A value's amount keeps its fraction rather than being rounded to an integer.
    QCOMPARE(bus.values[2].amount, 66.667);
    QCOMPARE(board.notes[1].warning, true);
    // The same summary line is printed by --check-board in the "sound" row of checkBoardAsProgram.
    QCOMPARE(soundSummary(reading),
             TestBoard
                 + QStringLiteral(": sound: \"Tinker TB-1 test card\" version 1.2, 5 blocks, 2 lists (5 entries), "
                                  "1 meaning, 9 drawing elements"));
}

void TestBoardFile::twipsBecomePixels()
{
    // 15 twips a pixel, edges rounded to the nearer pixel; the twips stay as given.
    QByteArray text = variation("background = \"system-9\"", "units = \"twips\"");
    // QByteArray::replace changes every occurrence of the box, not only the first.
    text.replace("box = [54, 22, 20, 12]", "box = [810, 337, 300, 180]");
    const BoardReading reading = readBoardDescriptionBytes(text, QStringLiteral("board.toml"));
    const LabelDrawing &label = drawingOf<LabelDrawing>(reading.description, "CapJP1");
    QCOMPARE(label.box.pixels, QRect(54, 22, 20, 12));
    QCOMPARE(label.box.twips, QRect(810, 337, 300, 180));
    QCOMPARE(reading.description.window.clientSize, QSize(320, 200)); // always in pixels
}

void TestBoardFile::brokenDescriptions_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QByteArray>("anchor"); ///< where in the changed text the problem stands
    QTest::addColumn<QString>("message");

    // The whole version line is deleted, and the problem is placed at the [board] heading that
    // lacks it.
    QTest::newRow("missing field") << QByteArray("version = \"1.2\"\n") << QByteArray() << QByteArray("[board]")
                                   << "[board] has no \"version\"; add version = \"...\"";
    QTest::newRow("block off the board")
        << QByteArray("at = [198, 40]") << QByteArray("at = [298, 40]") << QByteArray("[298, 40]")
        << "block \"SW1\" lies outside the client area (320x200): its pins reach x 331; move it left or enlarge "
           "client-size";
    QTest::newRow("label off the board")
        << QByteArray("[130, 38, 5, 8]") << QByteArray("[130, 196, 5, 8]") << QByteArray("[130, 196")
        << "label \"One3\" lies outside the client area (320x200): its box reaches y 204; move it up or enlarge "
           "client-size";
    QTest::newRow("position a block does not have")
        << QByteArray("JP3 = \"B\"") << QByteArray("JP3 = \"D\"") << QByteArray("\"D\"")
        << "block \"JP3\" has no position \"D\" (in entry \"Tinker T-166 (2.9 V)\" of list \"CBOCPU\"); its positions "
           "are \"open\" or the closed pairs of A, B, C in that order, joined by + (\"A+B\")";
    QTest::newRow("dip position with a switch missing")
        << QByteArray("SW1 = \"off,on,off,on\"") << QByteArray("SW1 = \"off,on,off\"") << QByteArray("\"off,on,off\"")
        << "block \"SW1\" has no position \"off,on,off\" (in entry \"Tinker T-166 (2.9 V)\" of list \"CBOCPU\"); its "
           "positions are 4 words on or off, one a switch, joined by commas (\"on,on,on,on\")";
    QTest::newRow("entry with no positions")
        << QByteArray("sets = { JP2 = \"closed\" }") << QByteArray("sets = {}") << QByteArray("{}")
        << "entry \"Clear\" of list \"CBOCMOS\" sets no positions; give each block of the list one: JP2";
    QTest::newRow("entry that leaves out a block")
        << QByteArray("sets = { JP3 = \"B\", SW1 = \"off,on,off,on\" }") << QByteArray("sets = { JP3 = \"B\" }")
        << QByteArray("{ JP3 = \"B\" }")
        << "entry \"Tinker T-166 (2.9 V)\" of list \"CBOCPU\" leaves out SW1; give every block of the list a "
           "position (JP3, SW1)";
    // Codes are read in hundreds, so 133 reads as 100, the code of another entry that sets other
    // positions.
    QTest::newRow("two entries one choice")
        << QByteArray("code = 200") << QByteArray("code = 133") << QByteArray("[[list.entry]]\n  text = \"Tinker T-133")
        << "entry \"Tinker T-133 (3.3 V)\" of list \"CBOCPU\" has the code 133, which the list reads as the choice of "
           "entry \"Tinker T-100 (3.3 V)\" (code 100: codes are read in hundreds), but sets other positions; give it a "
           "code of another hundred";
    // Keep has no code: it goes by its place in the list, 100.
    QTest::newRow("one choice with an entry without a code")
        << QByteArray("text = \"Clear\"") << QByteArray("text = \"Clear\"\n  code = 150")
        << QByteArray("[[list.entry]]\n  text = \"Clear\"")
        << "entry \"Clear\" of list \"CBOCMOS\" has the code 150, which the list reads as the choice of entry "
           "\"Keep\" (code 100: codes are read in hundreds), but sets other positions; give it a code of another "
           "hundred";
    QTest::newRow("duplicated element name")
        << QByteArray("name = \"CapJP2\"") << QByteArray("name = \"CapJP1\"")
        << QByteArray("[[label]]\nname = \"CapJP1\"\ntext = \"JP2\"")
        << "the name \"CapJP1\" of this label is taken by the label at line 19; give each its own name, or each an "
           "index";
    QTest::newRow("duplicated meaning positions")
        << QByteArray("sets = { JP1 = \"1-2\", JP5 = \"2-3\" }")
        << QByteArray("sets = { JP1 = \"1-2\", JP5 = \"1-2\" }")
        << QByteArray("{ JP1 = \"1-2\", JP5 = \"1-2\" }\n\n[[reading")
        << "value \"66 MHz\" of meaning \"busclock\" has the same positions as the value of line 180; each value "
           "needs positions of its own";
    // CapJP5 is a label, so naming it as a pin is refused.
    QTest::newRow("pin that is no shape")
        << QByteArray("\"P3JP5\"]") << QByteArray("\"CapJP5\"]") << QByteArray("[[block]]\nname = \"JP5\"")
        << "block \"JP5\" names the pin \"CapJP5\", which is no [[shape]]; name the shapes of its pins";
    QTest::newRow("font no table defines")
        << QByteArray("font = \"caption\"\nalign") << QByteArray("font = \"captoin\"\nalign")
        << QByteArray("[[label]]\nname = \"CapJP3\"")
        << "label \"CapJP3\" uses font \"captoin\", which no [fonts.captoin] defines";
    QTest::newRow("missing picture") << QByteArray("\"testboard.png\"") << QByteArray("\"scan.png\"")
                                     << QByteArray("\"scan.png\"")
                                     << "the picture \"scan.png\" of [board] does not exist: the description's folder "
                                        "has no file scan.png";
    QTest::newRow("not a picture") << QByteArray("\"testboard.png\"") << QByteArray("\"notes.png\"")
                                   << QByteArray("\"notes.png\"")
                                   << "the picture \"notes.png\" of [board] is not a PNG, BMP or GIF picture";
    QTest::newRow("picture too large")
        << QByteArray("\"testboard.png\"") << QByteArray("\"wide.png\"") << QByteArray("\"wide.png\"")
        << "the picture \"wide.png\" of [board] is 4097x8 pixels; a picture is at most 4096x4096 pixels";
    QTest::newRow("value out of range") << QByteArray("pitch = 9") << QByteArray("pitch = 41") << QByteArray("41")
                                        << "\"pitch\" of block \"SW1\" is 41; it must be 4-40";
    QTest::newRow("wrong type") << QByteArray("[196, 22, 38, 12]") << QByteArray("\"196, 22\"")
                                << QByteArray("\"196, 22\"")
                                << "\"box\" of label \"CapSW1\" is a string; it must be [left, top, width, height]";
    QTest::newRow("unknown key") << QByteArray("tip = \"Clears") << QByteArray("tipp = \"Clears") << QByteArray("tipp")
                                 << "unknown key \"tipp\" in label \"CapJP2\"; did you mean \"tip\"?";
    // Dropping the closing quote leaves the string open across the line break; the anchor starts
    // at that newline, so the place is the end of the broken line.
    QTest::newRow("TOML syntax error")
        << QByteArray("text = \"Keep\"") << QByteArray("text = \"Keep") << QByteArray("\n  word = \"keep\"")
        << "not valid TOML: Error while parsing string: unescaped control characters other than TAB (U+0009) are "
           "explicitly prohibited";
    // Only the format is reported; the unknown key after it gives no problem of its own.
    QTest::newRow("format of a later version, its keys unknown here")
        << QByteArray("format = 1") << QByteArray("format = 3\nsomething-new = true") << QByteArray("3")
        << "\"format\" is 3, a later format than this program reads (format 2); a newer version of the program "
           "reads it";
    QTest::newRow("format before the first") << QByteArray("format = 1") << QByteArray("format = 0") << QByteArray("0")
                                             << "\"format\" is 0; this program reads format 1 or 2";
    // What the guide page needs is checked with the rest: a sound file makes a page too.
    const QByteArray busList = "[[list]]\nname = \"CBOBUS\"\nlabel = \"Bus\"\nbox = [10, 140, 100, 18]\n"
                               "blocks = [\"JP1\", \"JP5\"]\n\n  [[list.entry]]\n  text = \"Slow\"\n  sets = { JP1 = ";
    // Each of these rows inserts its lists before the first note.
    QTest::newRow("a list entry no value of a meaning names")
        << QByteArray("[[note]]\non = \"JP3\"") << busList + "\"2-3\", JP5 = \"2-3\" }\n\n[[note]]\non = \"JP3\""
        << QByteArray("[[list.entry]]\n  text = \"Slow\"")
        << "entry \"Slow\" of list \"CBOBUS\" sets 2-3, 2-3 as no value of meaning \"busclock\" does; the guide page "
           "names every entry by its values";
    QTest::newRow("two lists following the meanings")
        << QByteArray("[[note]]\non = \"JP3\"")
        << busList + "\"1-2\", JP5 = \"1-2\" }\n\n" + QByteArray(busList).replace("CBOBUS", "CBOBUS2")
            + "\"1-2\", JP5 = \"1-2\" }\n\n[[note]]\non = \"JP3\""
        << QByteArray("[[list]]\nname = \"CBOBUS2\"")
        << "list \"CBOBUS2\" sets blocks that meanings stand for, as list \"CBOBUS\" does; the guide page lets one "
           "list follow the meanings' values";
    QTest::newRow("a list following the meanings and setting more")
        << QByteArray("[[note]]\non = \"JP3\"")
        << QByteArray(busList).replace("\"JP5\"]", "\"JP5\", \"JP2\"]")
            + "\"1-2\", JP5 = \"1-2\", JP2 = \"open\" }\n\n[[note]]\non = \"JP3\""
        << QByteArray("[[list]]\nname = \"CBOBUS\"")
        << "list \"CBOBUS\" sets JP2, which no meaning stands for, beside blocks that meanings stand for; the guide "
           "page shows each of its entries by the meanings' values alone";
    // A file that says format 1 must read the same in a program of format 1 only.
    QTest::newRow("a switch left to either position in a file of format 1")
        << QByteArray("SW1 = \"on,off,off,off\" }\n\n  [[list.entry]]\n  text = \"Tinker T-133")
        << QByteArray("SW1 = \"on,x,off,off\" }\n\n  [[list.entry]]\n  text = \"Tinker T-133")
        << QByteArray("\"on,x,off,off\"")
        << "block \"SW1\" is left to either position (\"x\") in entry \"Tinker T-100 (3.3 V)\" of list \"CBOCPU\", "
           "which format 2 writes; write format = 2 at the top of the file";
    QTest::newRow("a key of format 2 in a file of format 1")
        << QByteArray("label = \"Bus clock\"") << QByteArray("label = \"Bus clock\"\nnoun = \"clock\"")
        << QByteArray("\"clock\"")
        << "\"noun\" of meaning \"busclock\" is a key of format 2; write format = 2 at the top of the file";

    // A window has one EXIT and one PRINT.
    const QByteArray buttons = "[[button]]\nname = \"Quit\"\nrole = \"exit\"\ncaption = \"&Quit\"\nlabel = \"Quit\"\n"
                               "box = [250, 160, 60, 18]\n\n[[button]]\nname = \"Leave\"\nrole = \"exit\"\n"
                               "caption = \"&Leave\"\nlabel = \"Leave\"\nbox = [250, 180, 60, 18]\n\n[[meaning]]";
    // The expected line of "Quit" is found with placeOf on the same varied text, and section keeps
    // only the line number from "LINE:COLUMN".
    QTest::newRow("two buttons with one role")
        << QByteArray("[[meaning]]") << buttons << QByteArray("\"exit\"\ncaption = \"&Leave\"")
        << QStringLiteral("button \"Leave\" has the role of the button \"Quit\" at line %1; give each role to one "
                          "button only")
               .arg(placeOf(variation("[[meaning]]", buttons), "[[button]]\nname = \"Quit\"").section(u':', 0, 0));

    // A list one entry over its limit: the message stands at the first entry too many.
    QByteArray entries;
    // These entries go before [[meaning]] and so join the list ahead of it, CBOCMOS, which holds
    // Keep and Clear: 2 + 999 = 1001 entries, and "Keep 998" is the 1001st.
    for (int i = 0; i < 999; ++i)
        entries += QStringLiteral("[[list.entry]]\ntext = \"Keep %1\"\nsets = { JP2 = \"open\" }\n").arg(i).toUtf8();
    QTest::newRow("huge count") << QByteArray("[[meaning]]") << entries + "[[meaning]]"
                                << QByteArray("[[list.entry]]\ntext = \"Keep 998\"")
                                << "list \"CBOCMOS\" has 1001 entries; at most 1000 are allowed";
    // A comment of 1 MiB of dashes, plus its newline and '#', pushes the file over the limit; the
    // message gives the exact size of the varied file.
    const QByteArray comment = "\n#" + QByteArray(1024 * 1024, '-');
    QTest::newRow("file over 1 MiB") << QByteArray("format = 1") << "format = 1" + comment << QByteArray("# Tinker")
                                     << QStringLiteral("the file has %1 bytes; a board description has at most 1 MiB "
                                                       "(1048576 bytes)")
                                            .arg(testBoardText().size() + comment.size());
}

void TestBoardFile::brokenDescriptions()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QByteArray, anchor);
    QFETCH(QString, message);
    // Each row must give exactly one problem line, prefixed with the file name and the place of
    // its anchor.
    const QByteArray text = variation(from, to);
    const BoardReading reading = readBoardDescriptionBytes(text, QStringLiteral("board.toml"));
    QCOMPARE(problemLines(reading),
             QStringList(QStringLiteral("board.toml:%1: %2").arg(placeOf(text, anchor), message)));
}

void TestBoardFile::formatTwoNames_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QByteArray>("anchor");
    QTest::addColumn<QString>("message");
    QTest::newRow("an entry leaves open a meaning there is not")
        << QByteArray("leaves-open = [\"multiplier\"]") << QByteArray("leaves-open = [\"multiplyer\"]")
        << QByteArray("[[list.entry]]\n  text = \"Marlin 75")
        << "entry \"Marlin 75 (3.3 V)\" of list \"CBOCPU\" leaves open the meaning \"multiplyer\", which no "
           "[[meaning]] has";
    QTest::newRow("an entry names a figure of a reading without that name")
        << QByteArray("figures = { coreclock = 120 }") << QByteArray("figures = { cpuclock = 120 }")
        << QByteArray("[[list.entry]]\n  text = \"Marlin 120")
        << "entry \"Marlin 120 (2.9 V)\" of list \"CBOCPU\" names a figure of the reading \"cpuclock\", which no "
           "[[reading]] is named";
    QTest::newRow("a figure that is no number")
        << QByteArray("{ coreclock = 120 }") << QByteArray("{ coreclock = \"120\" }") << QByteArray("\"120\"")
        << "the figure \"coreclock\" of entry \"Marlin 120 (2.9 V)\" of list \"CBOCPU\" names is a string; it must "
           "be a number within 1000000000";
    QTest::newRow("the report names a line there is not")
        << QByteArray("\"CBOCPU\", \"cache\"]") << QByteArray("\"CBOCPU\", \"cache\", \"cmos\"]")
        << QByteArray("[\"busclock\"")
        << "\"report\" names \"cmos\", which is no meaning, reading or list of the board";
    QTest::newRow("the report names a line twice")
        << QByteArray("\"CBOCPU\", \"cache\"]") << QByteArray("\"CBOCPU\", \"cache\", \"power\"]")
        << QByteArray("[\"busclock\"") << "\"report\" names \"power\" twice; name each line once";
    QTest::newRow("two readings of one name")
        << QByteArray("[[reading]]")
        << QByteArray("[[reading]]\nname = \"coreclock\"\nlabel = \"Bus\"\nproduct = [\"busclock\"]\n\n[[reading]]")
        << QByteArray("[[reading]]\nname = \"coreclock\"\nlabel = \"Core")
        << "the reading \"Core clock\" has the name \"coreclock\", which a meaning or reading has already; give it a "
           "name of its own";
    // A list's default entry sets its blocks at start; a normal position or a default there
    // would never show.
    QTest::newRow("a normal position on a block a list sets")
        << QByteArray("name = \"JP4\"\nkind") << QByteArray("name = \"JP4\"\nnormal = \"1-2\"\nkind")
        << QByteArray("\"1-2\"\nkind")
        << "block \"JP4\" has a normal position, but list \"power\" sets it at start; leave \"normal\" out";
    QTest::newRow("a normal position the block has not")
        << QByteArray("normal = \"1-2\"") << QByteArray("normal = \"1-3\"") << QByteArray("\"1-3\"")
        << "block \"JP6\" has no position \"1-3\" to be its normal one";
    QTest::newRow("a default that is none of the values")
        << QByteArray("default = 3.3") << QByteArray("default = 5.0") << QByteArray("5.0")
        << "\"default\" of meaning \"agp\" is 5, which none of its values is that is not reserved";
    QTest::newRow("a default on blocks a list sets")
        << QByteArray("option = \"bus\"\n") << QByteArray("option = \"bus\"\ndefault = 50\n")
        << QByteArray("50\nblocks")
        << "meaning \"busclock\" has a default, but list \"CBOCPU\" sets its block JP1 at start; leave \"default\" "
           "out";
    QTest::newRow("an entry the board does not support, with positions")
        << QByteArray("unsupported = \"The riser cannot give 2.5 V.\"")
        << QByteArray("unsupported = \"The riser cannot give 2.5 V.\"\n  sets = { JP1 = \"2-3\", JP2 = \"2-3\", "
                      "JP3 = \"1-2\", SW1 = \"off,off,on\" }")
        << QByteArray("{ JP1 = \"2-3\", JP2 = \"2-3\"")
        << "entry \"Marlin 150 (2.5 V)\" of list \"CBOCPU\" is one the board does not support, which sets no "
           "positions; leave \"sets\" out";
    QTest::newRow("a list report of no kind")
        << QByteArray("report = \"text\"") << QByteArray("report = \"texts\"") << QByteArray("\"texts\"")
        << "\"report\" of list \"power\" is \"texts\"; it must be one of entries, entry-lines, text (did you mean "
           "\"text\"?)";
}

void TestBoardFile::formatTwoNames()
{
    // What the words of format 2 name must be there: a misspelt name would leave a reading
    // unqualified or a line out of --identify without a word.
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QByteArray, anchor);
    QFETCH(QString, message);
    // The riser board is checked sound first, so that the one problem that follows comes from the
    // change alone.
    QFile file(QStringLiteral(TEST_BOARDS "/riserboard.toml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    QCOMPARE(problemLines(readBoardDescriptionBytes(text, QStringLiteral("board.toml"))), QStringList());
    const qsizetype at = text.indexOf(from);
    QVERIFY(at >= 0);
    text.replace(at, from.size(), to);
    const BoardReading reading = readBoardDescriptionBytes(text, QStringLiteral("board.toml"));
    QCOMPARE(problemLines(reading),
             QStringList(QStringLiteral("board.toml:%1: %2").arg(placeOf(text, anchor), message)));
}

void TestBoardFile::problemsAreCappedAt100()
{
    // 150 unknown keys, one per line, placed right after the [board] heading.
    QByteArray keys;
    for (int i = 0; i < 150; ++i)
        keys += "x" + QByteArray::number(i) + " = 1\n";
    const BoardReading reading =
        readBoardDescriptionBytes(variation("[board]\n", "[board]\n" + keys), QStringLiteral("board.toml"));
    QCOMPARE(reading.problems.size(), 150);
    const QStringList lines = problemLines(reading);
    // 100 problem lines are shown, plus one line for the remaining 150 - 100 = 50.
    QCOMPARE(lines.size(), 101);
    QVERIFY2(
        lines[0].startsWith(QLatin1String("board.toml:7:1: unknown key \"x0\" in [board]; the keys here are name,")),
        qPrintable(lines[0]));
    QCOMPARE(lines[99].left(22), QStringLiteral("board.toml:106:1: unkn"));
    QCOMPARE(lines[100], QStringLiteral("board.toml: 50 more problems not shown; correct these and check again"));
}

// Non-ASCII characters where the parser looks for blanks, which it would mishandle: each is
// refused at its place; in strings and comments they are text like any other.
void TestBoardFile::charactersBesideStrings_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("a letter after a blank (found by the fuzzer)")
        << QByteArray(" \xca\x80")
        << QStringList{"board.toml:1:2: not valid TOML: the character '\u0280' (U+0280) may stand only in a quoted "
                       "string or a comment"};
    QTest::newRow("a letter in an unquoted value, after a quote (found by the fuzzer)")
        << QByteArray("# Pitex\nbex = [10v~\"ee\xd2\x8fi~~~~~~~made-u")
        << QStringList{"board.toml:2:15: not valid TOML: an unquoted value may not hold the character '\u048f' "
                       "(U+048F); quote the value as a string"};
    QTest::newRow("a letter as a key")
        << QByteArray("format = 1\n\xc3\xa9 = 2\n")
        << QStringList{"board.toml:2:1: not valid TOML: the character '\u00e9' (U+00E9) may stand only in a quoted "
                       "string or a comment"};
    QTest::newRow("after a backslash in a multi-line string")
        << QByteArray("format = 1\nx = \"\"\"a\\\xca\x80\"\"\"\n")
        << QStringList{"board.toml:2:10: not valid TOML: a backslash followed by '\u0280' (U+0280) is no escape; "
                       "write a backslash as \\\\"};
    QTest::newRow("starting a line a backslash joins")
        << QByteArray("format = 1\nx = \"\"\"a\\\n  \xca\x80\"\"\"\n")
        << QStringList{"board.toml:3:3: not valid TOML: a line joined by a line-ending backslash may not start with "
                       "'\u0280' (U+0280); write it as an escape, \\u0280"};
    // Non-ASCII characters inside a multi-line string, after a line-joining backslash's
    // indentation, and in a comment must all be accepted.
    QByteArray inText = variation("tip = \"Clears the settings memory\"",
                                  "tip = \"\"\"Clears the \xca\x80 \\\n  memory\"\"\"\"  # \xca\x80");
    // A literal string in single quotes holds the same character and must be accepted too.
    inText.replace("text = \"Keep\"", "text = '\xca\x80 keep'");
    QTest::newRow("in strings and comments") << inText << QStringList();
}

void TestBoardFile::charactersBesideStrings()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, lines);
    QCOMPARE(problemLines(readBoardDescriptionBytes(text, QStringLiteral("board.toml"))), lines);
}

void TestBoardFile::checkBoardAsProgram_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("sound") << QStringLiteral(TEST_BOARDS) << "testboard.toml" << 0
                           << "testboard.toml: sound: \"Tinker TB-1 test card\" version 1.2, 5 blocks, 2 lists (5 "
                              "entries), 1 meaning, 9 drawing elements\n"
                           << "";
    QTest::newRow("a problem") << QString() << "broken.toml" << 2 << ""
                               << "broken.toml:117:6: block \"SW1\" lies outside the client area (320x200): its pins "
                                  "reach x 331; move it left or enlarge client-size\n";
    QTest::newRow("no such file") << QString() << "absent.toml" << 2 << ""
                                  << "absent.toml: cannot be read: there is no such file\n";
}

void TestBoardFile::checkBoardAsProgram()
{
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // broken.toml is written anew for every row into the temporary folder, where rows with an
    // empty folder run.
    QFile broken(m_folder.filePath(QStringLiteral("broken.toml")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The same change as the "block off the board" row, so the same message is expected, here at
    // 117:6.
    broken.write(variation("at = [198, 40]", "at = [298, 40]"));
    broken.close();
    // Runs the program with --check-board and the file name; the working directory is set so that
    // the relative name resolves.
    const Run run = velmor({QStringLiteral("--check-board"), file},
                           [&](QProcess &p) { p.setWorkingDirectory(folder.isEmpty() ? m_folder.path() : folder); });
    // err is compared first, so that a failing run shows its message before its status.
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, out);
    // The program exits with 0 for a sound file and 2 for a problem or an unreadable file.
    QCOMPARE(run.status, status);
}

QTEST_GUILESS_MAIN(TestBoardFile)
#include "tst_boardfile.moc"
