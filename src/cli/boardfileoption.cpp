// Taking --board out of the command line, and the described board into use.
#include "boardfileoption.h"

#include "boarddata/catalogues.h"
#include "boardfile/boardreader.h"
#include "boardfile/describedrows.h"

#include <QFile>

#include <cstdio>
#include <memory>

// Removes each --board argument and its value from arguments in place, moving i forward only past
// arguments it keeps, so later parsing never sees them. A second occurrence stops the scan with an
// error and no file.
BoardOption takeBoardOption(QByteArrayList &arguments)
{
    BoardOption option;
    for (qsizetype i = 0; i < arguments.size();) {
        const QByteArray &arg = arguments[i];
        if (arg != "--board" && !arg.startsWith("--board=")) {
            ++i;
            continue;
        }
        if (option.file)
            return {std::nullopt, QStringLiteral("--board is given twice")};
        if (arg.startsWith("--board=")) {
            // The prefix's length without the literal's terminating zero is 8, so
            // "--board=a.board" gives "a.board".
            option.file = arg.mid(int(sizeof "--board=" - 1));
            arguments.removeAt(i);
        } else if (i + 1 < arguments.size() && !arguments[i + 1].startsWith("--")) {
            option.file = arguments[i + 1];
            arguments.remove(i, 2);
        } else {
            // Reached for a trailing --board, or for one followed by an argument that starts with
            // "--", such as "--board --list".
            return {std::nullopt, QStringLiteral("--board needs a board description file")};
        }
        // Only "--board=" or an empty next argument gets here.
        if (option.file->isEmpty())
            return {std::nullopt, QStringLiteral("--board needs a board description file, but it is empty")};
    }
    return option;
}

std::unique_ptr<DescribedRows> readBoardFile(const QByteArray &path)
{
    // A picture decoder's complaint about a broken file would only repeat the check's own line.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const BoardReading reading = readBoardDescription(QFile::decodeName(path));
    // The earlier handler is restored before any problem is printed, so only the reading itself is
    // silenced.
    qInstallMessageHandler(previous);
    if (!reading.sound()) {
        for (const QString &line : problemLines(reading))
            std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        return nullptr;
    }
    return std::make_unique<DescribedRows>(reading.description);
}
