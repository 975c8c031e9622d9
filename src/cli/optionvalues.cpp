// The values of the program's own options (--export, --format, --page-size, --identify and
// --check-board): how each is read and what it does to the invocation.
#include "optionvalues.h"

#include "boardrows/showntext.h"

namespace {

/// "a, b or c".
QString alternatives(const QStringList &words)
{
    if (words.size() < 2)
        return words.join(QString());
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + words.last();
}

/// The position of the entry named by one of the given choices (case-insensitive).
std::optional<int> findChoice(const QString &option, const QString &value, const QStringList &choices, QString *error)
{
    for (int i = 0; i < choices.size(); ++i) {
        if (value.compare(choices[i], Qt::CaseInsensitive) == 0)
            return i;
    }
    *error = QStringLiteral("%1 %2: choose %3").arg(option, shownText(value), alternatives(choices));
    return std::nullopt;
}

QStringList formatWords()
{
    return {QStringLiteral("text"), QStringLiteral("markdown"), QStringLiteral("csv")};
}

/// The standard page size a --page-size value names by its short name ("a4", "letter", "legal";
/// any case).
std::optional<QPageSize> findPageSize(const QString &value, QString *error)
{
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto pageSize = static_cast<QPageSize::PageSizeId>(id);
        if (pageSize != QPageSize::Custom && QPageSize::key(pageSize).compare(value, Qt::CaseInsensitive) == 0)
            return QPageSize(pageSize);
    }
    *error = QStringLiteral("--page-size %1: not a page size (a4, letter, legal, a3, a5, ...)").arg(shownText(value));
    return std::nullopt;
}

} // namespace

// What each option's value does to the invocation; an empty string, or why the value is wrong.
QString applyExport(Invocation &inv, const QByteArray &value)
{
    inv.exportRequest.path = value;
    return {};
}

QString applyFormat(Invocation &inv, const QByteArray &value)
{
    static constexpr GuideFormat Formats[] = {GuideFormat::Text, GuideFormat::Markdown, GuideFormat::Csv};
    QString error;
    if (const auto f = findChoice(QStringLiteral("--format"), QString::fromLocal8Bit(value), formatWords(), &error))
        inv.format = Formats[*f];
    return error;
}

QString applyPageSize(Invocation &inv, const QByteArray &value)
{
    QString error;
    inv.exportRequest.pageSize = findPageSize(QString::fromLocal8Bit(value), &error);
    return error;
}

QString applyIdentify(Invocation &inv, const QByteArray &value)
{
    // Read when the board's blocks are at hand (identifyBoardPositions()).
    inv.identifyText = QString::fromLocal8Bit(value);
    return {};
}

QString applyPanel(Invocation &inv, const QByteArray &)
{
    inv.openPanel = true;
    return {};
}

QString applyCheckBoard(Invocation &inv, const QByteArray &value)
{
    inv.boardFile = value;
    return {};
}
