// Parsing the command line: the table of options, the checks of which options go together, and
// the usage and help text.
#include "commandline.h"

#include "boardoptions.h"
#include "optionvalues.h"

#include "boarddata/catalogues.h"
#include "boardrows/showntext.h"
#include "jumpers/jumperpositions.h"
#include "jumpers/jumperwords.h"
#include "jumpers/positionreading.h"
#include "jumpers/selectorcatalogue.h"

#include <QFile>

#include <cmath>

namespace {

/// An option: the mode it picks, or (picksMode false) the one mode it is used with.
struct Option {
    // The exact spelling that findOption compares against, without any "=value".
    const char *name;
    const char *argument; ///< its value as --help shows it; nullptr: the option takes none
    const char *needs;    ///< what its value is, for "--x needs ..."
    Invocation::Mode mode;
    bool picksMode;
    // Returns an error message, where empty means the value was accepted. Null for options that do
    // nothing beyond picking or needing their mode.
    QString (*apply)(Invocation &, const QByteArray &value);
    const char *help;
};

using Mode = Invocation::Mode;
// In the order --help lists them. Each row: name, its value as --help shows it, what the value
// is, the mode, whether it picks that mode, what its value does; then its line in --help.
// clang-format off
constexpr Option Options[] = {
    {"--list",        nullptr,           nullptr,                                            Mode::List,       true,  nullptr,
     "print every choice and its jumper positions as a table"},
    {"--format",      "FORMAT",          "a format: text, markdown or csv",                  Mode::List,       false, applyFormat,
     "the table's format: text (default), markdown or csv"},
    {"--export",      "FILE",            "a file name ending in .png, .pdf or .html",        Mode::Export,     true,  applyExport,
     "write the window to FILE: .png, .pdf or .html"},
    {"--page-size",   "SIZE",            "a page size: a4, letter, legal, a3, a5, ...",      Mode::Export,     false, applyPageSize,
     "the paper of a PDF export (default: the locale's)"},
    {"--identify",    "TEXT",            "jumper positions",                                 Mode::Identify,   true,  applyIdentify,
     "say what the jumper positions in TEXT stand for"},
    {"--board",       "FILE",            "a board description file",                         Mode::Window,     false, nullptr,
     "show the board FILE describes, in the window and with --list, --export, --identify"},
    {"--check-board", "FILE",            "a board description file",                         Mode::CheckBoard, true,  applyCheckBoard,
     "check the board description FILE and say what is wrong"},
    {"--print-board", nullptr,           nullptr,                                            Mode::PrintBoard, true,  nullptr,
     "write the board's description file to standard output"},
    {"--panel",       nullptr,           nullptr,                                            Mode::Window,     false, applyPanel,
     "open the window with its jumper settings panel"},
    {"--help",        nullptr,           nullptr,                                            Mode::Help,       true,  nullptr,
     "print this help and exit (also -h)"},
    {"--version",     nullptr,           nullptr,                                            Mode::Version,    true,  nullptr,
     "print the program's version and exit"},
};
// clang-format on

const Option *findOption(const QString &name)
{
    // "-h" is the only alias. The lookup compares whole names, so callers cut "--x=value" at the
    // first '=' before asking.
    const QString canonical = name == QLatin1String("-h") ? QStringLiteral("--help") : name;
    for (const Option &option : Options) {
        if (canonical == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

/// The option that picks mode (--list for the table, ...).
const char *optionPicking(Invocation::Mode mode)
{
    for (const Option &option : Options) {
        if (option.picksMode && option.mode == mode)
            return option.name;
    }
    // Returns empty for a mode that no option picks. parseArguments asks only about a mode that an
    // earlier option has already picked, so it gets a name there.
    return "";
}

/// Checks that the options given belong to the mode chosen.
QString checkCombination(const Invocation &inv, const QList<const Option *> &given)
{
    for (const Option *option : given) {
        // An option that goes with one mode is refused once the line has chosen another: "--format
        // csv --export a.png" gives "--format is only used with --list". This runs after the whole
        // line is read, so the order of options does not matter.
        if (!option->picksMode && option->mode != inv.mode) {
            return option->mode == Mode::Window
                ? QStringLiteral("%1 is only used to open the window").arg(QLatin1String(option->name))
                : QStringLiteral("%1 is only used with %2")
                      .arg(QLatin1String(option->name), QLatin1String(optionPicking(option->mode)));
        }
    }
    // Checked only after every option is read, so the message names the path whichever option came
    // last.
    if (inv.mode == Invocation::Mode::Export && !isPdf(inv.exportRequest.path) && !isPng(inv.exportRequest.path)
        && !isHtml(inv.exportRequest.path))
        return QStringLiteral("--export %1: the file name must end in .png, .pdf or .html")
            .arg(shownText(inv.exportRequest.path));
    // A page size given with a .png or .html export is refused.
    if (inv.exportRequest.pageSize && !isPdf(inv.exportRequest.path))
        return QStringLiteral("--page-size is only used with a PDF export");
    return {};
}

/// The value of the option at arguments[*i] (after "=", or the next argument, which it then
/// consumes), or why there is none: missing, empty, or the next argument is an option.
std::optional<QByteArray> optionValue(const Option &option, const QByteArrayList &arguments, qsizetype *i,
                                      QString *error)
{
    const QByteArray &arg = arguments[*i];
    const QString needs = QStringLiteral("%1 needs %2").arg(QLatin1String(option.name), QLatin1String(option.needs));
    QByteArray value;
    // Everything after the first '=' is the value, so "--identify=JP1=1-2" gives "JP1=1-2".
    if (arg.contains('=')) {
        value = arg.mid(arg.indexOf('=') + 1);
    } else if (*i + 1 >= arguments.size()) {
        *error = needs;
        return std::nullopt;
    } else if (arguments[*i + 1].startsWith("--")) {
        *error = QStringLiteral("%1, but %2 follows it").arg(needs, shownText(arguments[*i + 1]));
        return std::nullopt;
    } else {
        // Advances the caller's index past the consumed value, so its loop does not read it as an
        // option.
        value = arguments[++*i];
    }
    // A value of blanks only, such as "--format= ", counts as empty.
    if (QString::fromLocal8Bit(value).trimmed().isEmpty()) {
        *error = needs + QStringLiteral(", but it is empty");
        return std::nullopt;
    }
    return value;
}

} // namespace

namespace {

/// The positions the board's lists set at start, as --identify reads them: "JP7=1-2 JP3=B ...".
QString startPositions(const BoardRows &board)
{
    QStringList words;
    for (const ListRow &list : board.lists) {
        // Each list's start entry. A board without lists yields an empty string, which drops the
        // TEXT line from the usage and the example from --identify's message.
        const EntryRow &entry = list.entries[std::size_t(list.defaultPosition)];
        if (entry.unsupported)
            continue; // sets nothing
        for (std::size_t b = 0; b < list.blocks.size(); ++b) {
            const BlockRow &block = board.blocks[std::size_t(list.blocks[b])];
            words << QStringLiteral("%1=%2").arg(QString::fromUtf8(block.name),
                                                 positionWords(block, entry.positions[b]));
        }
    }
    return words.join(u' ');
}

/// "  --list      print ...", the option's call padded to the column of what it does.
QString helpRow(const QString &call, const QString &does)
{
    // The negative field width left-aligns call in 23 columns. With the two spaces on each side,
    // every description starts at column 27. A longer call is not cut; it only pushes its
    // description right.
    return QStringLiteral("  %1  %2\n").arg(call, -23).arg(does);
}

/// A help row whose words wrap at blanks into lines of the width the help's rows keep.
QString wrappedHelpRow(const QString &call, const QString &does)
{
    // 27 columns of indent plus 52 ends the lines at column 79.
    constexpr qsizetype Width = 52;
    QStringList lines{QString()};
    for (const QString &word : does.split(u' ')) {
        // Greedy wrap: a word starts a new line when it and one blank would pass Width. A single
        // word longer than Width stays whole on a line of its own.
        if (!lines.last().isEmpty() && lines.last().size() + 1 + word.size() > Width)
            lines << QString();
        lines.last() += (lines.last().isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    QString rows = helpRow(call, lines.takeFirst());
    for (const QString &line : lines)
        rows += helpRow(QString(), line);
    return rows;
}

} // namespace

QString usageText(const BoardRows &board, bool fromFile)
{
    // Only the program's call in the first five lines changes for a described board.
    const QString velmor = fromFile ? QStringLiteral("velmor --board FILE") : QStringLiteral("velmor");
    const QString pad(velmor.size(), u' ');
    QString usage = QStringLiteral("usage: %1 [--panel]            open the guide window (with its settings panel)\n"
                                   "       %1 --list [--format text|markdown|csv]\n"
                                   "       %1 --export FILE.png|FILE.pdf|FILE.html [OPTION VALUE]...\n"
                                   "       %1 --export FILE.pdf ... [--page-size a4|letter|legal|...]\n"
                                   "       %1 --identify TEXT       what jumper positions stand for\n")
                        .arg(velmor);
    // Checking, describing another board, help and version are offered only for the built-in
    // board.
    if (!fromFile)
        usage += QStringLiteral("       velmor --check-board FILE    check a board description file\n"
                                "       velmor --board FILE ...      the same for the board FILE describes\n"
                                "       velmor --help | --version\n");
    // Adds nothing for a board whose lists and meanings have no options.
    usage += boardOptionsUsage(board);
    const QString positions = startPositions(board);
    // The example shows every block each list sets at start, joined by blanks.
    if (!positions.isEmpty())
        usage += QStringLiteral("TEXT gives blocks and positions, \"%1\",\nor is the sentence the board reads to a "
                                "screen reader\n")
                     .arg(positions);
    return usage;
}

QString helpText(const BoardRows &board, bool fromFile)
{
    QString text = usageText(board, fromFile) + QStringLiteral("\nOptions:\n");
    // Rows follow the table's order, so reordering Options reorders --help.
    for (const Option &option : Options) {
        const QString call = option.argument
            ? QStringLiteral("%1 %2").arg(QLatin1String(option.name), QLatin1String(option.argument))
            : QLatin1String(option.name);
        text += helpRow(call, QLatin1String(option.help));
        // The board's own options follow the one they go with.
        if (option.apply == applyExport) {
            for (const auto &[call, does] : boardOptionsHelp(board))
                text += helpRow(call, does);
        }
    }
    text += QStringLiteral("\nIn the window:\n");
    // The F2 row appears only for a board with meanings, since the panel sets them.
    if (!board.meanings.empty()) {
        QStringList labels;
        for (const MeaningRow &meaning : board.meanings)
            labels << inSentence(QString::fromUtf8(meaning.label));
        text += wrappedHelpRow(QStringLiteral("F2"),
                               QStringLiteral("the jumper settings panel: %1 (also on the board's right-click menu)")
                                   .arg(spokenList(labels)));
    }
    return text
        + QStringLiteral("  F6                       the board: the arrow keys step through its captions,\n"
                         "                           each with its explanation; Shift+F10 or the Menu key\n"
                         "                           opens its menu; Escape, Tab or F6 goes back\n"
                         "  pointer on the board     a caption's explanation; on a jumper block, its\n"
                         "                           position and what grey, white and pin 1 mean\n"
                         "\nThe manual page tells more: man velmor\n");
}

namespace {

/// Reads the board's own option at arguments[*i], if it is one: a list's, whose value picks an
/// entry, or a meaning's, whose value picks a value. Returns the option's name, or none for an
/// argument that is no such option; error says why its value is wrong.
std::optional<QString> takeBoardOption(const BoardRows &board, Invocation &inv, const QByteArrayList &arguments,
                                       qsizetype *i, QString *error)
{
    // The name is the argument up to its first '='. Lists are searched first, so a list wins over
    // a meaning with the same option.
    const QString name = QString::fromLocal8Bit(arguments[*i]).section(u'=', 0, 0);
    const ListRow *list = listOfOption(board, name);
    const MeaningRow *meaning = list ? nullptr : meaningOfOption(board, name);
    if (!list && !meaning)
        return std::nullopt;
    const QByteArray call = name.toUtf8();
    const QByteArray needs = (list ? listNeeds(*list) : meaningNeeds(*meaning)).toUtf8();
    // Built so that optionValue's messages use this option's name and needs. It points into call
    // and needs, which live until the function returns.
    const Option asked{call.constData(), "VALUE", needs.constData(), Mode::Export, false, nullptr, nullptr};
    const auto value = optionValue(asked, arguments, i, error);
    // The name is returned even on failure, so the caller treats the argument as a board option
    // and reports error.
    if (!value)
        return name;
    ExportRequest &request = inv.exportRequest;
    // Repeats are found by the row's address among the picks already made.
    const bool twice = list ? std::any_of(request.listPicks.begin(), request.listPicks.end(),
                                          [list](const auto &pick) { return pick.first == list; })
                            : std::any_of(request.meaningPicks.begin(), request.meaningPicks.end(),
                                          [meaning](const auto &pick) { return pick.first == meaning; });
    if (twice) {
        *error = QStringLiteral("%1 is given twice").arg(name);
        return name;
    }
    const QString written = QString::fromLocal8Bit(*value);
    if (list) {
        if (const auto position = entryOfValue(name, *list, written, error)) {
            // An entry the board cannot run is named with its reason and is not picked, so error
            // is set although a position was found.
            if (const char *why = list->entries[std::size_t(*position)].unsupported)
                *error = QStringLiteral("%1 %2: the board does not support %3: %4")
                             .arg(name, shownText(written),
                                  shownText(QString::fromUtf8(list->entries[std::size_t(*position)].text).trimmed()),
                                  shownText(QString::fromUtf8(why)));
            else
                request.listPicks.emplace_back(list, *position);
        }
    } else if (const ValueRow *chosen = valueOfValue(name, *meaning, written, error)) {
        request.meaningPicks.emplace_back(meaning, chosen);
    }
    // Returned on success and failure alike; an empty error means the pick was recorded.
    return name;
}

/// Why a list's entry and a meaning's value the request picks cannot go together: they set a
/// block both, and the entry would undo the value. Empty when none do.
QString checkBoardPicks(const BoardRows &board, const ExportRequest &request)
{
    // Returns the first clash found. For example, a list over blocks {2, 5} and a meaning over {5}
    // give "both set" with block 5's name. Both rows have options, because picks come only from
    // options.
    for (const auto &[meaning, value] : request.meaningPicks) {
        for (const auto &[list, position] : request.listPicks) {
            for (const int b : meaning->blocks) {
                if (std::find(list->blocks.begin(), list->blocks.end(), b) != list->blocks.end())
                    return QStringLiteral("--%1 cannot be combined with --%2: both set %3")
                        .arg(QString::fromUtf8(list->option), QString::fromUtf8(meaning->option),
                             QString::fromUtf8(board.blocks[std::size_t(b)].name));
            }
        }
    }
    return {};
}

} // namespace

// Reads the line in one pass. Helpers take &i and move it past any value they consume. Table
// options are tried first and board options only for other arguments. The checks that need the
// whole line run after the loop.
ParsedArguments parseArguments(const BoardRows &board, const QByteArrayList &arguments)
{
    Invocation inv;
    QList<const Option *> given;
    // Only the first board option is kept, to name it in the --export check after the loop.
    QString boardOption; // the first of the board's own options, which needs --export
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString arg = QString::fromLocal8Bit(arguments[i]);
        const Option *option = findOption(arg.section(u'=', 0, 0));
        QString error;
        // The ternary means board options are tried only for arguments that are not in the table.
        if (const auto name = option ? std::nullopt : takeBoardOption(board, inv, arguments, &i, &error)) {
            if (!error.isEmpty())
                return {std::nullopt, error};
            if (boardOption.isEmpty())
                boardOption = *name;
            continue;
        }
        // An argument starting with '-' is an unknown option; anything else is a stray value.
        if (!option) {
            return {std::nullopt,
                    arg.startsWith(u'-') ? QStringLiteral("unknown option %1").arg(shownText(arguments[i]))
                                         : QStringLiteral("unexpected argument %1").arg(shownText(arguments[i]))};
        }
        const QLatin1StringView name(option->name);
        QByteArray value;
        if (option->argument) {
            // Positions are asked for in the board's own words: "JP1=1-2 JP5=2-3 ...".
            const QStringList example = startPositions(board).split(u' ', Qt::SkipEmptyParts).mid(0, 2);
            // Declared outside the if, because asked keeps a pointer into it until optionValue has
            // run.
            const QByteArray identifyNeeds =
                QStringLiteral("%1, as in \"%2 ...\"").arg(QLatin1String(option->needs), example.join(u' ')).toUtf8();
            Option asked = *option;
            if (option->mode == Mode::Identify && !example.isEmpty())
                asked.needs = identifyNeeds.constData();
            const auto found = optionValue(asked, arguments, &i, &error);
            if (!found)
                return {std::nullopt, error};
            value = *found;
        } else if (arg.contains(u'=')) {
            return {std::nullopt, QStringLiteral("%1 takes no value").arg(name)};
        }
        // Checked after the value is read, so "--format csv --format text" reports the repeat, not
        // the second value.
        if (given.contains(option))
            return {std::nullopt, QStringLiteral("%1 is given twice").arg(name)};
        // Window is treated as not yet picked. A second mode-picking option for another mode is
        // refused, and the same one twice is caught above.
        if (option->picksMode && inv.mode != Invocation::Mode::Window && inv.mode != option->mode)
            return {std::nullopt,
                    QStringLiteral("%1 cannot be combined with %2").arg(name, QLatin1String(optionPicking(inv.mode)))};
        // The mode is set before apply runs, so apply sees it.
        if (option->picksMode)
            inv.mode = option->mode;
        if (option->apply)
            error = option->apply(inv, value);
        if (!error.isEmpty())
            return {std::nullopt, error};
        given << option;
    }
    // Board options are read whatever the mode, and only here refused unless --export picked the
    // mode.
    if (!boardOption.isEmpty() && inv.mode != Mode::Export)
        return {std::nullopt, QStringLiteral("%1 is only used with --export").arg(boardOption)};
    if (const QString problem = checkCombination(inv, given); !problem.isEmpty())
        return {std::nullopt, problem};
    // Runs last, after every list and meaning pick has been gathered.
    if (const QString problem = checkBoardPicks(board, inv.exportRequest); !problem.isEmpty())
        return {std::nullopt, problem};
    return {inv, {}};
}
