// The jumper tables and procedures: the built-in board's entries set the rows of the CPU table
// written out by hand, rows agree with the CPU texts, write order, which pins each procedure
// touches, and codes without a row; what the blocks stand for, against the board's legend and
// every row of the CPU table; the CPU clock as the manual prints it.
#include "recordingwindow.h"
#include "support/builtinfacts.h"

#include "boarddata/catalogues.h"
#include "jumpers/jumperprocedures.h"
#include "jumpers/jumperwords.h"
#include "jumpers/selection.h"
#include "jumpers/selectorcatalogue.h"
#include "layout/board.h"

#include <QRegularExpression>
#include <QtTest>
#include <set>

namespace {

using Blocks3 = std::array<Position, 3>;
constexpr Position P12 = Position::OneTwo;
constexpr Position P23 = Position::TwoThree;

// What the board's manual says the blocks mean, written out independently of the table.
// clang-format off
const std::map<QString, Blocks3> BusClock = {      // JP7, JP8, JP9
    {"60MHz",  {P23, P23, P23}}, {"66MHz", {P12, P23, P23}}, {"75MHz", {P12, P12, P23}},
    {"83MHz",  {P12, P23, P12}}, {"95MHz", {P23, P12, P12}}, {"100MHz", {P12, P12, P12}},
};
const std::map<QString, Blocks3> Multiplier = {    // JP4, JP5, JP6
    {"2x",   {P23, P12, P12}}, {"2.x",  {P23, P12, P12}}, {"2.0x", {P23, P12, P12}},
    {"2.5x", {P23, P23, P12}}, {"3x",   {P12, P23, P12}}, {"3.0x", {P12, P23, P12}},
    {"3.5x", {P12, P12, P12}}, {"4.0x", {P23, P12, P23}}, {"4.5x", {P23, P23, P23}},
    {"5x",   {P12, P12, P23}},
};
const std::map<QString, QString> Voltage = {       // JP3 A B C D, 1 = closed
    {"3.52V", "1111"}, {"3.3V", "1011"}, {"3.2V", "0011"}, {"2.9V", "1001"},
    {"2.8V", "0001"}, {"2.8/3.3V", "0001"}, {"2.2V", "0100"},
};

// The rows whose texts name no clock or multiplier, with what their positions stand for on the
// legend (its column of other rows with these positions): row, MHz, multiplier in tenths.
struct OlderCpuRow {
    int code;
    int megahertz;
    int tenths;
};
constexpr OlderCpuRow OlderCpuRows[] = {
    { 1, 60, 35}, { 2, 66, 35}, { 3, 60, 20}, { 4, 66, 20}, { 5, 60, 25}, { 6, 66, 25},
    { 7, 66, 30}, { 8, 66, 25}, { 9, 66, 30}, {10, 66, 35}, {11, 60, 20}, {12, 66, 20},
    {13, 60, 25}, {14, 66, 25}, {15, 66, 25}, {16, 66, 30}, {17, 66, 35},
};
// clang-format on

const std::vector<std::string> CpuPinOrder = {"V1JP7", "V2JP7", "V3JP7", "V1JP8", "V2JP8", "V3JP8", "v1jp9",
                                              "v2jp9", "v3jp9", "h1jp4", "h2jp4", "h3jp4", "h1jp5", "h2jp5",
                                              "h3jp5", "h1jp6", "h2jp6", "h3jp6", "a1JP3", "a2JP3", "b1JP3",
                                              "b2jp3", "c1jp3", "c2jp3", "d1jp3", "d2jp3"};

QString contacts(const CpuJumperRow &r)
{
    QString s;
    for (Contact c : {r.a, r.b, r.c, r.d})
        s += c == Contact::Closed ? u'1' : u'0';
    return s;
}

std::vector<std::string> writtenPins(const RecordingWindow &w)
{
    std::vector<std::string> pins;
    for (const std::string &call : w.callsOf("setFillColor"))
        pins.push_back(call.substr(13, call.find(' ', 13) - 13));
    return pins;
}

/// A decimal as the entry texts write it, in hundredths: "2.2" 220, "3.52" 352, "2." and "2" 200.
int hundredths(const QString &decimal)
{
    const QString whole = decimal.section(u'.', 0, 0);
    const QString fraction = (decimal.section(u'.', 1) + QStringLiteral("00")).left(2);
    return whole.toInt() * 100 + fraction.toInt();
}

/// The bus clock, multiplier (tenths) and voltage (hundredths) an entry text names; 0 for what
/// it does not name. Of "2.8/3.3V" the board's legend sets the first.
std::array<int, 3> namedMeanings(const QString &text)
{
    static const QRegularExpression voltage(QStringLiteral("([0-9.]+)(/[0-9.]+)?[Vv]\\)"));
    static const QRegularExpression clockAndMultiplier(QStringLiteral("\\((\\d+)MHz,([0-9.]+)x,"));
    std::array<int, 3> named{};
    if (const auto m = clockAndMultiplier.match(text); m.hasMatch())
        named = {m.captured(1).toInt(), hundredths(m.captured(2)) / 10, 0};
    if (const auto v = voltage.match(text); v.hasMatch())
        named[2] = hundredths(v.captured(1));
    return named;
}

/// Pins with these fills; every other pin shows a color no position gives, so its block reads none.
PinColors colorsOf(const std::vector<PinFill> &fills)
{
    std::map<std::string, Color> colors;
    for (const PinFill &f : fills)
        colors[f.pin] = f.color;
    return [colors](const char *pin) {
        const auto it = colors.find(pin);
        return it == colors.end() ? Color(0xFF0000) : it->second;
    };
}

/// Fills as "pin color" texts, which compare by the pins' names.
QStringList fillTexts(const std::vector<PinFill> &fills)
{
    QStringList texts;
    for (const PinFill &f : fills)
        texts << QStringLiteral("%1 %2").arg(QLatin1String(f.pin)).arg(f.color, 6, 16, QLatin1Char('0'));
    return texts;
}

const MeaningRow &meaning(std::size_t m)
{
    return builtinBoardRows().meanings[m];
}

/// The value of a meaning of the built-in board that is this number, in the unit of its texts.
const ValueRow *valueNumbered(const MeaningRow &meaning, double value)
{
    for (const ValueRow &v : meaning.values) {
        if (qFuzzyCompare(v.value, value))
            return &v;
    }
    return nullptr;
}

/// Every way to give N blocks one of two positions.
template<typename T, std::size_t N>
std::vector<std::array<T, N>> allCombinations(T first, T second)
{
    std::vector<std::array<T, N>> all;
    for (unsigned bits = 0; bits < (1u << N); ++bits) {
        std::array<T, N> c{};
        for (std::size_t i = 0; i < N; ++i)
            c[i] = bits & (1u << i) ? second : first;
        all.push_back(c);
    }
    return all;
}

} // namespace

