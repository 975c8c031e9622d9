// The command line read in process: each argument list to the invocation it asks for, or to the
// exact reason it is refused; and which of the toolkit's messages say that memory ran out.
#include "boarddata/catalogues.h"
#include "cli/commandline.h"
#include "cli/outofmemory.h"

#include <QtTest>

namespace {

/// An invocation as one line, every field a test may look at, so a row states it whole.
QString describe(const Invocation &inv)
{
    // Both tables are indexed by the enum's int value, so their order must follow Invocation::Mode
    // and the format enum.
    static const char *const Modes[] = {"window",  "list",     "export",      "help",
                                        "version", "identify", "check-board", "print-board"};
    static const char *const Formats[] = {"text", "markdown", "csv"};
    QString line = QString::fromLatin1(Modes[int(inv.mode)]);
    if (inv.mode == Invocation::Mode::List)
        line += QStringLiteral(" format=") + QLatin1String(Formats[int(inv.format)]);
    if (inv.mode == Invocation::Mode::Export) {
        // The path is raw bytes. Percent-encoding, with / and . kept, makes it printable; for
        // example out/board.pdf stays as it is.
        line += QStringLiteral(" path=") + QString::fromLatin1(inv.exportRequest.path.toPercentEncoding("/."));
        // The entries and values picked, each by its option: a list position, a value's text.
        for (const auto &[list, position] : inv.exportRequest.listPicks)
            line += QStringLiteral(" %1=%2").arg(QLatin1String(list->option)).arg(position);
        // A meaning pick is written with the value's own text, so 100MHz on the command line shows
        // as 100 MHz.
        for (const auto &[meaning, value] : inv.exportRequest.meaningPicks)
            line += QStringLiteral(" %1=%2").arg(QLatin1String(meaning->option), QLatin1String(value->text));
    }
    // The page size is written whatever the mode, so a row would also show one set outside an
    // export.
    if (inv.exportRequest.pageSize)
        line += QStringLiteral(" page=") + inv.exportRequest.pageSize->key();
    if (inv.openPanel)
        line += QStringLiteral(" with its panel");
    return line;
}

// parseArguments takes raw bytes like a program's argv, so the test arguments are encoded as
// UTF-8.
QByteArrayList bytes(const QStringList &arguments)
{
    QByteArrayList list;
    for (const QString &a : arguments)
        list << a.toUtf8();
    return list;
}

} // namespace

class TestArguments : public QObject
{
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void fileNameKeepsItsBytes();
    void messagesOfMemoryRunningOut_data();
    void messagesOfMemoryRunningOut();
};

