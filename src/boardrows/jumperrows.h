// The rows of a board's jumper knowledge: its blocks and their pins, the lists the owner picks
// from with the positions each entry sets, what groups of blocks stand for, and the figures worked
// out from them.
#pragma once

#include <cstdint>
#include <span>

enum class BlockKind { TwoPin, ThreePin, Header, Dip };

/// A position of a block as the pins it shows grey, bit i for pin i + 1: 1-2 of a three-pin block
/// is 0b011, pair B of a header closed 0b1100, the first switch of a dip block on 0b1. A header
/// has at most 32 pairs, so every block's pins fit.
using PinSet = std::uint64_t;

/// A jumper block: its name as printed on the board, its kind and its pins' element names, pin 1
/// first (a header's pair by pair, first pin first); a header's pair names; the notes and warnings
/// shown with it, a line each, a warning's starting "Warning: " (empty for none).
struct BlockRow {
    const char *name;
    BlockKind kind;
    std::span<const char *const> pins;
    std::span<const char *const> pairs = {};
    const char *notes = "";
    /// The position it is left in where no list or meaning sets it (a settings-clearing jumper's
    /// 1-2), as its pins show at start; NoNormal for none.
    PinSet normal = NoNormal;
    static constexpr PinSet NoNormal = ~PinSet(0);
    /// A two-pin block that is a pair of contact pads, shorted (with solder or a wire) rather than
    /// capped: its closed position reads "shorted".
    bool pads = false;
};

/// A figure an entry's own text names for a reading (a processor's name gives its clock): the
/// reading's index among the board's readings, and the figure.
struct NamedFigure {
    int reading;
    double figure;
};

/// One entry of a list: the text shown, the item code the list keeps with it, the word that names
/// it on the command line and in the guide page's address (null for none), and the position of each
/// of the list's blocks; the meanings whose value the entry leaves open (its part may take their
/// positions as a value of its own), and the figures its text names.
struct EntryRow {
    const char *text;
    std::int32_t itemCode;
    const char *word;
    std::span<const PinSet> positions;
    std::span<const int> leavesOpen = {};
    std::span<const NamedFigure> namedFigures = {};
    const char *notes = ""; ///< what the manual says of this entry alone, a line each, a warning's "Warning: "
    /// Per block, the pins whose colour the position says (a switch written "x" may show either);
    /// empty: every pin of every block.
    std::span<const PinSet> cared = {};
    /// Why the board cannot run the entry's part (null for an entry it runs); such an entry has no
    /// positions and sets nothing.
    const char *unsupported = nullptr;
};

/// How a list's line in a reading of the pins names what the positions match: every entry that
/// gives them by place and text on one line, each on a line of its own, or the one entry's text.
enum class ListReport { Entries, EntryLines, Text };

/// A list the owner picks from: its element name, its heading in the guide, its command-line
/// option (null for none), its blocks (indexes among the board's blocks, in the order their pins
/// are written), its entries and the one selected at start.
struct ListRow {
    const char *name;
    const char *title;
    const char *option;
    std::span<const int> blocks;
    std::span<const EntryRow> entries;
    int defaultPosition;
    const char *reportLabel = nullptr; ///< its line's label in a reading of the pins; null: the title
    ListReport report = ListReport::Entries;
    const char *noun = nullptr; ///< what one of its entries is, in a sentence ("CPU"); null for none
};

/// One value a group of blocks stands for: the value, what a person reads, the exact figure where
/// the value is rounded (else the value), and the position of each block of the group. A setting
/// without a number ("Auto") goes by its text alone; a reserved one is named but never offered.
struct ValueRow {
    double value;
    const char *text;
    double amount;
    std::span<const PinSet> positions;
    bool numbered = true;
    bool reserved = false;
    const char *notes = ""; ///< what the manual says of this setting alone, a line each, a warning's "Warning: "
    std::span<const PinSet> cared = {}; ///< as an entry's
};

/// What a group of blocks stands for: its name, its label, its option (null for none), its
/// blocks and its values in the order given.
struct MeaningRow {
    const char *name;
    const char *label;
    const char *option;
    std::span<const int> blocks;
    std::span<const ValueRow> values;
    const char *noun = nullptr; ///< what a sentence calls one of its settings ("bus clock"); null: the label
    /// What a sentence that lists the meanings calls it ("clock": set the CPU by its clock,
    /// multiplier and voltage); null: the noun.
    const char *shortLabel = nullptr;
};

/// A figure worked out from meanings: the product of their amounts (indexes among the meanings).
struct ReadingRow {
    const char *label;
    std::span<const int> product;
    const char *unit;
    const char *name = nullptr; ///< how entries and the report order name it; null for none
};

/// One line of a reading of the pins, in the order the board gives them: a meaning's, a reading's
/// or a list's, by its index among them.
struct ReportRow {
    enum Kind { Meaning, Reading, List } kind;
    int index;
};