class TestJumperTables : public QObject
{
    Q_OBJECT

private slots:
    void rowAgreesWithEntryText_data();
    void rowAgreesWithEntryText();
    void everyCodeReachedOnce();
    void cpuWritesAllPinsInOrder();
    void defaultCpuRowFills();
    void cpuCodeWithoutRowChangesNothing_data();
    void cpuCodeWithoutRowChangesNothing();
    void boardJumpers_data();
    void boardJumpers();
    void boardJumperCodeWithoutRowChangesNothing();
    void meaningsOfEveryCpuRow_data();
    void meaningsOfEveryCpuRow();
    void meaningTablesAreTheLegend();
    void cpuClock_data();
    void cpuClock();
    void meaningValuesAsDocumented();
    void boardReadBackFindsTheEntries();
    void meaningsWriteAsTheCpuProcedure();
};

void TestJumperTables::rowAgreesWithEntryText_data()
{
    QTest::addColumn<int>("position");
    const auto entries = cpuSelector().entries;
    for (std::size_t i = 0; i < entries.size(); ++i)
        QTest::addRow("%zu:%s", i, entries[i].text) << int(i);
}

void TestJumperTables::rowAgreesWithEntryText()
{
    // The entry sets the row of its code, block by block; the row is what its text names.
    QFETCH(int, position);
    const SelectorEntry &entry = cpuSelector().entries[std::size_t(position)];
    const QString text = QString::fromLatin1(entry.text);
    const auto row = findCpuJumperRow(entry.itemCode / 100);
    QVERIFY(row);
    QCOMPARE(std::vector<PinSet>(entry.positions.begin(), entry.positions.end()), pinSets(*row));

    static const QRegularExpression voltage(QStringLiteral("([0-9./]+)[Vv]\\)"));
    const auto v = voltage.match(text);
    QVERIFY2(v.hasMatch(), "every entry names a voltage");
    QString volts = v.captured(1) + u'V';
    QVERIFY2(Voltage.count(volts), qPrintable(volts));
    QCOMPARE(contacts(*row), Voltage.at(volts));

    static const QRegularExpression clockAndMultiplier(QStringLiteral("\\((\\d+MHz),([0-9.]+x),"));
    const auto m = clockAndMultiplier.match(text);
    if (!m.hasMatch())
        return; // the older CPUs name neither
    QCOMPARE((Blocks3{row->jp7, row->jp8, row->jp9}), BusClock.at(m.captured(1)));
    QCOMPARE((Blocks3{row->jp4, row->jp5, row->jp6}), Multiplier.at(m.captured(2)));
}

