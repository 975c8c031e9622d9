// A board's own options, read and named from its lists and meanings.
#include "boardoptions.h"

#include "boardrows/showntext.h"
#include "jumpers/jumperwords.h"

#include <QRegularExpression>

#include <cmath>

namespace {

constexpr int MaxCandidatesShown = 10;

/// "a, b or c".
QString alternatives(const QStringList &words)
{
    if (words.size() < 2)
        return words.join(QString());
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + words.last();
}

QString optionName(const char *option)
{
    return QStringLiteral("--") + QString::fromUtf8(option);
}

/// The words of a list's entries, or none where an entry has none: such a list goes by position
/// and text.
QStringList wordsOf(const ListRow &list)
{
    QStringList words;
    for (const EntryRow &entry : list.entries) {
        if (!entry.word)
            return {};
        words << QString::fromUtf8(entry.word);
    }
    return words;
}

/// A value's text read as a number and a unit after it: "66 MHz" is 66 and "MHz", "4.5x" is 4.5
/// and "x"; none for a text that does not start with a number.
struct WrittenNumber {
    double number;
    QString digits; ///< the number as written: "3.0"
    QString unit;
};

std::optional<WrittenNumber> writtenNumber(const QString &text)
{
    static const QRegularExpression Pattern(QStringLiteral("^\\s*([+-]?\\d+(?:\\.\\d+)?)\\s*(\\S*)\\s*$"));
    const QRegularExpressionMatch m = Pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return WrittenNumber{m.captured(1).toDouble(), m.captured(1), m.captured(2)};
}

/// The unit every value of a meaning writes after its number ("MHz"), or none.
QString unitOf(const MeaningRow &meaning)
{
    QString unit;
    for (const ValueRow &v : meaning.values) {
        if (!v.numbered || v.reserved)
            continue;
        const auto written = writtenNumber(QString::fromUtf8(v.text));
        if (!written || written->unit.isEmpty() || (!unit.isEmpty() && written->unit != unit))
            return {};
        unit = written->unit;
    }
    return unit;
}

/// The texts of the values a meaning offers: every one but the reserved.
QStringList offeredTexts(const MeaningRow &meaning)
{
    QStringList texts;
    for (const ValueRow &v : meaning.values) {
        if (!v.reserved)
            texts << QString::fromUtf8(v.text);
    }
    return texts;
}

/// A value as the usage lists it: the number its text writes where that is the value ("3.0"),
/// else the value's plain decimal.
QString usageWord(const ValueRow &v)
{
    if (!v.numbered)
        return QString::fromUtf8(v.text).remove(u' ').toLower();
    const auto written = writtenNumber(QString::fromUtf8(v.text));
    return written && written->number == v.value ? written->digits : valueWord(v.value);
}

/// Why a text names no single entry: none contains it, or several do (shown one a line).
QString textMismatch(const QString &option, const ListRow &list, const QString &value, const QList<int> &matches)
{
    const QString title = inSentence(QString::fromUtf8(list.title));
    if (matches.isEmpty())
        return QStringLiteral("%1 \"%2\": no %3 entry contains it (see velmor --list)")
            .arg(option, shownText(value), title);
    QString error = QStringLiteral("%1 \"%2\" is ambiguous; %3 %4 entries contain it:")
                        .arg(option, shownText(value))
                        .arg(matches.size())
                        .arg(title);
    for (int i : matches.mid(0, MaxCandidatesShown))
        error +=
            QStringLiteral("\n  %1 \"%2\"").arg(i).arg(shownText(QString::fromUtf8(list.entries[std::size_t(i)].text)));
    if (matches.size() > MaxCandidatesShown)
        error += QStringLiteral("\n  and %1 more (see velmor --list)").arg(matches.size() - MaxCandidatesShown);
    return error;
}

/// The entry whose text is the value, or the one entry that contains it.
std::optional<int> entryOfText(const QString &option, const ListRow &list, const QString &value, QString *error)
{
    QList<int> matches;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const QString text = QString::fromUtf8(list.entries[i].text);
        if (text.trimmed().compare(value.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
        if (text.contains(value, Qt::CaseInsensitive))
            matches << int(i);
    }
    if (matches.size() == 1)
        return matches.front();
    *error = textMismatch(option, list, value, matches);
    return std::nullopt;
}

/// The value of each meaning's option as the usage and the help write it, by meaning (empty for a
/// meaning without an option): its unit in capitals, or its option's name where the unit is
/// none or another meaning's.
QStringList meaningArguments(const BoardRows &board)
{
    QStringList arguments;
    for (const MeaningRow &meaning : board.meanings) {
        QString argument;
        if (meaning.option) {
            argument = unitOf(meaning).toUpper();
            if (argument.isEmpty() || arguments.contains(argument))
                argument = QString::fromUtf8(meaning.option).toUpper();
        }
        arguments << argument;
    }
    return arguments;
}

} // namespace

const ListRow *listOfOption(const BoardRows &board, const QString &name)
{
    for (const ListRow &list : board.lists) {
        if (list.option && name == optionName(list.option))
            return &list;
    }
    return nullptr;
}

const MeaningRow *meaningOfOption(const BoardRows &board, const QString &name)
{
    for (const MeaningRow &meaning : board.meanings) {
        if (meaning.option && name == optionName(meaning.option))
            return &meaning;
    }
    return nullptr;
}

std::optional<int> entryOfValue(const QString &option, const ListRow &list, const QString &value, QString *error)
{
    const QStringList words = wordsOf(list);
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (value.compare(words[i], Qt::CaseInsensitive) == 0)
            return int(i);
    }
    bool number = false;
    const int position = value.toInt(&number);
    const int last = int(list.entries.size()) - 1;
    if (number && position >= 0 && position <= last)
        return position;
    if (number) {
        *error = QStringLiteral("%1 %2: there is no list position %2 (0 to %3)").arg(option, value).arg(last);
        return std::nullopt;
    }
    if (words.isEmpty())
        return entryOfText(option, list, value, error);
    *error = QStringLiteral("%1 %2: choose %3").arg(option, shownText(value), alternatives(words));
    return std::nullopt;
}