void TestArguments::accepted_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("invocation");
    QTest::newRow("nothing: the window") << QStringList{} << "window";
    QTest::newRow("list") << QStringList{"--list"} << "list format=text";
    QTest::newRow("format before the mode") << QStringList{"--format", "markdown", "--list"} << "list format=markdown";
    QTest::newRow("format with = and in capitals") << QStringList{"--list", "--format=CSV"} << "list format=csv";
    QTest::newRow("export with defaults") << QStringList{"--export", "board.png"} << "export path=board.png";
    QTest::newRow("export, every choice")
        << QStringList{"--export=out/board.pdf", "--cpu", "3", "--power", "ATX", "--sdram", "non-pc100"}
        << "export path=out/board.pdf cpu=3 power=1 sdram=1";
    QTest::newRow("a list's entry by position where its entries have words")
        << QStringList{"--export", "a.png", "--sdram", "0"} << "export path=a.png sdram=0";
    QTest::newRow("cpu by a part of its text")
        << QStringList{"--export", "a.html", "--cpu", "350afr"} << "export path=a.html cpu=23";
    QTest::newRow("cpu by its whole text, without its leading blank")
        << QStringList{"--export", "a.png", "--cpu", "amd k6 266afr(66MHz,4.0x,2.2V)"} << "export path=a.png cpu=17";
    QTest::newRow("meanings with units, 3.0 as 3")
        << QStringList{"--export", "a.png", "--bus", "100MHz", "--multiplier", "3.0x", "--voltage", "2.2v"}
        << "export path=a.png bus=100 MHz multiplier=3.0x voltage=2.2 V";
    QTest::newRow("a meaning alone, by its text and with its power supply")
        << QStringList{"--export", "a.png", "--voltage", "3.52 v", "--power", "atx"}
        << "export path=a.png power=1 voltage=3.52 V";
    QTest::newRow("page size by its short name")
        << QStringList{"--export", "a.pdf", "--page-size", "a5"} << "export path=a.pdf page=A5";
    QTest::newRow("page size with = and in capitals")
        << QStringList{"--export", "a.pdf", "--page-size=LETTER"} << "export path=a.pdf page=Letter";
    QTest::newRow("help, short") << QStringList{"-h"} << "help";
    QTest::newRow("version") << QStringList{"--version"} << "version";
    QTest::newRow("the board's description") << QStringList{"--print-board"} << "print-board";
    QTest::newRow("the window with its panel") << QStringList{"--panel"} << "window with its panel";
    // The identify mode's argument is not part of the description, so only the mode is checked.
    QTest::newRow("identify") << QStringList{"--identify", "JP7=1-2 JP3=B"} << "identify";
}

void TestArguments::accepted()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, invocation);
    // The options, list entries and documented values that the parser accepts are taken from the
    // built-in board rows.
    const ParsedArguments parsed = parseArguments(builtinBoardRows(), bytes(arguments));
    QVERIFY2(parsed.invocation, qPrintable(parsed.error));
    QCOMPARE(describe(*parsed.invocation), invocation);
    // An accepted argument list must also leave no error text.
    QVERIFY(parsed.error.isEmpty());
}

void TestArguments::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown option") << QStringList{"--colour"} << "unknown option --colour";
    QTest::newRow("stray word") << QStringList{"board.png"} << "unexpected argument board.png";
    QTest::newRow("value to a flag") << QStringList{"--list=yes"} << "--list takes no value";
    QTest::newRow("option twice") << QStringList{"--list", "--list"} << "--list is given twice";
    // The message names the later mode first and the one it conflicts with second.
    QTest::newRow("two modes") << QStringList{"--list", "--version"} << "--version cannot be combined with --list";
    QTest::newRow("export without a name")
        << QStringList{"--export"} << "--export needs a file name ending in .png, .pdf or .html";
    // A word starting with -- after --export is not taken as the file name.
    QTest::newRow("export followed by an option")
        << QStringList{"--export", "--cpu", "3"}
        << "--export needs a file name ending in .png, .pdf or .html, but --cpu follows it";
    QTest::newRow("empty cpu") << QStringList{"--export", "a.png", "--cpu", ""}
                               << "--cpu needs a list position or a part of an entry's text, but it is empty";
    QTest::newRow("cpu alone") << QStringList{"--cpu", "3"} << "--cpu is only used with --export";
    QTest::newRow("format alone") << QStringList{"--format", "csv"} << "--format is only used with --list";
    QTest::newRow("panel without the window")
        << QStringList{"--list", "--panel"} << "--panel is only used to open the window";
    QTest::newRow("bad extension") << QStringList{"--export", "board.jpg"}
                                   << "--export board.jpg: the file name must end in .png, .pdf or .html";
    QTest::newRow("position past the list")
        << QStringList{"--export", "a.png", "--cpu", "44"} << "--cpu 44: there is no list position 44 (0 to 43)";
    QTest::newRow("no entry contains the text")
        << QStringList{"--export", "a.png", "--cpu", "pentium 4"}
        << "--cpu \"pentium 4\": no CPU type entry contains it (see velmor --list)";
    // When several entries match, each is listed with its position and its full quoted text,
    // leading blank included.
    QTest::newRow("two entries contain the text") << QStringList{"--export", "a.png", "--cpu", "266afr"}
                                                  << "--cpu \"266afr\" is ambiguous; 2 CPU type entries contain it:\n"
                                                     "  17 \" AMD K6 266AFR(66MHz,4.0x,2.2V)\"\n"
                                                     "  20 \" AMD K6-2 266AFR(66MHz,4.0x,2.2V)\"";
    QTest::newRow("page size for a PNG") << QStringList{"--export", "a.png", "--page-size", "a4"}
                                         << "--page-size is only used with a PDF export";
    QTest::newRow("no such page size") << QStringList{"--export", "a.pdf", "--page-size", "a99"}
                                       << "--page-size a99: not a page size (a4, letter, legal, a3, a5, ...)";
    QTest::newRow("a word the list does not have")
        << QStringList{"--export", "a.png", "--power", "atx2"} << "--power atx2: choose at or atx";
    QTest::newRow("a value the meaning does not document")
        << QStringList{"--export", "a.png", "--bus", "67"}
        << "--bus 67: not a documented bus clock; choose 60 MHz, 66 MHz, 75 MHz, 83 MHz, 95 MHz or 100 MHz";
    QTest::newRow("a value in another unit")
        << QStringList{"--export", "a.png", "--multiplier", "3v"}
        << "--multiplier 3v: not a documented multiplier; choose 2.0x, 2.5x, 3.0x, 3.5x, 4.0x, 4.5x or 5.0x";
    QTest::newRow("a value given twice") << QStringList{"--export", "a.png", "--bus", "66", "--bus", "60"}
                                         << "--bus is given twice";
    QTest::newRow("a value and an entry that set one block")
        << QStringList{"--export", "a.png", "--cpu", "21", "--multiplier", "3"}
        << "--cpu cannot be combined with --multiplier: both set JP4";
}