void TestJumperTables::everyCodeReachedOnce()
{
    // The list has a case for every row of the table and no other, each the entry that sets it.
    std::vector<int> rowCodes;
    for (const CpuJumperRow &row : cpuJumperTable())
        rowCodes.push_back(row.code);
    QCOMPARE(caseCodes(cpuSelector()), rowCodes);
    std::map<int, int> entriesPerCode;
    for (const SelectorEntry &e : cpuSelector().entries)
        ++entriesPerCode[e.itemCode / 100];
    for (const CpuJumperRow &row : cpuJumperTable()) {
        QCOMPARE(entriesPerCode[row.code], row.code == 18 ? 2 : 1);
        const SelectorEntry *entry = caseOf(cpuSelector(), row.code);
        QVERIFY(entry);
        QCOMPARE(std::vector<PinSet>(entry->positions.begin(), entry->positions.end()), pinSets(row));
    }
}

void TestJumperTables::cpuWritesAllPinsInOrder()
{
    RecordingWindow window;
    window.select("CBOCPU", 2302);
    setListJumpers(builtinBoardRows(), window, cpuSelector());
    QCOMPARE(writtenPins(window), CpuPinOrder);
    // It reads its own list only, the index before the item code.
    QCOMPARE(window.calls.at(0), std::string("listIndex CBOCPU"));
    QCOMPARE(window.calls.at(1), std::string("itemData CBOCPU 0"));
    QCOMPARE(window.calls.size(), std::size_t{28});
}

void TestJumperTables::defaultCpuRowFills()
{
    RecordingWindow window;
    window.select("CBOCPU", 2102);
    setListJumpers(builtinBoardRows(), window, cpuSelector());
    const std::set<std::string> grey = {"V1JP7", "V2JP7", "V1JP8", "V2JP8", "v1jp9", "v2jp9", "h1jp4",
                                        "h2jp4", "h2jp5", "h3jp5", "h1jp6", "h2jp6", "b1JP3", "b2jp3"};
    QCOMPARE(window.fills.size(), std::size_t{26});
    for (const auto &[pin, color] : window.fills)
        QCOMPARE(color, grey.count(pin) ? JumperOnColor : JumperOffColor);
}

void TestJumperTables::cpuCodeWithoutRowChangesNothing_data()
{
    QTest::addColumn<int>("itemCode");
    QTest::addColumn<int>("row");
    QTest::newRow("4300 selects row 43") << 4300 << 43;
    QTest::newRow("4399 selects row 43") << 4399 << 43;
    QTest::newRow("100 selects row 1") << 100 << 1;
    QTest::newRow("199 selects row 1") << 199 << 1;
    QTest::newRow("4400 selects nothing") << 4400 << 0;
    QTest::newRow("32767 selects nothing") << 32767 << 0;
    QTest::newRow("99 selects nothing") << 99 << 0;
    QTest::newRow("-150 selects nothing") << -150 << 0;
    QTest::newRow("-32768 selects nothing") << -32768 << 0;
}

