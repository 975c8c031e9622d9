// velmor-boardgen DESCRIPTION OUTPUT.cpp: writes the rows of a sound description as C++ constants
// and the function builtinBoardRows() that returns them. A description with problems writes
// nothing: its problems go to standard error, and the build stops.
#include "boardfile/boardreader.h"
#include "boardfile/describedrows.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

namespace {

/// A C++ string literal of the text: printable ASCII as it is, anything else as an octal escape,
/// which unlike a hexadecimal one cannot run into the characters after it.
QByteArray literal(const char *text)
{
    // Builds the literal byte by byte: a quote or backslash gets a backslash before it, printable
    // ASCII is copied, and every other byte becomes a three-digit octal escape. For example, the
    // UTF-8 text a"é gives "a\"\303\251". Padding to three digits matters because an octal escape
    // takes at most three digits, so a newline written as \012 cannot swallow a digit that follows
    // it.
    QByteArray out = "\"";
    for (const char *c = text; *c; ++c) {
        // The cast makes bytes above 0x7F compare as 128 to 255 rather than as negative values, so
        // they fall through to the octal branch.
        const auto byte = static_cast<unsigned char>(*c);
        if (byte == '"' || byte == '\\')
            out += '\\' + QByteArray(1, char(byte));
        else if (byte >= 0x20 && byte < 0x7F)
            out += char(byte);
        else
            out += '\\' + QByteArray::number(byte, 8).rightJustified(3, '0');
    }
    return out + '"';
}

// Writes the color as upper-case hex padded to six digits, or to eight when isSystemColor says so;
// for example 0xFF becomes 0x0000FF.
QByteArray color(Color c)
{
    return "0x" + QByteArray::number(c, 16).toUpper().rightJustified(isSystemColor(c) ? 8 : 6, '0');
}

QByteArray number(int n)
{
    return QByteArray::number(n);
}

// Indexes Names by the enumerator's value, so the array's order has to follow the order of
// ShapeKind's enumerators; the same holds for each Names table below.
QByteArray shapeKind(ShapeKind k)
{
    static const char *const Names[] = {"Rectangle", "Square", "Oval", "Circle", "RoundedRectangle", "RoundedSquare"};
    return QByteArray("ShapeKind::") + Names[int(k)];
}

QByteArray fillStyle(FillStyle f)
{
    static const char *const Names[] = {"Transparent", "Solid", "DiagonalCross"};
    return QByteArray("FillStyle::") + Names[int(f)];
}

QByteArray drawMode(DrawMode m)
{
    static const char *const Names[] = {"Copy", "Black", "Nand"};
    return QByteArray("DrawMode::") + Names[int(m)];
}

QByteArray lineStyle(LineStyle s)
{
    static const char *const Names[] = {"Solid", "Dotted"};
    return QByteArray("LineStyle::") + Names[int(s)];
}

// Names each known flag that is set, always in this fixed order, joined with " | ", so Border
// together with Centre gives "Border | Centre". Any other bits are not written, and zero gives
// "0".
QByteArray flags(unsigned f)
{
    QByteArrayList names;
    if (f & Opaque)
        names << "Opaque";
    if (f & WordWrap)
        names << "WordWrap";
    if (f & Border)
        names << "Border";
    if (f & Centre)
        names << "Centre";
    if (f & LeadsToPanel)
        names << "LeadsToPanel";
    return names.isEmpty() ? QByteArray("0") : names.join(" | ");
}

// One aggregate initializer per line, indented four spaces and ending in a comma, so the rows can
// simply be concatenated inside a table's braces.
QByteArray row(const QByteArrayList &fields)
{
    return "    {" + fields.join(", ") + "},\n";
}

// The fields are positional, so they have to stay in ShapeRow's member order; both the Pins and
// the Shapes tables are written through this function.
QByteArray shape(const ShapeRow &s)
{
    return row({number(s.rank), literal(s.name), number(s.left), number(s.top), number(s.width), number(s.height),
                shapeKind(s.kind), fillStyle(s.fillStyle), color(s.fillColor), color(s.borderColor),
                number(s.borderWidth), s.opaque ? "true" : "false", color(s.backColor), drawMode(s.drawMode),
                number(s.index)});
}

/// A constant array of the rows, or none for no rows (a span of nothing then stands in for it).
template<typename Rows, typename Write>
QByteArray table(const char *type, const char *name, const Rows &rows, Write write)
{
    // An array cannot be declared with an empty initializer list and no size, so an empty table
    // writes nothing at all, and spanOf gives "{}" in its place.
    if (rows.empty())
        return {};
    QByteArray out = QByteArray("constexpr ") + type + ' ' + name + "[] = {\n";
    for (const auto &r : rows)
        out += write(r);
    return out + "};\n\n";
}

QByteArray spanOf(const char *name, std::size_t size)
{
    return size == 0 ? QByteArray("{}") : QByteArray(name);
}

/// Spans of rows are written as parts of one flat table each: the table's items, and the place
/// of each part in it.
template<typename Item>
struct FlatTable {
    const char *name;
    QByteArrayList items;

