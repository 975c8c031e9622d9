// Jumper positions read back from text: the board's own sentence for every CPU entry, the
// spellings that give the same positions on the built-in board and the test card, and the
// reasons a text gives none; a meaning's value as its word; and a
// reading's figure as a manual prints it.
#include "support/builtinfacts.h"
#include "testcard.h"

#include "boarddata/catalogues.h"
#include "jumpers/boardidentification.h"
#include "jumpers/jumperguide.h"
#include "jumpers/jumperprocedures.h"
#include "jumpers/jumperwords.h"
#include "jumpers/positionreading.h"
#include "jumpers/selectorcatalogue.h"
#include "layout/board.h"

#include <QRandomGenerator>
#include <QtTest>

// Qt Test object: QtTest calls each slot named X_data first to build a table of rows, then runs X
// once per row, with QFETCH pulling that row's columns. initTestCase runs once before any of them.
class TestJumperReading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boardSentenceNamesItsEntry_data();
    void boardSentenceNamesItsEntry();
    void spellings_data();
    void spellings();
    void malformed_data();
    void malformed();
    void everyTextGetsAnAnswer();
    void valueWords_data();
    void valueWords();
    void readingFigures_data();
    void readingFigures();

private:
    // The test card's rows, kept for the whole run and read by the rows of spellings, malformed
    // and everyTextGetsAnAnswer whose card flag is set. It stays null only when loading failed,
    // and then initTestCase fails and QtTest runs no test.
    std::unique_ptr<DescribedRows> m_card;
};

void TestJumperReading::initTestCase()
{
    // readTestCard writes its reasons here, and QVERIFY2 prints them when the returned pointer is
    // null.
    QString problems;
    m_card = readTestCard(&problems);
    QVERIFY2(m_card, qPrintable(problems));
}

void TestJumperReading::boardSentenceNamesItsEntry_data()
{
    QTest::addColumn<int>("position");
    // One row per CPU entry, named by its index and its text, so a failing row shows which entry
    // it was. The row carries only the index, and the test looks the entry up again from it.
    const auto entries = cpuSelector().entries;
    for (std::size_t i = 0; i < entries.size(); ++i)
        QTest::addRow("%zu:%s", i, entries[i].text) << static_cast<int>(i);
}

void TestJumperReading::boardSentenceNamesItsEntry()
{
    // The sentence a screen reader hears for the pins of an entry reads back to that entry. The
    // board is fresh, so JP11 and JP10 read "not set".
    QFETCH(int, position);
    const BoardRows &rows = builtinBoardRows();
    const SelectorEntry &entry = cpuSelector().entries[static_cast<std::size_t>(position)];
    // A fresh board: only the CPU entry's fills are set below, so every other block keeps the
    // colors it starts with.
    Board board(rows);
    for (const PinFill &fill : entryFills(rows, cpuSelector(), entry))
        board.setFillColor(fill.pin, fill.color);
    // Round trip: the pins' colors become the spoken sentence, and that sentence is parsed back
    // into an identification.
    const QString sentence = jumperPositionsText(rows, pinColorsOf(board));
    const BoardIdentification identification = identifyBoardPositions(rows, sentence);
    QVERIFY2(identification.error.isEmpty(), qPrintable(identification.error));
    QVERIFY(identification.documented);
    // The report must hold a line of the entry's index, a space and its quoted text, so entry 0
    // gives a line starting with 0 followed by its text in quotes.
    const QString entryLine = QStringLiteral("%1 \"%2\"\n").arg(position).arg(QString::fromLatin1(entry.text));
    QVERIFY2(identification.report.contains(entryLine), qPrintable(identification.report));
    // Only CPU pins were set, so the power-supply list has nothing given.
    QVERIFY2(identification.report.contains(QStringLiteral("Power supply: not given\n")),
             qPrintable(identification.report));
}

void TestJumperReading::spellings_data()
{
    QTest::addColumn<bool>("card"); // the test card, else the program's own board
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("same"); // another spelling of the same positions
    // Each row parses both texts against one board and requires the same result from each. Here
    // "JP3=ACD" and "JP3 = a, c, d" must both close A, C and D.
    QTest::newRow("JP3 closed letters as one word or apart") << false << "JP3=ACD"
                                                             << "JP3 = a, c, d";
    QTest::newRow("JP3 closed letters or each position") << false << "JP3=ACD"
                                                         << "JP3 A closed B open C closed D closed";
    QTest::newRow("JP3 closed pairs joined by +") << false << "JP3=A+C+D"
                                                  << "JP3=ACD";
    QTest::newRow("JP3 positions in any order") << false << "JP3 D closed C open B open A closed"
                                                << "JP3=AD";
    QTest::newRow("JP3 one closed, at the end of the text") << false << "JP3=B"
                                                            << "JP3 A open B closed C open D open";
    QTest::newRow("JP3 none") << false << "JP3=none"
                              << "JP3 a OPEN b Open c open d open";
    // The "not set" parts add nothing, so this text reduces to JP8 1-2 and JP3 B closed, which is
    // what the second spelling gives.
    QTest::newRow("what reads not set is not given") << false << "JP7 not set, JP8 1-2, JP3 A not set B closed"
                                                     << "JP8=1-2 JP3 B closed";
    QTest::newRow("blocks in any order and case") << false << "JP10 2-3 JP7 1-2, JP11=1-2"
                                                  << "jp7=1-2 jp11=1-2 jp10=2-3";
    QTest::newRow("a block no list sets") << false << "JP1 1-2"
                                          << "jp1=1-2";
    QTest::newRow("switches numbered or in order") << true << "SW1 1 on 2 off 3 off 4 on"
                                                   << "SW1=on,off,off,on";
    QTest::newRow("a switch not set is left out") << true << "SW1 1 on 2 not set"
                                                  << "sw1 1 ON";
    QTest::newRow("a header of the card") << true << "JP3=A+C"
                                          << "JP3 A closed B open C closed";
    QTest::newRow("two pins") << true << "JP2 closed, JP1 2-3"
                              << "jp1=2-3 jp2=CLOSED";
}