void TestJumperTables::cpuCodeWithoutRowChangesNothing()
{
    QFETCH(int, itemCode);
    QFETCH(int, row);
    RecordingWindow window;
    window.select("CBOCPU", itemCode);
    setListJumpers(builtinBoardRows(), window, cpuSelector());
    QCOMPARE(writtenPins(window).size(), row ? std::size_t{26} : std::size_t{0});
    if (row) {
        const auto fills = cpuPinFills(*findCpuJumperRow(row));
        for (const PinFill &f : fills)
            QCOMPARE(window.fills.at(f.pin), f.color);
    }
}

void TestJumperTables::boardJumpers_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("itemCode");
    QTest::addColumn<QStringList>("pins");
    QTest::addColumn<QString>("fills"); // pin 1 to 3, 1 = grey
    const QStringList jp11{"v1jp11", "v2jp11", "v3jp11"};
    const QStringList jp10{"v1jp10", "v2jp10", "v3jp10"};
    QTest::newRow("AT: JP11 1-2") << QByteArray("cbops") << 5000 << jp11 << "110";
    QTest::newRow("ATX: JP11 2-3") << QByteArray("cbops") << 5100 << jp11 << "011";
    QTest::newRow("PC100: JP10 2-3") << QByteArray("cbosdr") << 5200 << jp10 << "011";
    QTest::newRow("non-PC100: JP10 1-2") << QByteArray("cbosdr") << 5300 << jp10 << "110";
}

void TestJumperTables::boardJumpers()
{
    QFETCH(QByteArray, list);
    QFETCH(int, itemCode);
    QFETCH(QStringList, pins);
    QFETCH(QString, fills);
    RecordingWindow window;
    window.select(list.toStdString(), itemCode);
    const Selector *selector = findSelector(builtinBoardRows(), list.toStdString());
    QVERIFY(selector);
    setListJumpers(builtinBoardRows(), window, *selector); // as the list's Click event runs it
    std::vector<std::string> expected;
    for (const QString &p : pins)
        expected.push_back(p.toStdString());
    QCOMPARE(writtenPins(window), expected); // pin 1 to 3 and nothing else
    for (int i = 0; i < 3; ++i)
        QCOMPARE(window.fills.at(expected[i]), fills[i] == u'1' ? JumperOnColor : JumperOffColor);
    QCOMPARE(window.callsOf("listIndex").size(), std::size_t{1});
    QCOMPARE(window.callsOf("listIndex").front(), "listIndex " + list.toStdString());
}

void TestJumperTables::boardJumperCodeWithoutRowChangesNothing()
{
    RecordingWindow window;
    window.select("cbops", 5200); // the SDRAM codes are not power-supply cases
    setListJumpers(builtinBoardRows(), window, powerSelector());
    window.select("cbosdr", 5100);
    setListJumpers(builtinBoardRows(), window, sdramSelector());
    QVERIFY(writtenPins(window).empty());
}

void TestJumperTables::meaningsOfEveryCpuRow_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("megahertz");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<int>("centivolts");
    for (const CpuJumperRow &row : cpuJumperTable()) {
        // What the texts of the row's entries name; the entries of one row must name the same.
        std::optional<std::array<int, 3>> named;
        QStringList texts;
        for (const SelectorEntry &e : cpuSelector().entries) {
            if (e.itemCode / 100 != row.code)
                continue;
            const auto n = namedMeanings(QString::fromLatin1(e.text));
            QVERIFY2(!named || *named == n, e.text);
            named = n;
            texts << QString::fromLatin1(e.text);
        }
        QVERIFY2(named && (*named)[2] != 0, "every row has an entry, and every entry names a voltage");
        for (const OlderCpuRow &older : OlderCpuRows) {
            if (older.code != row.code)
                continue;
            QVERIFY2((*named)[0] == 0, "a row the legend counts as older names no clock");
            named = {older.megahertz, older.tenths, (*named)[2]};
        }
        QVERIFY2((*named)[0] != 0, qPrintable(texts.join(u';')));
        QTest::addRow("row %d:%s", row.code, qPrintable(texts.join(u';')))
            << row.code << (*named)[0] << (*named)[1] << (*named)[2];
    }
}