void TestArguments::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const ParsedArguments parsed = parseArguments(builtinBoardRows(), bytes(arguments));
    // A refused argument list yields no invocation at all.
    QVERIFY(!parsed.invocation);
    QCOMPARE(parsed.error, error);
}

void TestArguments::fileNameKeepsItsBytes()
{
    // Bytes that are no valid text name a file as well: the name is kept as given, not decoded.
    const QByteArray name("bad\xff\xfe.png");
    // The bytes are passed directly rather than through bytes(), which would first have to decode
    // them as a QString.
    const ParsedArguments parsed = parseArguments(builtinBoardRows(), {"--export", name});
    QVERIFY2(parsed.invocation, qPrintable(parsed.error));
    QCOMPARE(parsed.invocation->exportRequest.path, name);
}

void TestArguments::messagesOfMemoryRunningOut_data()
{
    // The toolkit's words, and the picture encoder's through it, that end an export as one line.
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("ranOut");
    QTest::newRow("a picture too large") << "QImage: out of memory, returning null image" << true;
    // A failed thread start is also counted as memory running out.
    QTest::newRow("no worker thread") << "QThread::start: Thread creation error: Resource temporarily unavailable"
                                      << true;
    QTest::newRow("the PNG encoder's warning") << "libpng warning: Out of memory" << true;
    QTest::newRow("the PNG encoder's error") << "libpng error: insufficient memory" << true;
    // A libpng prefix alone is not enough: only the warnings and errors that speak of memory
    // count.
    QTest::newRow("another encoder warning") << "libpng warning: iCCP: known incorrect sRGB profile" << false;
}

void TestArguments::messagesOfMemoryRunningOut()
{
    QFETCH(QString, message);
    QFETCH(bool, ranOut);
    QCOMPARE(saysMemoryRanOut(message), ranOut);
}

// The tests need no GUI application object, so the GUI-less main is used.
QTEST_GUILESS_MAIN(TestArguments)
#include "tst_arguments.moc"
