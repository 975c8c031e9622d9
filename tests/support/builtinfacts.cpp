// The built-in board's facts as literals, written out by hand apart from its description; only the
// lists are taken from the rows, so that the tests can run the board's own procedures on them.
#include "builtinfacts.h"

#include "boarddata/catalogues.h"

#include <algorithm>
#include <cassert>

namespace {

// Short aliases so that each table row below fits on one line and keeps the column order its
// comment gives.
constexpr Position P12 = Position::OneTwo;
constexpr Position P23 = Position::TwoThree;
constexpr Contact O = Contact::Open;
constexpr Contact C = Contact::Closed;

// The pin names are mixed case, exactly as the board's elements are named.
constexpr ThreePinBlock CpuBlocks[] = {
    {"JP7", {"V1JP7", "V2JP7", "V3JP7"}}, {"JP8", {"V1JP8", "V2JP8", "V3JP8"}}, {"JP9", {"v1jp9", "v2jp9", "v3jp9"}},
    {"JP4", {"h1jp4", "h2jp4", "h3jp4"}}, {"JP5", {"h1jp5", "h2jp5", "h3jp5"}}, {"JP6", {"h1jp6", "h2jp6", "h3jp6"}},
};
// The four two-pin pairs of JP3, in the order A, B, C, D; jp3Bits and voltageFills count this
// index as the pair number, so pair A takes bits 0 and 1 and pair D bits 6 and 7.
constexpr Jp3Position Jp3[] = {
    {"A", {"a1JP3", "a2JP3"}}, {"B", {"b1JP3", "b2jp3"}}, {"C", {"c1jp3", "c2jp3"}}, {"D", {"d1jp3", "d2jp3"}}};
// JP11 and JP10 each stand alone as one three-pin block, for the power-supply and SDRAM jumpers
// below.
constexpr ThreePinBlock Jp11 = {"JP11", {"v1jp11", "v2jp11", "v3jp11"}};
constexpr ThreePinBlock Jp10 = {"JP10", {"v1jp10", "v2jp10", "v3jp10"}};

// code, JP7, JP8, JP9 (bus clock), JP4, JP5, JP6 (multiplier), JP3 A, B, C, D (voltage)
// clang-format off
constexpr CpuJumperRow CpuRows[] = {
    { 1, P23, P23, P23, P12, P12, P12, C, O, C, C},
    { 2, P12, P23, P23, P12, P12, P12, C, O, C, C},
    { 3, P23, P23, P23, P23, P12, P12, C, O, C, C},
    { 4, P12, P23, P23, P23, P12, P12, C, O, C, C},
    { 5, P23, P23, P23, P23, P23, P12, C, O, C, C},
    { 6, P12, P23, P23, P23, P23, P12, C, O, C, C},
    { 7, P12, P23, P23, P12, P23, P12, C, O, C, C},
    { 8, P12, P23, P23, P23, P23, P12, O, O, O, C},
    { 9, P12, P23, P23, P12, P23, P12, O, O, O, C},
    {10, P12, P23, P23, P12, P12, P12, O, O, O, C},
    {11, P23, P23, P23, P23, P12, P12, C, C, C, C},
    {12, P12, P23, P23, P23, P12, P12, C, C, C, C},
    {13, P23, P23, P23, P23, P23, P12, C, C, C, C},
    {14, P12, P23, P23, P23, P23, P12, C, C, C, C},
    {15, P12, P23, P23, P23, P23, P12, C, O, O, C},
    {16, P12, P23, P23, P12, P23, P12, C, O, O, C},
    {17, P12, P23, P23, P12, P12, P12, O, O, C, C},
    {18, P12, P23, P23, P23, P12, P23, O, C, O, O},
    {19, P12, P23, P23, P23, P23, P23, O, C, O, O},
    {20, P12, P12, P12, P23, P23, P12, O, C, O, O},
    {21, P12, P12, P12, P12, P23, P12, O, C, O, O},
    {22, P23, P12, P12, P12, P12, P12, O, C, O, O},
    {23, P12, P12, P12, P12, P12, P12, O, C, O, O},
    {24, P12, P23, P23, P12, P12, P23, O, C, O, O},
    {25, P23, P12, P12, P23, P12, P23, O, C, O, O},
    {26, P12, P12, P12, P23, P12, P23, O, C, O, O},
    {27, P23, P23, P23, P23, P12, P12, C, C, C, C},
    {28, P12, P23, P23, P23, P12, P12, C, C, C, C},
    {29, P12, P23, P23, P23, P12, P12, O, O, O, C},
    {30, P12, P12, P23, P23, P12, P12, O, O, O, C},
    {31, P23, P23, P23, P23, P23, P12, C, O, O, C},
    {32, P12, P23, P23, P23, P12, P12, C, O, O, C},
    {33, P12, P23, P23, P23, P23, P12, C, O, O, C},
    {34, P12, P12, P23, P23, P12, P12, C, O, O, C},
    {35, P12, P12, P23, P23, P23, P12, C, O, O, C},
    {36, P12, P23, P12, P23, P23, P12, C, O, O, C},
    {37, P12, P23, P23, P12, P12, P12, C, O, O, C},
    {38, P12, P12, P23, P12, P23, P12, C, O, O, C},
    {39, P12, P12, P23, P12, P12, P12, C, O, O, C},
    {40, P12, P23, P12, P12, P23, P12, C, O, O, C},
    {41, P23, P23, P23, P12, P23, P12, C, C, C, C},
    {42, P12, P23, P23, P12, P23, P12, C, C, C, C},
    {43, P12, P12, P23, P12, P23, P12, C, C, C, C},
};

// No two rows share positions, so busClockOf finds at most one row. For example, code 2 of CpuRows
// has JP7 1-2, JP8 2-3, JP9 2-3, which reads as 66 MHz.
constexpr BusClockSetting BusClocks[] = {       // JP7, JP8, JP9
    { 60,  "60 MHz", {P23, P23, P23}},
    { 66,  "66 MHz", {P12, P23, P23}},
    { 75,  "75 MHz", {P12, P12, P23}},
    { 83,  "83 MHz", {P12, P23, P12}},
    { 95,  "95 MHz", {P23, P12, P12}},
    {100, "100 MHz", {P12, P12, P12}},
};

// Multipliers are kept in tenths, so 25 is 2.5x. The positions are distinct in each row, so
// multiplierOf returns at most one match.
constexpr MultiplierSetting Multipliers[] = {   // JP4, JP5, JP6
    {20, "2.0x", {P23, P12, P12}},
    {25, "2.5x", {P23, P23, P12}},
    {30, "3.0x", {P12, P23, P12}},
    {35, "3.5x", {P12, P12, P12}},
    {40, "4.0x", {P23, P12, P23}},
    {45, "4.5x", {P23, P23, P23}},
    {50, "5.0x", {P12, P12, P23}},
};

// Volts are kept in hundredths, so 352 is 3.52 V with all four pairs closed. voltageOf gives
// nullopt for any contact pattern not listed here.
constexpr VoltageSetting Voltages[] = {         // JP3 A, B, C, D
    {220,  "2.2 V", {O, C, O, O}},
    {280,  "2.8 V", {O, O, O, C}},
    {290,  "2.9 V", {C, O, O, C}},
    {320,  "3.2 V", {O, O, C, C}},
    {330,  "3.3 V", {C, O, C, C}},
    {352, "3.52 V", {C, C, C, C}},
};

// The first entry of each list takes opposite positions: AT power 1-2, PC100 SDRAM 2-3.
constexpr BoardJumperRow PowerRows[] = {{50, P12}, {51, P23}};
// findBoardJumperRow looks each row up by its code, and the code gives the block's position.
constexpr BoardJumperRow SdramRows[] = {{52, P23}, {53, P12}};
// clang-format on

static_assert(std::size(CpuRows) == 43);

// The name must be one of the built-in board's lists. The assert checks this only in builds
// without NDEBUG.
const Selector &listNamed(const char *name)
{
    const Selector *selector = findSelector(builtinBoardRows(), name);
    assert(selector && "a list of the program's own board");
    return *selector;
}

/// A cap on pins 1 and 2, or 2 and 3: the two it covers are grey, the third open.
void addThreePin(std::vector<PinFill> &fills, const ThreePinBlock &block, Position p)
{
    // P12 covers pins 0 and 1 (pin < 2), and P23 covers pins 1 and 2 (pin > 0). The three fills
    // are appended in pin order, and threePinBits encodes the same split as bits.
    for (std::size_t pin = 0; pin < 3; ++pin) {
        const bool covered = p == P12 ? pin < 2 : pin > 0;
        fills.push_back({block.pins[pin], covered ? JumperOnColor : JumperOffColor});
    }
}

// This is a linear search that compares one member, reached through the member pointer, with the
// key. It returns a copy of the first match, or nullopt when nothing matches or the table is
// empty.
template<typename Setting, typename Key, typename Field>
std::optional<Setting> findIn(std::span<const Setting> table, const Key &key, Field field)
{
    const auto it = std::find_if(table.begin(), table.end(), [&](const Setting &s) { return s.*field == key; });
    if (it == table.end())
        return std::nullopt;
    return *it;
}

} // namespace