void TestJumperTables::meaningsOfEveryCpuRow()
{
    QFETCH(int, code);
    QFETCH(int, megahertz);
    QFETCH(int, tenths);
    QFETCH(int, centivolts);
    // The board's meanings read the row's pins as the values its entries name.
    const auto row = findCpuJumperRow(code);
    QVERIFY(row);
    const PinColors pins = colorsOf(cpuPinFills(*row));
    const BoardRows &board = builtinBoardRows();
    const ValueRow *bus = meaningValueShown(board, pins, meaning(0));
    const ValueRow *multiplier = meaningValueShown(board, pins, meaning(1));
    const ValueRow *voltage = meaningValueShown(board, pins, meaning(2));
    QVERIFY(bus && multiplier && voltage);
    QCOMPARE(qRound(bus->value), megahertz);
    QCOMPARE(qRound(multiplier->value * 10), tenths);
    QCOMPARE(qRound(voltage->value * 100), centivolts);
}

void TestJumperTables::meaningTablesAreTheLegend()
{
    // Every setting of the legend is a value of its meaning, both ways: the value sets the
    // legend's positions, and those positions read as the value ...
    const BoardRows &board = builtinBoardRows();
    std::set<int> clocks, multipliers, voltages;
    for (const auto &[text, positions] : BusClock) {
        const int megahertz = text.chopped(3).toInt();
        clocks.insert(megahertz);
        const ValueRow *value = valueNumbered(meaning(0), megahertz);
        QVERIFY2(value, qPrintable(text));
        QCOMPARE(fillTexts(meaningFills(board, meaning(0), *value)), fillTexts(busClockFills(positions)));
        QCOMPARE(meaningValueShown(board, colorsOf(busClockFills(positions)), meaning(0)), value);
    }
    for (const auto &[text, positions] : Multiplier) {
        const int tenths = hundredths(text.chopped(1)) / 10;
        multipliers.insert(tenths);
        const ValueRow *value = valueNumbered(meaning(1), tenths / 10.0);
        QVERIFY2(value, qPrintable(text));
        QCOMPARE(fillTexts(meaningFills(board, meaning(1), *value)), fillTexts(multiplierFills(positions)));
        QCOMPARE(meaningValueShown(board, colorsOf(multiplierFills(positions)), meaning(1)), value);
    }
    for (const auto &[text, closed] : Voltage) {
        const int centivolts = hundredths(QString(text).remove(u'V').section(u'/', 0, 0));
        voltages.insert(centivolts);
        const ValueRow *value = valueNumbered(meaning(2), centivolts / 100.0);
        QVERIFY2(value, qPrintable(text));
        std::array<Contact, 4> contacts{};
        for (std::size_t pair = 0; pair < contacts.size(); ++pair)
            contacts[pair] = closed[qsizetype(pair)] == u'1' ? Contact::Closed : Contact::Open;
        QCOMPARE(fillTexts(meaningFills(board, meaning(2), *value)), fillTexts(voltageFills(contacts)));
        QCOMPARE(meaningValueShown(board, colorsOf(voltageFills(contacts)), meaning(2)), value);
    }
    // ... and nothing else: no value of its own, and the other combinations stand for none.
    QCOMPARE(meaning(0).values.size(), clocks.size());
    QCOMPARE(meaning(1).values.size(), multipliers.size());
    QCOMPARE(meaning(2).values.size(), voltages.size());
    std::size_t decodedClocks = 0, decodedMultipliers = 0, decodedVoltages = 0;
    for (const auto &c : allCombinations<Position, 3>(P12, P23)) {
        decodedClocks += meaningValueShown(board, colorsOf(busClockFills(c)), meaning(0)) != nullptr;
        decodedMultipliers += meaningValueShown(board, colorsOf(multiplierFills(c)), meaning(1)) != nullptr;
    }
    for (const auto &c : allCombinations<Contact, 4>(Contact::Open, Contact::Closed))
        decodedVoltages += meaningValueShown(board, colorsOf(voltageFills(c)), meaning(2)) != nullptr;
    QCOMPARE(decodedClocks, clocks.size());
    QCOMPARE(decodedMultipliers, multipliers.size());
    QCOMPARE(decodedVoltages, voltages.size());
}