void TestJumperReading::spellings()
{
    QFETCH(bool, card);
    QFETCH(QString, text);
    QFETCH(QString, same);
    // One board for both texts, so a difference can only come from the spelling.
    const BoardRows &board = card ? m_card->rows() : builtinBoardRows();
    const ParsedPositions a = parsePositions(board, text);
    const ParsedPositions b = parsePositions(board, same);
    // The two errors are joined, so whichever text failed shows its reason.
    QVERIFY2(a.given && b.given, qPrintable(a.error + b.error));
    // Both parts of the result must match, not only one of them.
    QCOMPARE(a.given->named, b.given->named);
    QCOMPARE(a.given->covered, b.given->covered);
}

void TestJumperReading::malformed_data()
{
    QTest::addColumn<bool>("card");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    // Each text must be refused with exactly this wording, so changing any message breaks its row
    // here.
    QTest::newRow("no position 1-3") << false << "JP7 1-3, JP8 1-2"
                                     << "JP7 takes 1-2 or 2-3, not \"1-3\"";
    QTest::newRow("a position missing at the end") << false << "JP7"
                                                   << "JP7 needs a position, 1-2 or 2-3";
    QTest::newRow("a block twice") << false << "JP7=1-2 JP8=1-2 jp7=2-3"
                                   << "JP7 is given twice";
    QTest::newRow("a pair without open or closed") << false << "JP3 A open B"
                                                   << "JP3 B needs open or closed";
    QTest::newRow("a pair twice") << false << "JP3 A open A closed"
                                  << "JP3 A is given twice";
    QTest::newRow("a letter no pair has") << false << "JP3=AE"
                                          << "JP3 takes its pairs A to D open or closed, its closed pairs "
                                             "(\"A+D\"), or none, not \"AE\"";
    // A text of separators alone names no block and gets the general reason rather than one about
    // a block.
    QTest::newRow("only separators") << false << " , "
                                     << "the text names no jumper block";
    // The names listed in the error come from the card's own blocks, not from the built-in board.
    QTest::newRow("a block the card does not have") << true << "JP9=1-2"
                                                    << "\"JP9\" is not a block of this board (JP1, JP2, JP3, SW1, JP5)";
    QTest::newRow("too few switches") << true << "SW1=on,off"
                                      << "SW1 needs a position, its 4 switches on or off (\"on,on,on,on\")";
    QTest::newRow("a switch past the last") << true << "SW1 1 on 5 off"
                                            << "SW1 has switches 1 to 4, not 5";
    QTest::newRow("a switch without on or off") << true << "SW1 2 open"
                                                << "SW1 switch 2 needs on or off";
}

void TestJumperReading::malformed()
{
    QFETCH(bool, card);
    QFETCH(QString, text);
    QFETCH(QString, error);
    const ParsedPositions parsed = parsePositions(card ? m_card->rows() : builtinBoardRows(), text);
    QVERIFY(!parsed.given);
    QCOMPARE(parsed.error, error);
}

void TestJumperReading::everyTextGetsAnAnswer()
{
    // Texts made at random from the words positions are written in, for both boards: each gets
    // its positions or one reason, and none keeps the reader going round (a text that ends after
    // a header's closed pairs once did). Seeded, so a failure comes back the same.
    static const char *const Words[] = {"JP1",    "JP2", "JP3",    "JP7", "JP11", "SW1", "JP5", "A",    "B",
                                        "C",      "D",   "AC",     "A+C", "A+",   "+",   "ACD", "none", "open",
                                        "closed", "not", "set",    "1-2", "2-3",  "1",   "2",   "4",    "5",
                                        "on",     "off", "on,off", "=",   ",",    "x"};
    // A fixed seed of 24 gives the same 4000 texts on every run.
    QRandomGenerator random(24);
    for (int i = 0; i < 4000; ++i) {
        QStringList words;
        // bounded(1, 12) excludes 12, so each text has 1 to 11 words. Each word is drawn from the
        // whole list.
        for (int n = int(random.bounded(1, 12)); n > 0; --n)
            words << QLatin1String(Words[random.bounded(int(std::size(Words)))]);
        const QString text = words.join(u' ');
        // Odd passes use the card and even passes the built-in board, so each board gets 2000
        // texts.
        const ParsedPositions parsed = parsePositions(i % 2 ? m_card->rows() : builtinBoardRows(), text);
        // The only check is that a result and an error never come together and are never both
        // missing. A reader stuck in a loop shows up as the test never finishing, not as a failed
        // check.
        QVERIFY2(parsed.given.has_value() == parsed.error.isEmpty(), qPrintable(text));
    }
}