// Each selector is looked up again on every call. The name must match the list as it is spelled in
// the built-in rows.
const Selector &cpuSelector()
{
    return listNamed("CBOCPU");
}

const Selector &powerSelector()
{
    return listNamed("cbops");
}

const Selector &sdramSelector()
{
    return listNamed("cbosdr");
}

std::span<const ThreePinBlock> cpuBlocks()
{
    return CpuBlocks;
}

std::span<const Jp3Position> jp3Positions()
{
    return Jp3;
}

const ThreePinBlock &jp11()
{
    return Jp11;
}

const ThreePinBlock &jp10()
{
    return Jp10;
}

std::span<const CpuJumperRow> cpuJumperTable()
{
    return CpuRows;
}

// The codes run from 1 to 43 with no repeats, so code 2 gives the second row, and 0 or 44 give
// nullopt.
std::optional<CpuJumperRow> findCpuJumperRow(int code)
{
    return findIn(cpuJumperTable(), code, &CpuJumperRow::code);
}

// The order JP7, JP8, JP9, JP4, JP5, JP6 matches CpuBlocks, so element b of the result goes with
// CpuBlocks[b] in cpuPinFills.
std::array<Position, 6> cpuBlockPositions(const CpuJumperRow &row)
{
    return {row.jp7, row.jp8, row.jp9, row.jp4, row.jp5, row.jp6};
}