void TestJumperTables::cpuClock_data()
{
    // As the manual prints them; then every documented bus clock at every multiplier.
    QTest::addColumn<int>("megahertz");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<int>("cpuClock");
    QTest::newRow("66 MHz at 4.5x: 300") << 66 << 45 << 300;
    QTest::newRow("66 MHz at 4.0x: 266, not 267") << 66 << 40 << 266;
    QTest::newRow("66 MHz at 2.5x: 166") << 66 << 25 << 166;
    QTest::newRow("83 MHz at 3.0x: 250") << 83 << 30 << 250;
    QTest::newRow("83 MHz at 2.5x: 208") << 83 << 25 << 208;
    QTest::newRow("95 MHz at 3.5x: 332, rounded down") << 95 << 35 << 332;
    QTest::newRow("100 MHz at 3.0x: 300") << 100 << 30 << 300;
    QTest::newRow("60 MHz at 5.0x: 300") << 60 << 50 << 300;
    for (const BusClockSetting &bus : busClockSettings()) {
        for (const MultiplierSetting &multiplier : multiplierSettings()) {
            QTest::addRow("%s at %s", bus.text, multiplier.text)
                << bus.megahertz << multiplier.tenths << cpuClockMegahertz(bus.megahertz, multiplier.tenths);
        }
    }
}

void TestJumperTables::cpuClock()
{
    // The board's reading of the bus clock and multiplier the pins show; JP3 and the other lists'
    // blocks show nothing, so no CPU entry qualifies the figure.
    QFETCH(int, megahertz);
    QFETCH(int, tenths);
    QFETCH(int, cpuClock);
    std::vector<PinFill> fills = busClockFills(findBusClock(megahertz)->positions);
    const std::vector<PinFill> multiplier = multiplierFills(findMultiplier(tenths)->positions);
    fills.insert(fills.end(), multiplier.begin(), multiplier.end());
    const BoardRows &board = builtinBoardRows();
    QCOMPARE(readingFigureText(board, colorsOf(fills), board.readings[0]), QStringLiteral("%1 MHz").arg(cpuClock));
}

void TestJumperTables::meaningValuesAsDocumented()
{
    // The values in the manual's order, each with its text and the positions that set it.
    const auto compare = [](const MeaningRow &m, const auto &settings, auto number, auto sets) {
        QCOMPARE(m.values.size(), settings.size());
        for (std::size_t i = 0; i < settings.size(); ++i) {
            const ValueRow &v = m.values[i];
            QCOMPARE(v.value, number(settings[i]));
            QCOMPARE(QByteArray(v.text), QByteArray(settings[i].text));
            QCOMPARE(std::vector<PinSet>(v.positions.begin(), v.positions.end()), sets(settings[i]));
        }
    };
    const auto three = [](const auto &setting) {
        std::vector<PinSet> sets;
        for (const Position p : setting.positions)
            sets.push_back(threePinBits(p));
        return sets;
    };
    compare(
        meaning(0), busClockSettings(), [](const BusClockSetting &s) { return double(s.megahertz); }, three);
    compare(
        meaning(1), multiplierSettings(), [](const MultiplierSetting &s) { return s.tenths / 10.0; }, three);
    compare(
        meaning(2), voltageSettings(), [](const VoltageSetting &s) { return s.centivolts / 100.0; },
        [](const VoltageSetting &s) { return std::vector<PinSet>{jp3Bits(s.contacts)}; });
}