const ValueRow *valueOfValue(const QString &option, const MeaningRow &meaning, const QString &value, QString *error)
{
    const QString asked = QString(value).remove(u' ');
    const auto number = writtenNumber(value);
    for (const ValueRow &v : meaning.values) {
        const QString text = QString::fromUtf8(v.text);
        const bool byText = asked.compare(QString(text).remove(u' '), Qt::CaseInsensitive) == 0;
        if (byText && v.reserved) {
            *error = QStringLiteral("%1 %2: that %3 is reserved on this board; choose %4")
                         .arg(option, shownText(value), meaningNoun(meaning), alternatives(offeredTexts(meaning)));
            return nullptr;
        }
        if (v.reserved)
            continue;
        if (byText)
            return &v;
        if (!v.numbered || !number || std::abs(number->number - v.value) > 1e-9 * std::max(1.0, std::abs(v.value)))
            continue;
        const auto written = writtenNumber(text);
        if (number->unit.isEmpty() || (written && number->unit.compare(written->unit, Qt::CaseInsensitive) == 0))
            return &v;
    }
    *error = QStringLiteral("%1 %2: not a documented %3; choose %4")
                 .arg(option, shownText(value), inSentence(QString::fromUtf8(meaning.label)),
                      alternatives(offeredTexts(meaning)));
    return nullptr;
}

QString listNeeds(const ListRow &list)
{
    const QStringList words = wordsOf(list);
    return words.isEmpty() ? QStringLiteral("a list position or a part of an entry's text") : alternatives(words);
}

QString meaningNeeds(const MeaningRow &meaning)
{
    return QStringLiteral("a %1: %2")
        .arg(inSentence(QString::fromUtf8(meaning.label)), alternatives(offeredTexts(meaning)));
}

QString listArgument(const ListRow &list)
{
    const QStringList words = wordsOf(list);
    return words.isEmpty() ? QStringLiteral("N|TEXT") : words.join(u'|');
}

QString boardOptionsUsage(const BoardRows &board)
{
    QStringList options, values;
    for (const ListRow &list : board.lists) {
        if (list.option)
            options << optionName(list.option) + u' ' + listArgument(list);
    }
    const QStringList arguments = meaningArguments(board);
    for (std::size_t m = 0; m < board.meanings.size(); ++m) {
        const MeaningRow &meaning = board.meanings[m];
        if (!meaning.option)
            continue;
        const QString &argument = arguments[qsizetype(m)];
        options << optionName(meaning.option) + u' ' + argument;
        QStringList words;
        for (const ValueRow &v : meaning.values) {
            if (!v.reserved)
                words << usageWord(v);
        }
        values << QStringLiteral("%1 is %2").arg(argument, words.join(u'|'));
    }
    if (options.isEmpty())
        return {};
    QString usage = QStringLiteral("the board's options: %1\n").arg(options.join(QStringLiteral(", ")));
    if (!values.isEmpty())
        usage += QStringLiteral("%1: the documented settings only\n").arg(values.join(QStringLiteral("; ")));
    return usage;
}

QList<std::pair<QString, QString>> boardOptionsHelp(const BoardRows &board)
{
    QList<std::pair<QString, QString>> rows;
    for (const ListRow &list : board.lists) {
        if (!list.option)
            continue;
        const QString title = inSentence(QString::fromUtf8(list.title));
        const EntryRow &start = list.entries[std::size_t(list.defaultPosition)];
        const QString by = wordsOf(list).isEmpty()
            ? QStringLiteral(": list position or part of its text")
            : QStringLiteral(" (default: %1)").arg(QString::fromUtf8(start.word));
        rows.append(
            {optionName(list.option) + u' ' + listArgument(list), QStringLiteral("the %1 to export%2").arg(title, by)});
    }
    const QStringList arguments = meaningArguments(board);
    for (std::size_t m = 0; m < board.meanings.size(); ++m) {
        const MeaningRow &meaning = board.meanings[m];
        if (meaning.option)
            rows.append({optionName(meaning.option) + u' ' + arguments[qsizetype(m)],
                         QStringLiteral("the %1 to export").arg(inSentence(QString::fromUtf8(meaning.label)))});
    }
    return rows;
}