std::array<Contact, 4> jp3Contacts(const CpuJumperRow &row)
{
    return {row.a, row.b, row.c, row.d};
}

// The result holds 18 fills for the six three-pin blocks, followed by 8 fills for the four JP3
// pairs, which makes 26 in all.
std::vector<PinFill> cpuPinFills(const CpuJumperRow &row)
{
    const auto blocks = cpuBlockPositions(row);
    std::vector<PinFill> fills;
    for (std::size_t b = 0; b < blocks.size(); ++b)
        addThreePin(fills, CpuBlocks[b], blocks[b]);
    const std::vector<PinFill> jp3 = voltageFills(jp3Contacts(row));
    fills.insert(fills.end(), jp3.begin(), jp3.end());
    return fills;
}

// Bit i is set when pin i is covered, following the same rule as addThreePin.
PinSet threePinBits(Position p)
{
    return p == P12 ? 0b011 : 0b110;
}

// For example, the contacts C, O, C, C set pairs 0, 2 and 3, which gives 0b11110011.
PinSet jp3Bits(const std::array<Contact, 4> &contacts)
{
    PinSet bits = 0;
    for (std::size_t pair = 0; pair < contacts.size(); ++pair) {
        if (contacts[pair] == C)
            bits |= PinSet(0b11) << (2 * pair);
    }
    return bits;
}

