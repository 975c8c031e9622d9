// What jumper positions read back from a board stand for, in the words of the program's own board's
// CPU settings.
#pragma once

#include "cpusettings.h"

#include <QString>

#include <optional>

/// Jumper positions as a text gives them; a block the text leaves out holds none.
struct JumperReading {
    CpuBlockReading cpu;
    std::optional<Position> power; ///< JP11
    std::optional<Position> sdram; ///< JP10
};

/// The CPU, power-supply and SDRAM-clock blocks as the pins show them.
JumperReading cpuReadingOf(const PinColors &pins);

/// What the positions stand for: a line each for the bus clock, multiplier, CPU clock, core
/// voltage, power supply, SDRAM clock and the matching CPU entries with their list positions.
/// A group left out, wholly or in part, reads "not given"; a group given in full whose positions
/// no table documents is named, e.g. "JP3 A closed, B closed, C open, D open: not a documented
/// voltage setting", and makes the identification undocumented.
struct Identification {
    QString report;
    bool documented = true;
};
Identification identifyJumpers(const JumperReading &reading);
