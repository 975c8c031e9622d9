// The program's own board as its manual documents it, written out here by hand: the CPU jumper
// table, what the CPU blocks stand for, the power-supply and SDRAM-clock cases and the element
// names of their pins. The tests hold the rows the build makes of the board's description, and
// what the jumper knowledge does with them, against these facts; nothing here is read from the
// rows but the three lists themselves.
#pragma once

#include "jumpers/jumperpositions.h"
#include "jumpers/selectorcatalogue.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

/// The built-in board's three lists, as builtinBoardRows() has them.
const Selector &cpuSelector();   ///< CBOCPU, 44 entries, default 21
const Selector &powerSelector(); ///< cbops, 2 entries, default 0
const Selector &sdramSelector(); ///< cbosdr, 2 entries, default 0

/// A three-pin block: its name as printed on the board and its pins' element names, pin 1 first.
struct ThreePinBlock {
    const char *name;
    std::array<const char *, 3> pins;
};

/// One pair of the header JP3: its letter and its first and second pin.
struct Jp3Position {
    const char *letter;
    std::array<const char *, 2> pins;
};

/// JP7, JP8, JP9 (bus clock), JP4, JP5, JP6 (multiplier), in the order the CPU list writes them.
std::span<const ThreePinBlock> cpuBlocks();

/// JP3 pairs A to D (core voltage).
std::span<const Jp3Position> jp3Positions();

/// JP11 (power-supply type) and JP10 (SDRAM clock).
const ThreePinBlock &jp11();
const ThreePinBlock &jp10();

/// One row of the CPU jumper table: the selection code, JP7 to JP9, JP4 to JP6 and JP3 A to D.
struct CpuJumperRow {
    int code;
    Position jp7, jp8, jp9, jp4, jp5, jp6;
    Contact a, b, c, d;
};

/// The 43 rows, codes 1 to 43 in ascending order.
std::span<const CpuJumperRow> cpuJumperTable();

/// The row of that selection code; none outside 1 to 43.
std::optional<CpuJumperRow> findCpuJumperRow(int code);

/// A row's JP7, JP8, JP9, JP4, JP5, JP6, and its JP3 A to D.
std::array<Position, 6> cpuBlockPositions(const CpuJumperRow &row);
std::array<Contact, 4> jp3Contacts(const CpuJumperRow &row);

/// The 26 fills a row gives the CPU pins, in the order the CPU list writes them: JP7, JP8, JP9,
/// JP4, JP5, JP6 from pin 1 to pin 3, then JP3 A to D, first pin before second.
std::vector<PinFill> cpuPinFills(const CpuJumperRow &row);

/// A three-pin position and JP3's pairs as pin sets (bit i grey for pin i + 1): 1-2 is 0b011.
PinSet threePinBits(Position p);
PinSet jp3Bits(const std::array<Contact, 4> &contacts);

/// A row's seven positions as the CPU list's entries keep them, block by block.
std::vector<PinSet> pinSets(const CpuJumperRow &row);

/// A bus clock as the manual names it, the text the guide shows, and JP7, JP8, JP9.
struct BusClockSetting {
    int megahertz;
    const char *text;
    std::array<Position, 3> positions;
};

/// A multiplier in tenths (45 for 4.5x), its text, and JP4, JP5, JP6.
struct MultiplierSetting {
    int tenths;
    const char *text;
    std::array<Position, 3> positions;
};

/// A core voltage in hundredths of a volt (352 for 3.52 V), its text, and JP3 A to D.
struct VoltageSetting {
    int centivolts;
    const char *text;
    std::array<Contact, 4> contacts;
};

/// The documented settings, in ascending order of their value.
std::span<const BusClockSetting> busClockSettings();     ///< 60, 66, 75, 83, 95, 100 MHz
std::span<const MultiplierSetting> multiplierSettings(); ///< 2.0x to 5.0x in halves
std::span<const VoltageSetting> voltageSettings();       ///< 2.2, 2.8, 2.9, 3.2, 3.3, 3.52 V

/// The documented setting these positions select; none for a combination the manual leaves out.
std::optional<BusClockSetting> busClockOf(const std::array<Position, 3> &jp7to9);
std::optional<MultiplierSetting> multiplierOf(const std::array<Position, 3> &jp4to6);
std::optional<VoltageSetting> voltageOf(const std::array<Contact, 4> &jp3);

/// The documented setting of that value; none for a value the manual does not name.
std::optional<BusClockSetting> findBusClock(int megahertz);
std::optional<MultiplierSetting> findMultiplier(int tenths);

/// The fills that set JP7 to JP9, JP4 to JP6, or JP3 to these positions, pin 1 (or A) first.
std::vector<PinFill> busClockFills(const std::array<Position, 3> &jp7to9);
std::vector<PinFill> multiplierFills(const std::array<Position, 3> &jp4to6);
std::vector<PinFill> voltageFills(const std::array<Contact, 4> &jp3);

/// The CPU clock in whole MHz as the manual prints it: the bus clock the name stands for (66 is
/// 66 2/3 MHz, 83 is 83 1/3) times the multiplier, rounded down, so 66 MHz at 4x is a 266.
int cpuClockMegahertz(int busMegahertz, int multiplierTenths);

/// A case of the power-supply or SDRAM-clock list: selection code and the block's position.
struct BoardJumperRow {
    int code;
    Position position;
};

/// A list that sets one three-pin block, the block, and its cases.
struct BoardJumper {
    const Selector &selector;
    const ThreePinBlock &block;
    std::span<const BoardJumperRow> rows;
};

const BoardJumper &powerJumper(); ///< JP11 from cbops: 50 AT 1-2, 51 ATX 2-3
const BoardJumper &sdramJumper(); ///< JP10 from cbosdr: 52 PC100 2-3, 53 non-PC100 1-2

/// The case of that selection code; none for a code the list has no case for.
std::optional<BoardJumperRow> findBoardJumperRow(const BoardJumper &jumper, int code);