// The result has seven sets: the six blocks in the order of cpuBlockPositions, then JP3 as one
// 8-bit set.
std::vector<PinSet> pinSets(const CpuJumperRow &row)
{
    std::vector<PinSet> sets;
    for (const Position p : cpuBlockPositions(row))
        sets.push_back(threePinBits(p));
    sets.push_back(jp3Bits(jp3Contacts(row)));
    return sets;
}

std::span<const BusClockSetting> busClockSettings()
{
    return BusClocks;
}

std::span<const MultiplierSetting> multiplierSettings()
{
    return Multipliers;
}

std::span<const VoltageSetting> voltageSettings()
{
    return Voltages;
}

// For example, {P12, P12, P23} gives the 75 MHz row.
std::optional<BusClockSetting> busClockOf(const std::array<Position, 3> &jp7to9)
{
    return findIn(busClockSettings(), jp7to9, &BusClockSetting::positions);
}

std::optional<MultiplierSetting> multiplierOf(const std::array<Position, 3> &jp4to6)
{
    return findIn(multiplierSettings(), jp4to6, &MultiplierSetting::positions);
}

std::optional<VoltageSetting> voltageOf(const std::array<Contact, 4> &jp3)
{
    return findIn(voltageSettings(), jp3, &VoltageSetting::contacts);
}

std::optional<BusClockSetting> findBusClock(int megahertz)
{
    return findIn(busClockSettings(), megahertz, &BusClockSetting::megahertz);
}

std::optional<MultiplierSetting> findMultiplier(int tenths)
{
    return findIn(multiplierSettings(), tenths, &MultiplierSetting::tenths);
}

// The first three entries of CpuBlocks are JP7 to JP9. multiplierFills offsets by 3 to reach JP4
// to JP6.
std::vector<PinFill> busClockFills(const std::array<Position, 3> &jp7to9)
{
    std::vector<PinFill> fills;
    for (std::size_t b = 0; b < 3; ++b)
        addThreePin(fills, CpuBlocks[b], jp7to9[b]);
    return fills;
}

std::vector<PinFill> multiplierFills(const std::array<Position, 3> &jp4to6)
{
    std::vector<PinFill> fills;
    for (std::size_t b = 0; b < 3; ++b)
        addThreePin(fills, CpuBlocks[3 + b], jp4to6[b]);
    return fills;
}

std::vector<PinFill> voltageFills(const std::array<Contact, 4> &jp3)
{
    std::vector<PinFill> fills;
    for (std::size_t pair = 0; pair < jp3.size(); ++pair) {
        for (const char *pin : Jp3[pair].pins)
            fills.push_back({pin, jp3[pair] == C ? JumperOnColor : JumperOffColor});
    }
    return fills;
}

// The 66 and 83 bus clocks are counted as 200 and 250 thirds of a MHz, and every other clock as 3
// times its figure. Integer division then truncates the result. For example, 66 MHz at 2.5x gives
// 200*25/30 = 166, 75 MHz at 2.5x gives 225*25/30 = 187, and 66 MHz at 2.0x gives 133.
int cpuClockMegahertz(int busMegahertz, int multiplierTenths)
{
    // In thirds of a MHz, so that the two bus clocks named short of their figure count whole.
    const int busThirds = busMegahertz == 66 ? 200 : busMegahertz == 83 ? 250 : 3 * busMegahertz;
    return busThirds * multiplierTenths / 30;
}

// The jumper is built once, on the first call, from the power list of the built-in rows, JP11 and
// PowerRows. Later calls return the same object.
const BoardJumper &powerJumper()
{
    static const BoardJumper jumper{powerSelector(), Jp11, PowerRows};
    return jumper;
}

const BoardJumper &sdramJumper()
{
    static const BoardJumper jumper{sdramSelector(), Jp10, SdramRows};
    return jumper;
}

// For example, code 51 on powerJumper gives P23. Codes that are not in the jumper's rows give
// nullopt.
std::optional<BoardJumperRow> findBoardJumperRow(const BoardJumper &jumper, int code)
{
    return findIn(jumper.rows, code, &BoardJumperRow::code);
}