void TestJumperTables::boardReadBackFindsTheEntries()
{
    // Each entry's row, its pins set on a board, reads back through the list's blocks to the
    // row's positions and to a list of entries that holds this one.
    const BoardRows &rows = builtinBoardRows();
    const Selector &cpu = cpuSelector();
    const auto shownOn = [&](const Board &board) {
        std::vector<std::optional<PinSet>> shown;
        for (const int b : cpu.blocks)
            shown.push_back(blockShown(pinColorsOf(board), rows.blocks[std::size_t(b)]));
        return shown;
    };
    const auto entries = cpu.entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Board board(rows);
        const auto row = findCpuJumperRow(entries[i].itemCode / 100);
        for (const PinFill &fill : cpuPinFills(*row))
            board.setFillColor(fill.pin, fill.color);
        const std::vector<PinSet> expected = pinSets(*row);
        QCOMPARE(shownOn(board), std::vector<std::optional<PinSet>>(expected.begin(), expected.end()));
        const auto matching = matchingEntries(rows, pinColorsOf(board), cpu);
        QVERIFY(matching);
        QVERIFY(std::find(matching->begin(), matching->end(), i) != matching->end());
    }
    // The two entries of row 18, and two rows of different CPUs with the same positions.
    const auto entriesOfRow = [&](int code) {
        Board board(rows);
        for (const PinFill &fill : cpuPinFills(*findCpuJumperRow(code)))
            board.setFillColor(fill.pin, fill.color);
        return matchingEntries(rows, pinColorsOf(board), cpu).value_or(std::vector<std::size_t>{});
    };
    QCOMPARE(entriesOfRow(18), (std::vector<std::size_t>{17, 20}));
    QCOMPARE(entriesOfRow(21), (std::vector<std::size_t>{21}));
    QCOMPARE(entriesOfRow(15), (std::vector<std::size_t>{14, 33}));

    // A block whose pins show neither position, or a pair half closed, is unread, and then no
    // entry matches.
    Board board(rows);
    for (const PinFill &fill : cpuPinFills(*findCpuJumperRow(21)))
        board.setFillColor(fill.pin, fill.color);
    board.setFillColor("V3JP7", JumperOnColor);
    board.setFillColor("d2jp3", JumperOnColor);
    const auto shown = shownOn(board);
    QVERIFY(!shown[0] && shown[1] == threePinBits(P12));
    QVERIFY(!shown[6]);
    const BlockRow &jp3 = rows.blocks[std::size_t(cpu.blocks[6])];
    QCOMPARE(blockPositionText(pinColorsOf(board), jp3), QStringLiteral("JP3 A open B closed C open D not set"));
    QVERIFY(!matchingEntries(rows, pinColorsOf(board), cpu));
}

void TestJumperTables::meaningsWriteAsTheCpuProcedure()
{
    // Set by what its blocks stand for, every row gets the same writes, in the same order, as
    // the CPU procedure gives it, and the meanings touch no list.
    const BoardRows &board = builtinBoardRows();
    for (const CpuJumperRow &row : cpuJumperTable()) {
        RecordingWindow byEntry;
        byEntry.select("CBOCPU", row.code * 100 + 2);
        setListJumpers(board, byEntry, cpuSelector());
        const auto bus = busClockOf({row.jp7, row.jp8, row.jp9});
        const auto multiplier = multiplierOf({row.jp4, row.jp5, row.jp6});
        const auto voltage = voltageOf(jp3Contacts(row));
        QVERIFY(bus && multiplier && voltage);
        const double values[] = {double(bus->megahertz), multiplier->tenths / 10.0, voltage->centivolts / 100.0};
        RecordingWindow byMeaning;
        for (std::size_t m = 0; m < std::size(values); ++m) {
            const ValueRow *value = valueNumbered(meaning(m), values[m]);
            QVERIFY(value);
            for (const PinFill &fill : meaningFills(board, meaning(m), *value))
                byMeaning.setFillColor(fill.pin, fill.color);
        }
        QCOMPARE(byMeaning.calls, byEntry.callsOf("setFillColor"));
    }
}

QTEST_GUILESS_MAIN(TestJumperTables)
#include "tst_jumpertables.moc"