    // Appends the span's items to this table and returns where they start and how many there are.
    // Starting from an empty PinNames, a two-pin span gives "{PinNames + 0, 2}" and a following
    // three-pin span gives "{PinNames + 2, 3}". An empty span adds nothing and gives "{}".
    QByteArray part(std::span<const Item> span, QByteArray (*write)(const Item &))
    {
        if (span.empty())
            return "{}";
        // The offset is read before the items are appended, so it marks where this part begins.
        const QByteArray at = QByteArray(name) + " + " + number(int(items.size())) + ", " + number(int(span.size()));
        for (const Item &item : span)
            items << write(item);
        return "{" + at + "}";
    }

    // Has to be called only after every part is taken, because it writes out whatever items have
    // been collected by then; an empty table is left out, just as in table().
    QByteArray declaration(const char *type) const
    {
        if (items.isEmpty())
            return {};
        QByteArray out = QByteArray("constexpr ") + type + ' ' + name + "[] = {";
        // Starts a new indented line before every eighth item, which keeps long flat tables
        // readable.
        for (qsizetype i = 0; i < items.size(); ++i)
            out += (i % 8 == 0 ? "\n    " : " ") + items[i] + ',';
        return out + "\n};\n\n";
    }
};

QByteArray textItem(const char *const &t)
{
    return literal(t);
}

QByteArray indexItem(const int &i)
{
    return number(i);
}

// Writes the set as upper-case hex with no padding.
QByteArray pinSetItem(const PinSet &p)
{
    return "0x" + QByteArray::number(qulonglong(p), 16).toUpper();
}

// A null pointer becomes nullptr; any other text becomes a literal.
QByteArray optional(const char *t)
{
    return t ? literal(t) : QByteArray("nullptr");
}

// Gives the shortest text that reads back to the same double, so 0.1 stays "0.1" and 5.0 becomes
// "5".
QByteArray amount(double d)
{
    return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
}

QByteArray figureItem(const NamedFigure &f)
{
    return "{" + number(f.reading) + ", " + amount(f.figure) + "}";
}

QByteArray listReport(ListReport r)
{
    static const char *const Names[] = {"Entries", "EntryLines", "Text"};
    return QByteArray("ListReport::") + Names[int(r)];
}

QByteArray reportItem(const ReportRow &r)
{
    static const char *const Names[] = {"Meaning", "Reading", "List"};
    return "{ReportRow::" + QByteArray(Names[int(r.kind)]) + ", " + number(r.index) + "}";
}

QByteArray blockKind(BlockKind k)
{
    static const char *const Names[] = {"TwoPin", "ThreePin", "Header", "Dip"};
    return QByteArray("BlockKind::") + Names[int(k)];
}

/// The jumper rows: blocks, the positions lists and meanings set, readings.
QByteArray jumpers(const BoardRows &b)
{
    // Each flat table is shared by every row that uses it: PinSets collects positions and cared
    // sets from both entries and values, and BlockIndexes collects block lists from both lists and
    // meanings. Parts therefore sit one after another in the order the loops below visit them.
    FlatTable<const char *> names{"PinNames", {}};
    FlatTable<int> indexes{"BlockIndexes", {}};
    FlatTable<PinSet> sets{"PinSets", {}};
    FlatTable<NamedFigure> figures{"NamedFigures", {}};
    QByteArrayList blocks;
    for (const BlockRow &r : b.blocks)
        blocks << row({literal(r.name), blockKind(r.kind), names.part(r.pins, textItem), names.part(r.pairs, textItem),
                       literal(r.notes), r.normal == BlockRow::NoNormal ? "BlockRow::NoNormal" : pinSetItem(r.normal),
                       r.pads ? "true" : "false"});
    QByteArrayList entries;
    QByteArrayList lists;
    for (const ListRow &l : b.lists) {
        // Every list's entries go into the one Entries array. The offset is taken before this
        // list's entries are added, so a first list of 3 gives "{Entries + 0, 3}" and a second
        // list of 2 gives "{Entries + 3, 2}".
        const QByteArray at = "{Entries + " + number(int(entries.size())) + ", " + number(int(l.entries.size())) + "}";
        for (const EntryRow &e : l.entries)
            entries << row({literal(e.text), number(e.itemCode), optional(e.word), sets.part(e.positions, pinSetItem),
                            indexes.part(e.leavesOpen, indexItem), figures.part(e.namedFigures, figureItem),
                            literal(e.notes), sets.part(e.cared, pinSetItem), optional(e.unsupported)});
        lists << row({literal(l.name), literal(l.title), optional(l.option), indexes.part(l.blocks, indexItem), at,
                      number(l.defaultPosition), optional(l.reportLabel), listReport(l.report), optional(l.noun)});
    }
    QByteArrayList values;
    QByteArrayList meanings;
    for (const MeaningRow &m : b.meanings) {
        // Values are flattened across meanings in the same way that entries are flattened across
        // lists.
        const QByteArray at = "{Values + " + number(int(values.size())) + ", " + number(int(m.values.size())) + "}";
        for (const ValueRow &v : m.values)
            values << row({amount(v.value), literal(v.text), amount(v.amount), sets.part(v.positions, pinSetItem),
                           v.numbered ? "true" : "false", v.reserved ? "true" : "false", literal(v.notes),
                           sets.part(v.cared, pinSetItem)});
        meanings << row({literal(m.name), literal(m.label), optional(m.option), indexes.part(m.blocks, indexItem), at,
                         optional(m.noun), optional(m.shortLabel)});
    }
    QByteArrayList readings;
    FlatTable<int> products{"Products", {}};
    for (const ReadingRow &r : b.readings)
        readings << row({literal(r.label), products.part(r.product, indexItem), literal(r.unit), optional(r.name)});
    FlatTable<ReportRow> report{"Report", {}};
    // Taken before the declarations are written, because part() is what fills the Report items.
    const QByteArray reportPart = report.part(b.report, reportItem);

    // The flat tables come first, because the row arrays below refer to them by name and a
    // constexpr initializer can only use names that are already declared.
    QByteArray out = names.declaration("const char *const") + indexes.declaration("int") + products.declaration("int")
        + sets.declaration("PinSet") + figures.declaration("NamedFigure") + report.declaration("ReportRow");
    // Leaves out an empty array, for the same reason as table(); every span that refers to it is
    // then "{}".
    const auto rows = [&out](const char *type, const char *name, const QByteArrayList &items) {
        if (!items.isEmpty())
            out += QByteArray("constexpr ") + type + ' ' + name + "[] = {\n" + items.join() + "};\n\n";
    };
    rows("BlockRow", "Blocks", blocks);
    rows("EntryRow", "Entries", entries);
    rows("ListRow", "Lists", lists);
    rows("ValueRow", "Values", values);
    rows("MeaningRow", "Meanings", meanings);
    rows("ReadingRow", "Readings", readings);
    // ReportOrder is always written, because reportPart is "{}" when there are no report rows.
    out += "constexpr std::span<const ReportRow> ReportOrder = " + reportPart + ";\n\n";
    return out;
}

// Writes the tables, then the jumper data, then Builtin, whose fields are positional and must
// follow BoardRows' member order. Each span names its array only when that array was written.
QByteArray source(const BoardRows &b)
{
    QByteArray out = "// Made by velmor-boardgen from the board's description; edit the description, not this file.\n"
                     "#include \"boarddata/catalogues.h\"\n\nnamespace {\n\n// clang-format off\n";
    out += table("FontRow", "Fonts", b.fonts, [](const FontRow &f) {
        return row({literal(f.family), number(f.pixelSize), number(f.weight), number(f.lineHeight)});
    });
    out += table("LabelRow", "Labels", b.labels, [](const LabelRow &l) {
        return row({number(l.rank), literal(l.name), literal(l.caption), literal(l.toolTip), number(l.left),
                    number(l.top), number(l.width), number(l.height), color(l.textColor), number(l.font),
                    flags(l.flags), color(l.backColor)});
    });
    out += table("ShapeRow", "Pins", b.pins, shape);
    out += table("ShapeRow", "Shapes", b.shapes, shape);
    out += table("LineRow", "Lines", b.lines, [](const LineRow &l) {
        return row({number(l.rank), literal(l.name), number(l.x1), number(l.y1), number(l.x2), number(l.y2),
                    color(l.color), lineStyle(l.style), number(l.index)});
    });
    out += table("ImageRow", "Images", b.images, [](const ImageRow &i) {
        return row({number(i.rank), literal(i.name), number(i.left), number(i.top), number(i.width), number(i.height),
                    literal(i.picture)});
    });
    out += table("ControlRow", "Controls", b.controls, [](const ControlRow &c) {
        return row({number(c.rank), literal(c.name),
                    c.kind == ControlKind::List ? "ControlKind::List" : "ControlKind::Button", number(c.left),
                    number(c.top), number(c.width), number(c.height), number(c.fontPixels), c.bold ? "true" : "false",
                    color(c.background), color(c.text), number(c.tabIndex), literal(c.caption),
                    literal(c.accessibleName)});
    });
    out += jumpers(b);
    // panelBackground is optional, so it is written either as a Color or as std::nullopt.
    out += "constexpr BoardRows Builtin{\n    " + literal(b.caption) + ", " + number(b.clientWidth) + ", "
        + number(b.clientHeight) + ", " + color(b.background) + ", " + optional(b.backgroundPicture) + ",\n    "
        + spanOf("Fonts", b.fonts.size()) + ", " + spanOf("Labels", b.labels.size()) + ", "
        + spanOf("Pins", b.pins.size()) + ", " + spanOf("Shapes", b.shapes.size()) + ", "
        + spanOf("Lines", b.lines.size()) + ", " + spanOf("Images", b.images.size()) + ", "
        + spanOf("Controls", b.controls.size()) + ",\n    " + spanOf("Blocks", b.blocks.size()) + ", "
        + spanOf("Lists", b.lists.size()) + ", " + spanOf("Meanings", b.meanings.size()) + ", "
        + spanOf("Readings", b.readings.size()) + ", ReportOrder, "
        + (b.panelBackground ? "Color(" + color(*b.panelBackground) + ")" : QByteArray("std::nullopt")) + ",\n};\n";
    // builtinBoardRows is defined outside the anonymous namespace, so other files can call it
    // while the tables stay private to this one.
    out += "// clang-format on\n\n} // namespace\n\nconst BoardRows &builtinBoardRows()\n{\n    return Builtin;\n}\n";
    return out;
}

} // namespace

// Exits with 2 on wrong usage, with 1 when the description has problems or the output cannot be
// written, and with 0 on success.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: velmor-boardgen DESCRIPTION.toml OUTPUT.cpp\n", stderr);
        return 2;
    }
    const BoardReading reading = readBoardDescription(QString::fromLocal8Bit(argv[1]));
    // When the description has problems, no output file is opened, so whatever file the path
    // already names stays as it was.
    if (!reading.sound()) {
        for (const QString &line : problemLines(reading))
            std::fprintf(stderr, "%s\n", qPrintable(line));
        return 1;
    }
    const DescribedRows rows(reading.description);
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    // QSaveFile writes to a temporary file and replaces the target only when commit succeeds, so a
    // failed write does not leave a half-written source. Each step runs only if the one before it
    // succeeded.
    if (!out.open(QIODevice::WriteOnly) || out.write(source(rows.rows())) < 0 || !out.commit()) {
        std::fprintf(stderr, "velmor-boardgen: cannot write %s: %s\n", argv[2], qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
