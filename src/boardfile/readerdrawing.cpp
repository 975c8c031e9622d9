// Reading a description's window, its fonts and its drawing elements: labels, shapes, lines and images.
#include "descriptionreader.h"

#include "boardrows/showntext.h"

#include <algorithm>

namespace boardreader {

// When [board] is missing or not a table, the window keeps every default and m_clientKnown stays
// false, so later checkInside calls return without checking. units is read before picture-box
// because box() converts by m_board.window.units. client-size itself is always taken as pixels.
void DescriptionReader::readWindow(const toml::table &root)
{
    const toml::node *node = root.get("board");
    if (!node || !node->is_table()) {
        // With no node there is no source position to point at, so the fixed place 1, 1 is used.
        problem(node ? placeOf(node->source()) : SourcePlace{1, 1},
                QStringLiteral("the description has no [board] table; add one with name, version and client-size"));
        return;
    }
    // The list holds every key this method reads; needFormatTwo receives panel-background, the one
    // key among them tied to format 2.
    const TableFields f(
        *node->as_table(), QStringLiteral("[board]"), m_problems,
        {"name", "version", "client-size", "background", "units", "picture", "picture-box", "panel-background"});
    needFormatTwo(f, {"panel-background"});
    BoardWindow &w = m_board.window;
    w.name = f.text("name", Need::Required, 1, 40).value_or(QString());
    w.version = f.text("version", Need::Required, 1, 20).value_or(QString());
    // choice yields the index in its list, so 0 is pixels and 1 is twips. When it yields nothing,
    // w.units keeps its default.
    if (const auto units = f.choice("units", Need::Optional, {"pixels", "twips"}))
        w.units = *units == 0 ? Units::Pixels : Units::Twips;
    if (const toml::array *size = f.array("client-size", Need::Required, "[width, height]")) {
        // One flag covers both a wrong length and a non-integer item, so both get the same
        // message. width and height stay 64-bit until the range test, so a huge value cannot wrap
        // before it is compared.
        const bool pair = size->size() == 2 && (*size)[0].is_integer() && (*size)[1].is_integer();
        const qint64 width = pair ? (*size)[0].as_integer()->get() : 0;
        const qint64 height = pair ? (*size)[1].as_integer()->get() : 0;
        // Only the final branch stores the size and sets m_clientKnown, both through the comma.
        // For example, [800, 600] is taken, while [800, 32] is reported and leaves clientSize and
        // m_clientKnown as they were.
        if (!pair)
            f.problem("client-size", QStringLiteral("\"client-size\" of [board] must be 2 integers [width, height]"));
        else if (width < 64 || width > 4096 || height < 64 || height > 4096)
            f.problem("client-size",
                      QStringLiteral("\"client-size\" of [board] is %1x%2 pixels; each must be 64-4096")
                          .arg(width)
                          .arg(height));
        else
            w.clientSize = QSize(int(width), int(height)), m_clientKnown = true;
    }
    // An absent or unreadable colour leaves the default background. panel-background has no such
    // fallback and takes whatever colour() yields.
    w.background = f.colour("background").value_or(w.background);
    w.panelBackground = f.colour("panel-background");
    w.picture = picture(f, "picture", Need::Optional);
    // Without a picture-box, the picture covers the client area from the origin. Its size is
    // whatever clientSize holds at this point, which is its default when client-size was rejected.
    w.pictureBox.pixels = QRect(QPoint(0, 0), w.clientSize);
    if (const auto pictureBox = box(f, "picture-box", Need::Optional)) {
        w.pictureBox = *pictureBox;
        checkInside(f.placeOf("picture-box"), QStringLiteral("the picture-box of [board]"), pictureBox->pixels,
                    "box reaches");
    }
}

// The built-in font named default is pushed before [fonts] is looked at. So a description with no
// usable [fonts] table still has a default font, 6-point, normal weight.
void DescriptionReader::readFonts(const toml::table &root)
{
    m_board.fonts.push_back({QStringLiteral("default"), QStringLiteral("MS Serif"), 6, FontWeight::Normal, {}});
    const toml::node *node = root.get("fonts");
    if (!node)
        return;
    const toml::table *fonts = node->as_table();
    if (!fonts) {
        problem(placeOf(node->source()),
                QStringLiteral("\"fonts\" is %1; write each font as a table [fonts.ID]").arg(typeName(*node)));
        return;
    }
    for (auto &&[key, value] : *fonts) {
        const QString id = QString::fromStdString(std::string(key.str()));
        const QString what = QStringLiteral("font %1").arg(inQuotes(key.str()));
        // A bad ID is only reported; the loop goes on, and the font is still read and stored under
        // that ID.
        if (!namePattern().match(id).hasMatch())
            problem(placeOf(key.source()),
                    QStringLiteral("the font ID %1 is not a name: a letter, then up to 39 "
                                   "letters, digits or _")
                        .arg(inQuotes(key.str())));
        const toml::table *table = value.as_table();
        if (!table) {
            problem(placeOf(value.source()),
                    QStringLiteral("%1 is %2; it must be a table [fonts.%3] with family and points")
                        .arg(what, typeName(value), shownText(id)));
            continue;
        }
        const TableFields f(*table, what, m_problems, {"family", "points", "weight", "line-height"});
        // family is required, 1 to 60 characters. points must be 4 to 72, and when f.number yields
        // nothing the font falls back to 6 points, like the built-in one.
        BoardFont font{id,
                       f.text("family", Need::Required, 1, 60).value_or(QString()),
                       f.number("points", Need::Required, 4, 72).value_or(6),
                       FontWeight::Normal,
                       {}};
        // The cast maps the choice index onto FontWeight, so normal, demibold and bold must stay
        // in the order of the enum's values.
        if (const auto weight = f.choice("weight", Need::Optional, {"normal", "demibold", "bold"}))
            font.weight = FontWeight(*weight);
        if (const auto height = f.integer("line-height", Need::Optional, 1, 200))
            font.lineHeight = int(*height);
        // A font named "default" takes the place of the built-in one.
        if (id == QLatin1String("default"))
            m_board.fonts.front() = font;
        else
            m_board.fonts.push_back(font);
    }
}

// A missing or badly formed name leaves the element with an empty name. index (0 to 99) and rank
// (0 to 9999) are set only when given within range; otherwise the element's own defaults stand.
void DescriptionReader::readCommon(const TableFields &f, DrawingElement &element)
{
    element.name = name(f, namePattern(), "a letter, then up to 39 letters, digits or _").value_or(QString());
    element.place = f.place();
    if (const auto index = f.integer("index", Need::Optional, 0, 99))
        element.index = int(*index);
    if (const auto rank = f.integer("rank", Need::Optional, 0, 9999))
        element.rank = int(*rank);
}

// A label is pushed even when its required fields fail; the problems are recorded and the defaults
// kept. Text may be empty. font is stored as written and is not matched against the fonts
// readFonts read.
void DescriptionReader::readLabel(const toml::table &table)
{
    const TableFields f(table, describe(table, "label"), m_problems,
                        {"name", "index", "rank", "text", "tip", "box", "color", "font", "align", "wrap", "border",
                         "opaque", "back", "panel-hint"});
    needFormatTwo(f, {"panel-hint"});
    DrawingElement element;
    readCommon(f, element);
    LabelDrawing label;
    label.text = f.text("text", Need::Required, 0, 500).value_or(QString());
    label.tip = f.text("tip", Need::Optional, 0, 500);
    if (const auto b = box(f, "box", Need::Required)) {
        label.box = *b;
        checkInside(f.placeOf("box"), f.what(), b->pixels, "box reaches");
    }
    label.color = f.colour("color").value_or(label.color);
    label.font = f.text("font", Need::Optional, 1, 40).value_or(label.font);
    if (const auto align = f.choice("align", Need::Optional, {"left", "centre"}))
        label.align = TextAlign(*align);
    label.wrap = f.flag("wrap").value_or(false);
    label.border = f.flag("border").value_or(false);
    label.opaque = f.flag("opaque").value_or(false);
    label.panelHint = f.flag("panel-hint").value_or(false);
    label.back = f.colour("back").value_or(label.back);
    element.drawing = label;
    m_board.elements.push_back(element);
}

// Like a label, a shape is stored whatever its problems. figure, fill and mode indices are cast
// onto ShapeKind, FillStyle and DrawMode, so each list follows its enum's order. border-width is 0
// to 10, defaulting to 1.
void DescriptionReader::readShape(const toml::table &table)
{
    const TableFields f(table, describe(table, "shape"), m_problems,
                        {"name", "index", "rank", "box", "figure", "fill", "fill-color", "border-color", "border-width",
                         "opaque", "back", "mode"});
    DrawingElement element;
    readCommon(f, element);
    ShapeDrawing shape;
    if (const auto b = box(f, "box", Need::Required)) {
        shape.box = *b;
        checkInside(f.placeOf("box"), f.what(), b->pixels, "box reaches");
    }
    if (const auto figure = f.choice("figure", Need::Optional,
                                     {"rectangle", "square", "oval", "circle", "rounded-rectangle", "rounded-square"}))
        shape.figure = ShapeKind(*figure);
    if (const auto fill = f.choice("fill", Need::Optional, {"transparent", "solid", "diagonal-cross"}))
        shape.fill = FillStyle(*fill);
    shape.fillColor = f.colour("fill-color").value_or(shape.fillColor);
    shape.borderColor = f.colour("border-color").value_or(shape.borderColor);
    shape.borderWidth = int(f.integer("border-width", Need::Optional, 0, 10).value_or(1));
    shape.opaque = f.flag("opaque").value_or(false);
    shape.back = f.colour("back").value_or(shape.back);
    if (const auto mode = f.choice("mode", Need::Optional, {"copy", "black", "nand"}))
        shape.mode = DrawMode(*mode);
    element.drawing = shape;
    m_board.elements.push_back(element);
}

void DescriptionReader::readLine(const toml::table &table)
{
    const TableFields f(table, describe(table, "line"), m_problems,
                        {"name", "index", "rank", "from", "to", "color", "style"});
    DrawingElement element;
    readCommon(f, element);
    LineDrawing line;
    // One loop serves both ends, and the first letter tells "from" from "to". Each end is checked
    // as a zero-size rectangle: in a client 640 wide, x 640 passes and x 641 is reported.
    for (const char *end : {"from", "to"}) {
        if (const auto p = point(f, end, Need::Required)) {
            (end[0] == 'f' ? line.from : line.to) = *p;
            checkInside(f.placeOf(end), f.what(), QRect(p->pixels, QSize(0, 0)), "end reaches");
        }
    }
    line.color = f.colour("color").value_or(line.color);
    if (const auto style = f.choice("style", Need::Optional, {"solid", "dotted"}))
        line.style = LineStyle(*style);
    element.drawing = line;
    m_board.elements.push_back(element);
}

// picture is required. When it cannot be read, the image holds an empty PictureReference and is
// still added.
void DescriptionReader::readImage(const toml::table &table)
{
    const TableFields f(table, describe(table, "image"), m_problems, {"name", "index", "rank", "box", "picture"});
    DrawingElement element;
    readCommon(f, element);
    ImageDrawing image;
    if (const auto b = box(f, "box", Need::Required)) {
        image.box = *b;
        checkInside(f.placeOf("box"), f.what(), b->pixels, "box reaches");
    }
    image.picture = picture(f, "picture", Need::Required).value_or(PictureReference{});
    element.drawing = image;
    m_board.elements.push_back(element);
}

// Elements are collected kind by kind, labels first and images last. The sort is what puts them
// back in file order with the kinds mixed.
void DescriptionReader::readElements(const toml::table &root)
{
    const QString top = QStringLiteral("the description");
    forEachTable(root, "label", top, [this](const toml::table &t, qsizetype) { readLabel(t); });
    forEachTable(root, "shape", top, [this](const toml::table &t, qsizetype) { readShape(t); });
    forEachTable(root, "line", top, [this](const toml::table &t, qsizetype) { readLine(t); });
    forEachTable(root, "image", top, [this](const toml::table &t, qsizetype) { readImage(t); });
    // In the order of the file: of two elements without a rank, the later lies on top.
    std::stable_sort(m_board.elements.begin(), m_board.elements.end(), [](const auto &a, const auto &b) {
        return std::pair(a.place.line, a.place.column) < std::pair(b.place.line, b.place.column);
    });
    // The test guards the index, since m_board.elements[MaxElements] exists only past the limit.
    // That first surplus element, in file order, is where the problem is placed; surplus elements
    // stay in the list.
    if (qsizetype(m_board.elements.size()) > MaxElements)
        checkCount(qsizetype(m_board.elements.size()), MaxElements, m_board.elements[MaxElements].place, top,
                   "drawing elements");
}

} // namespace boardreader
