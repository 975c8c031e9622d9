// Reading the fields tables share (name, box, point, picture, strings), arrays of tables and the client-area check.
#include "descriptionreader.h"

namespace boardreader {

// A letter, then up to 39 more, so 1 to 40 characters in all; an empty string never matches. The
// expression is built once and shared by every caller.
const QRegularExpression &namePattern()
{
    static const QRegularExpression Pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,39}$"));
    return Pattern;
}

// plural(1, "entry", "entries") gives "1 entry" and plural(3, ...) gives "3 entries". Only a count
// of exactly 1 takes the singular, so 0 takes the plural.
QString plural(qsizetype count, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// A string name gives the kind followed by the quoted name. A missing or non-string name gives the
// array form, such as [[label]].
QString describe(const toml::table &table, const char *kind)
{
    if (const auto name = table["name"].value<std::string>())
        return QStringLiteral("%1 %2").arg(QLatin1String(kind), inQuotes(*name));
    return QStringLiteral("[[%1]]").arg(QLatin1String(kind));
}

// number is zero-based and shown one higher, so the third entry without a string text reads as
// entry 3 of its parent.
QString describeItem(const toml::table &table, const char *kind, qsizetype number, const QString &parent)
{
    if (const auto text = table["text"].value<std::string>())
        return QStringLiteral("%1 %2 of %3").arg(QLatin1String(kind), inQuotes(*text), parent);
    return QStringLiteral("%1 %2 of %3").arg(QLatin1String(kind)).arg(number + 1).arg(parent);
}

namespace {

// Adding half of TwipsPerPixel before the truncating division rounds halves upward. This holds for
// the non-negative values integers() lets through.
int twipsToPixels(qint64 twips)
{
    // Rounded to the nearer pixel, as the board drawing rounds.
    return int((twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

} // namespace

// An absent key is not an error and yields 0. Items that are not tables are reported and take no
// number: for [table, 5, table], read gets 0 and 1 and the result is 2.
qsizetype DescriptionReader::forEachTable(const toml::table &parent, std::string_view key, const QString &parentWhat,
                                          const std::function<void(const toml::table &, qsizetype)> &read)
{
    const toml::node *node = parent.get(key);
    if (!node)
        return 0;
    const QString name = QString::fromUtf8(key.data(), qsizetype(key.size()));
    const toml::array *array = node->as_array();
    if (!array) {
        problem(placeOf(node->source()),
                QStringLiteral("\"%1\" in %2 is %3; write each as a table [[%4]]")
                    .arg(name, parentWhat, typeName(*node), name));
        return 0;
    }
    qsizetype count = 0;
    for (const toml::node &item : *array) {
        if (const toml::table *table = item.as_table()) {
            read(*table, count++);
            continue;
        }
        problem(placeOf(item.source()),
                QStringLiteral("an item of \"%1\" in %2 is %3; each must be a table")
                    .arg(name, parentWhat, typeName(item)));
    }
    return count;
}

// Reports only when count exceeds limit; callers pass the place of the first item past the limit.
void DescriptionReader::checkCount(qsizetype count, int limit, SourcePlace firstTooMany, const QString &whose,
                                   const char *items)
{
    if (count > limit)
        problem(firstTooMany,
                QStringLiteral("%1 has %2 %3; at most %4 are allowed")
                    .arg(whose)
                    .arg(count)
                    .arg(QLatin1String(items))
                    .arg(limit));
}

// text gets a bound of a million characters, so the pattern alone judges length. With namePattern,
// an empty name or one over 40 characters fails here with the rule text.
std::optional<QString> DescriptionReader::name(const TableFields &f, const QRegularExpression &pattern,
                                               const char *rule)
{
    const std::optional<QString> text = f.text("name", Need::Required, 0, 1000000);
    if (!text)
        return std::nullopt;
    if (pattern.match(*text).hasMatch())
        return text;
    f.problem("name", QStringLiteral("the name of %1 must be %2").arg(f.what(), QLatin1String(rule)));
    return std::nullopt;
}

// Collecting stops at the first non-integer, and both counts must equal count, so a wrong length
// and a stray item share one message. For a box, [1, 2, "x", 4] collects 2 values and is reported.
// Range checking stops at the first value outside 0 to MaxCoordinate.
std::optional<std::vector<qint64>> DescriptionReader::integers(const TableFields &f, std::string_view key, Need need,
                                                               int count, const char *form)
{
    const toml::array *array = f.array(key, need, form);
    if (!array)
        return std::nullopt;
    const QString keyName = QString::fromUtf8(key.data(), qsizetype(key.size()));
    std::vector<qint64> values;
    for (const toml::node &item : *array) {
        if (!item.is_integer())
            break;
        values.push_back(item.as_integer()->get());
    }
    if (qsizetype(values.size()) != count || qsizetype(array->size()) != count) {
        f.problem(key,
                  QStringLiteral("\"%1\" of %2 must be %3 integers %4")
                      .arg(keyName, f.what())
                      .arg(count)
                      .arg(QLatin1String(form)));
        return std::nullopt;
    }
    for (qint64 v : values) {
        if (v < 0 || v > MaxCoordinate) {
            f.problem(key,
                      QStringLiteral("\"%1\" of %2 holds %3; every value of %4 is 0-%5")
                          .arg(keyName, f.what())
                          .arg(v)
                          .arg(QLatin1String(form))
                          .arg(MaxCoordinate));
            return std::nullopt;
        }
    }
    return values;
}

// In pixels, the written rectangle is the result and no written form is kept. In twips, width is
// converted right edge minus converted left edge, not the width converted alone. The written twips
// values travel along as the second member.
std::optional<DescribedBox> DescriptionReader::box(const TableFields &f, std::string_view key, Need need)
{
    const auto v = integers(f, key, need, 4, "[left, top, width, height]");
    if (!v)
        return std::nullopt;
    const QRect given{int(v->at(0)), int(v->at(1)), int(v->at(2)), int(v->at(3))};
    if (m_board.window.units == Units::Pixels)
        return DescribedBox{given, std::nullopt};
    // Edges rounded, so neighbouring boxes stay flush.
    const int left = twipsToPixels((*v)[0]);
    const int top = twipsToPixels((*v)[1]);
    const QRect pixels(left, top, twipsToPixels((*v)[0] + (*v)[2]) - left, twipsToPixels((*v)[1] + (*v)[3]) - top);
    return DescribedBox{pixels, given};
}

std::optional<DescribedPoint> DescriptionReader::point(const TableFields &f, std::string_view key, Need need)
{
    const auto v = integers(f, key, need, 2, "[x, y]");
    if (!v)
        return std::nullopt;
    const QPoint given{int(v->at(0)), int(v->at(1))};
    if (m_board.window.units == Units::Pixels)
        return DescribedPoint{given, std::nullopt};
    return DescribedPoint{QPoint(twipsToPixels((*v)[0]), twipsToPixels((*v)[1])), given};
}

// Each distinct written path is checked against m_folder once and cached in m_pictures. A failing
// path is reported at every key that names it, with the cached problem text, and yields an empty
// result.
std::optional<PictureReference> DescriptionReader::picture(const TableFields &f, std::string_view key, Need need)
{
    const std::optional<QString> written = f.text(key, need, 0, 1000);
    if (!written)
        return std::nullopt;
    auto known = m_pictures.constFind(*written);
    if (known == m_pictures.constEnd())
        known = m_pictures.insert(*written, checkPicture(*written, m_folder));
    const PictureCheck &check = *known;
    if (!check.picture)
        f.problem(
            key,
            QStringLiteral("the picture %1 of %2 %3").arg(inQuotes(written->toStdString()), f.what(), check.problem));
    return check.picture;
}

// The first non-string item ends reading with a message placed at that item; the count limits are
// checked only on a fully read list.
std::optional<QStringList> DescriptionReader::strings(const TableFields &f, std::string_view key, Need need, int min,
                                                      int max, const char *items)
{
    const toml::array *array = f.array(key, need, "[\"...\", ...]");
    if (!array)
        return std::nullopt;
    const QString keyName = QString::fromUtf8(key.data(), qsizetype(key.size()));
    QStringList list;
    for (const toml::node &item : *array) {
        if (!item.is_string()) {
            problem(placeOf(item.source()),
                    QStringLiteral("an item of \"%1\" of %2 is %3; each must be a string")
                        .arg(keyName, f.what(), typeName(item)));
            return std::nullopt;
        }
        list << QString::fromStdString(item.as_string()->get());
    }
    if (list.size() < min || list.size() > max) {
        f.problem(key,
                  QStringLiteral("\"%1\" of %2 has %3 %4; %5-%6 are allowed")
                      .arg(keyName, f.what())
                      .arg(list.size())
                      .arg(QLatin1String(items))
                      .arg(min)
                      .arg(max));
        return std::nullopt;
    }
    return list;
}

// Returns at once until readWindow has accepted a client-size, so boxes read earlier go unchecked.
// In a 640x480 client, a box at x 600 with width 60 reaches x 660 and is told to move left;
// several edges out are joined with "and".
void DescriptionReader::checkInside(SourcePlace place, const QString &what, QRect pixels, const char *part)
{
    if (!m_clientKnown)
        return;
    const QSize client = m_board.window.clientSize;
    QStringList reach, moves;
    const auto right = qint64(pixels.x()) + pixels.width();
    const auto bottom = qint64(pixels.y()) + pixels.height();
    if (pixels.x() < 0)
        reach << QStringLiteral("x %1").arg(pixels.x()), moves << QStringLiteral("right");
    if (right > client.width())
        reach << QStringLiteral("x %1").arg(right), moves << QStringLiteral("left");
    if (pixels.y() < 0)
        reach << QStringLiteral("y %1").arg(pixels.y()), moves << QStringLiteral("down");
    if (bottom > client.height())
        reach << QStringLiteral("y %1").arg(bottom), moves << QStringLiteral("up");
    if (reach.isEmpty())
        return;
    problem(place,
            QStringLiteral("%1 lies outside the client area (%2x%3): its %4 %5; move it %6 or enlarge client-size")
                .arg(what)
                .arg(client.width())
                .arg(client.height())
                .arg(QLatin1String(part), reach.join(QStringLiteral(" and ")), moves.join(QStringLiteral(" and "))));
}

} // namespace boardreader