void TestJumperReading::valueWords_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("word");
    QTest::newRow("whole") << 66.0 << "66";
    QTest::newRow("a fraction") << 4.5 << "4.5";
    // QString::number with its default format would write 1234567 as 1.23457e+06 and lose digits.
    // This row and the small one below need the plain, exact decimal.
    QTest::newRow("seven digits, no exponent") << 1234567.0 << "1234567";
    QTest::newRow("the largest a description has") << 1e9 << "1000000000";
    QTest::newRow("negative") << -0.25 << "-0.25";
    // Negative zero must be written without its sign.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("small, no exponent") << 0.0000001 << "0.0000001";
}

void TestJumperReading::valueWords()
{
    // A meaning's value as the command line offers it and the page's address writes it: a plain
    // decimal that reads back as the value, so two values never share a word.
    QFETCH(double, value);
    QFETCH(QString, word);
    QCOMPARE(valueWord(value), word);
    // The word must also read back as the value, so a word that has been rounded fails here even
    // when it looks right.
    QCOMPARE(word.toDouble(), value);
}

void TestJumperReading::readingFigures_data()
{
    // The bus clock as a description writes it, rounded: 133.333 for 133 1/3.
    QTest::addColumn<double>("bus"); // the bus clock's exact figure, as a description writes it
    QTest::addColumn<double>("multiplier");
    QTest::addColumn<QString>("figure");
    // The expected figures are those of the exact thirds, rounded down. 133 1/3 × 4.5 is exactly
    // 600, though 133.333 × 4.5 is 599.9985. 66 2/3 × 4 is 266.67 and 83 1/3 × 3.5 is 291.67, and
    // these print as 266 and 291, not rounded up.
    QTest::newRow("133 1/3 MHz at 4.5x, written 133.333") << 133.333 << 4.5 << "600 MHz";
    QTest::newRow("66 2/3 MHz at 4.5x, written 66.6667") << 66.6667 << 4.5 << "300 MHz";
    QTest::newRow("66 2/3 MHz at 4x: a 266, as CPU names count") << 66.6667 << 4.0 << "266 MHz";
    QTest::newRow("83 1/3 MHz at 3.5x: 291, not 292") << 83.3333 << 3.5 << "291 MHz";
    QTest::newRow("whole figures") << 100.0 << 3.0 << "300 MHz";
}

void TestJumperReading::readingFigures()
{
    // A made-up board: two switches give the bus clock, one more the multiplier; all on but B2.
    QFETCH(double, bus);
    QFETCH(double, multiplier);
    QFETCH(QString, figure);
    // Two DIP blocks: SWB with pins B1 and B2 for the bus clock, and SWM with the single pin M1
    // for the multiplier.
    static const char *const BusPins[] = {"B1", "B2"};
    static const char *const MultiplierPins[] = {"M1"};
    const BlockRow blocks[] = {{"SWB", BlockKind::Dip, BusPins}, {"SWM", BlockKind::Dip, MultiplierPins}};
    const PinSet off = 0, on = 1;
    // Value 2 is the multiplier under test, set when M1's set is on. The row "other" needs M1 off,
    // which the pins never show, so it cannot match.
    const ValueRow multiplierValues[] = {{2, "multiplier", multiplier, {&on, 1}}, {3, "other", 1, {&off, 1}}};
    // The reading's product lists meaning indices 0 and 1, so its figure is the bus clock times
    // the multiplier.
    const int busBlocks[] = {0}, multiplierBlocks[] = {1}, product[] = {0, 1};
    // The one pattern SWB must show for the bus value to read. The pins below leave B2 off and B1
    // on.
    const PinSet busPins[] = {0b01};
    const ValueRow busValue[] = {{1, "bus", bus, busPins}};
    const MeaningRow meanings[] = {{"bus", "Bus clock", nullptr, busBlocks, busValue},
                                   {"multiplier", "Multiplier", nullptr, multiplierBlocks, multiplierValues}};
    const ReadingRow reading{"CPU clock", product, "MHz"};
    // Value-initialized, so every field not set below stays empty.
    BoardRows board{};
    board.blocks = blocks;
    board.meanings = meanings;
    // Every pin shows the on color except B2, which shows off.
    const auto pins = [](const char *pin) { return std::string_view(pin) == "B2" ? JumperOffColor : JumperOnColor; };
    // The figure is the product written with the reading's unit, for example 100 × 3 as "300 MHz".
    QCOMPARE(readingFigureText(board, pins, reading), figure);
}

QTEST_GUILESS_MAIN(TestJumperReading)
#include "tst_jumperreading.moc"
