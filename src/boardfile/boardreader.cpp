// Reading a board description: the TOML parsed, each table read into the board with its types,
// limits and names checked, then every name another part refers to looked up.
#include "boardreader.h"

#include "descriptionreader.h"
#include "parsercharacters.h"

#include "boardrows/showntext.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

using boardreader::DescriptionReader;
using boardreader::plural;

namespace {

BoardProblem fileProblem(int line, const QString &message)
{
    return {line, line == 0 ? 0 : 1, message};
}

} // namespace

BoardReading readBoardDescriptionBytes(const QByteArray &bytes, const QString &fileName)
{
    BoardReading reading{fileName, {}, {}};
    // An oversized input is refused before its characters are checked or parsed.
    if (bytes.size() > MaxDescriptionBytes) {
        reading.problems << fileProblem(1,
                                        QStringLiteral("the file has %1 bytes; a board description has at most "
                                                       "1 MiB (%2 bytes)")
                                            .arg(bytes.size())
                                            .arg(MaxDescriptionBytes));
        return reading;
    }
    // The character check runs before parsing, and its single problem ends the reading.
    if (auto mishandled = findMishandledCharacter(std::string_view(bytes.constData(), std::size_t(bytes.size())))) {
        reading.problems << *mishandled;
        return reading;
    }
    toml::table root;
    try {
        // A parse failure throws, and its source position becomes the problem's line and column.
        root = toml::parse(std::string_view(bytes.constData(), std::size_t(bytes.size())), fileName.toStdString());
    } catch (const toml::parse_error &error) {
        const SourcePlace place = placeOf(error.source());
        reading.problems << BoardProblem{
            place.line, place.column, QStringLiteral("not valid TOML: %1").arg(QString::fromUtf8(error.description()))};
        return reading;
    }
    // The reader adds its problems to the same list and is given the file's absolute directory.
    DescriptionReader reader(reading.problems, QFileInfo(fileName).absoluteDir());
    reading.description = reader.read(root);
    // Problems end up ordered by place, and problems at the same place keep the order they were
    // found in. Line-0 problems come first.
    std::stable_sort(reading.problems.begin(), reading.problems.end(),
                     [](const BoardProblem &a, const BoardProblem &b) {
                         return std::pair(a.line, a.column) < std::pair(b.line, b.column);
                     });
    return reading;
}

BoardReading readBoardDescription(const QString &path)
{
    const QFileInfo info(path);
    // Each early return gives an empty description with a single whole-file problem.
    if (!info.exists())
        return {path, {}, {fileProblem(0, QStringLiteral("cannot be read: there is no such file"))}};
    // A pipe or a device could hold the check up forever.
    if (!info.isFile())
        return {path, {}, {fileProblem(0, QStringLiteral("cannot be read: it is not a regular file"))}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {path, {}, {fileProblem(0, QStringLiteral("cannot be read: %1").arg(file.errorString()))}};
    // The size reported before reading is checked here; the read below catches growth after that.
    if (file.size() > MaxDescriptionBytes)
        return {path,
                {},
                {fileProblem(1,
                             QStringLiteral("the file has %1 bytes; a board description has at most "
                                            "1 MiB (%2 bytes)")
                                 .arg(file.size())
                                 .arg(MaxDescriptionBytes))}};
    // One byte more than allowed tells a file that grew since its size was read.
    return readBoardDescriptionBytes(file.read(MaxDescriptionBytes + 1), path);
}

QStringList problemLines(const BoardReading &reading)
{
    QStringList lines;
    for (const BoardProblem &p : reading.problems) {
        // At most MaxProblemsShown lines come from problems, and a line-0 problem is shown without
        // line and column.
        if (lines.size() == MaxProblemsShown)
            break;
        lines << (p.line == 0
                      ? QStringLiteral("%1: %2").arg(reading.fileName, p.message)
                      : QStringLiteral("%1:%2:%3: %4").arg(reading.fileName).arg(p.line).arg(p.column).arg(p.message));
    }
    // The overflow line counts the rest: with a cap of 20 and 21 problems it reads "1 more problem
    // not shown".
    if (const qsizetype more = reading.problems.size() - MaxProblemsShown; more > 0)
        lines << QStringLiteral("%1: %2 more %3 not shown; correct these and check again")
                     .arg(reading.fileName)
                     .arg(more)
                     .arg(QLatin1String(more == 1 ? "problem" : "problems"));
    return lines;
}

QString soundSummary(const BoardReading &reading)
{
    const BoardDescription &d = reading.description;
    // Sums entries across every list for the summary.
    qsizetype entries = 0;
    for (const ListDescription &list : d.lists)
        entries += qsizetype(list.entries.size());
    return QStringLiteral("%1: sound: %2 version %3, %4, %5 (%6), %7, %8")
        .arg(reading.fileName, inQuotes(d.window.name.toStdString()), shownText(d.window.version),
             plural(qsizetype(d.blocks.size()), "block", "blocks"), plural(qsizetype(d.lists.size()), "list", "lists"),
             plural(entries, "entry", "entries"), plural(qsizetype(d.meanings.size()), "meaning", "meanings"),
             plural(qsizetype(d.elements.size()), "drawing element", "drawing elements"));
}
