// The guide page's record of the settings panel, made by setting the pins as the panel does and
// reading them as the panel reads them.
#include "pagesettings.h"

#include "pageerror.h"
#include "pagewindow.h"

#include "boarddata/catalogues.h"
#include "jumpers/boardidentification.h"
#include "jumpers/jumperwords.h"
#include "jumpers/selectorcatalogue.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <set>

namespace {

/// The values the page offers: every one but the reserved.
std::vector<ValueRow> offeredValues(const MeaningRow &meaning)
{
    std::vector<ValueRow> offered;
    std::copy_if(meaning.values.begin(), meaning.values.end(), std::back_inserter(offered),
                 [](const ValueRow &v) { return !v.reserved; });
    return offered;
}

/// A group's values as an address writes them: each text's number where every text is a number
/// and one unit ("4.5x", "100 MHz": "4.5", "100", unit "x", "MHz"), as the command line reads
/// them too; else each value's number, without a unit.
void valueWords(const MeaningRow &meaning, SettingGroup &group)
{
    static const QRegularExpression NumberAndUnit(QStringLiteral("^(-?[0-9]+(?:\\.[0-9]+)?) ?([^0-9 ]*)$"));
    QStringList words;
    QString unit;
    for (const ValueRow &value : offeredValues(meaning)) {
        const QRegularExpressionMatch match = NumberAndUnit.match(QString::fromUtf8(value.text));
        if (!match.hasMatch() || match.captured(1).toDouble() != value.value
            || (!words.isEmpty() && match.captured(2) != unit)) {
            words.clear();
            break;
        }
        words << match.captured(1);
        unit = match.captured(2);
    }
    if (!words.isEmpty()) {
        group.words = words;
        group.unit = unit;
        return;
    }
    // A setting without a number goes by its text, blanks aside, as the command line takes it.
    for (const ValueRow &value : offeredValues(meaning))
        group.words << (value.numbered ? valueWord(value.value) : QString::fromUtf8(value.text).remove(u' ').toLower());
}

/// How the page's markup names a reading or a list's reading: by the description's name where it
/// is a plain word, else by its place.
QString readingKey(const char *name, const char *prefix, std::size_t place)
{
    static const QRegularExpression Word(QStringLiteral("^[A-Za-z][A-Za-z0-9]*$"));
    if (name && Word.match(QString::fromUtf8(name)).hasMatch())
        return QString::fromUtf8(name);
    return QStringLiteral("%1-%2").arg(QLatin1String(prefix)).arg(place + 1);
}

/// Whether a list sets a block of the meaning.
bool setsMeaningBlocks(const ListRow *list, const MeaningRow &meaning)
{
    return std::any_of(list->blocks.begin(), list->blocks.end(), [&](int b) {
        return std::find(meaning.blocks.begin(), meaning.blocks.end(), b) != meaning.blocks.end();
    });
}

/// Whether a list sets a block of a meaning: its entries then follow the panel's values.
bool setsMeaningBlocks(const BoardRows &board, const ListRow &list)
{
    return std::any_of(board.meanings.begin(), board.meanings.end(),
                       [&](const MeaningRow &meaning) { return setsMeaningBlocks(&list, meaning); });
}

/// The board's panel: a group per meaning, its values by their numbers in the address as on the
/// command line, then its readings and the entries of the lists that set its blocks.
PagePanel boardPanel(const BoardRows &board)
{
    PagePanel panel;
    for (const MeaningRow &meaning : board.meanings) {
        SettingGroup group;
        group.key = meaning.option ? QString::fromUtf8(meaning.option) : QString::fromUtf8(meaning.name).toLower();
        group.caption = QString::fromUtf8(meaning.label);
        valueWords(meaning, group);
        for (const ValueRow &value : offeredValues(meaning)) {
            group.texts << QString::fromUtf8(value.text);
            group.fills.push_back(meaningFills(board, meaning, value));
        }
        panel.groups.push_back(group);
    }
    std::vector<const ReadingRow *> readings;
    std::vector<const ListRow *> lists;
    for (const ReportRow &row : reportOrder(board)) {
        if (row.kind == ReportRow::Reading) {
            const ReadingRow &reading = board.readings[std::size_t(row.index)];
            readings.push_back(&reading);
            panel.readings.push_back(
                {readingKey(reading.name, "reading", std::size_t(row.index)), QString::fromUtf8(reading.label), {}});
        }
    }
    for (const ReportRow &row : reportOrder(board)) {
        const ListRow *list = row.kind == ReportRow::List ? &board.lists[std::size_t(row.index)] : nullptr;
        if (list && list->report != ListReport::Text && setsMeaningBlocks(board, *list)) {
            lists.push_back(list);
            const QString noun = list->noun ? QString::fromUtf8(list->noun).toLower() : QString();
            panel.readings.push_back({noun.isEmpty()
                                          ? readingKey(nullptr, "entries", std::size_t(row.index))
                                          : readingKey((noun + QStringLiteral("Entries")).toUtf8().constData(),
                                                       "entries", std::size_t(row.index)),
                                      listCaption(*list),
                                      {}});
        }
    }
    panel.read = [&board, readings, lists](const PinColors &pins) {
        PanelReadout readout;
        for (const MeaningRow &meaning : board.meanings) {
            // The value's place among those offered; none for a reserved one.
            const ValueRow *value = meaningValueShown(board, pins, meaning);
            readout.values.push_back(value && !value->reserved ? int(std::count_if(
                                         meaning.values.data(), value, [](const ValueRow &v) { return !v.reserved; }))
                                                               : -1);
            readout.positions << meaningShownText(board, pins, meaning);
        }
        for (const ReadingRow *reading : readings)
            readout.readings << panelReadingText(board, pins, *reading);
        for (const ListRow *list : lists)
            readout.readings << listShownText(board, pins, *list);
        return readout;
    };
    return panel;
}

/// The values of a combination of digits.
Selection valuesOfDigits(const std::vector<SettingGroup> &groups, const Selection &digits)
{
    Selection values = digits;
    for (std::size_t g = 0; g < groups.size(); ++g)
        values[g] -= groups[g].defaultIndex < 0 ? 1 : 0;
    return values;
}

/// The fills that set a choice of values; a group at -1 gets its pins as they stood.
std::vector<PinFill> settingFills(const std::vector<SettingGroup> &groups, const Selection &values)
{
    std::vector<PinFill> fills;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto &set = values[g] < 0 ? groups[g].startFills : groups[g].fills[std::size_t(values[g])];
        fills.insert(fills.end(), set.begin(), set.end());
    }
    return fills;
}

void selectListDefaults(PageWindow &window, const std::vector<ListState> &lists)
{
    for (const ListState &list : lists) {
        if (list.defaultIndex >= 0)
            window.setListIndex(list.page.selector->name, list.defaultIndex);
    }
}

/// Keeps what the panel reads beside a group's list for a value; it must read the same whatever
/// the other groups hold, as the page shows it beside the list.
void keepPositions(QString &kept, const QString &read)
{
    if (!kept.isEmpty() && kept != read)
        throw PageError(QStringLiteral("the panel's reading of one group's pins depends on another group"));
    kept = read;
}

/// Sets one combination of values as the panel does and records the window and the panel.
void recordCombination(PageWindow &window, const PagePanel &panel, const Selection &digits, SettingsRecord &record)
{
    const Selection values = valuesOfDigits(panel.groups, digits);
    window.setPins(settingFills(panel.groups, values));
    const PanelReadout readout = panel.read(pinColorsOf(window.board()));
    record.views.views.push_back(readView(window));
    if (readout.values != values)
        throw PageError(QStringLiteral("the pins do not read as the values just set"));
    for (std::size_t g = 0; g < panel.groups.size(); ++g)
        keepPositions(record.positions[g][digits[g]], readout.positions[qsizetype(g)]);
    for (std::size_t r = 0; r < record.readings.size(); ++r)
        record.readings[r].texts << readout.readings[qsizetype(r)];
}

/// Picks each entry of the values list and records the values its pins read as; the window must
/// then show exactly what those values show.
std::vector<Selection> recordListEntries(PageWindow &window, const ListState &list, const PagePanel &panel,
                                         const RecordedViews &views, const std::vector<bool> &tied)
{
    std::vector<Selection> entries;
    for (int entry = 0; entry < list.count; ++entry) {
        window.setListIndex(list.page.selector->name, entry);
        const Selection values = panel.read(pinColorsOf(window.board())).values;
        // An entry the board does not support sets nothing and stands for no values.
        if (list.page.selector->entries[std::size_t(entry)].unsupported) {
            entries.emplace_back(values.size(), -1);
            continue;
        }
        bool named = true;
        for (std::size_t g = 0; g < values.size(); ++g)
            named = named && (!tied[g] || values[g] >= 0);
        if (!named)
            throw PageError(QStringLiteral("the entry %1 of the list %2 sets jumpers the settings panel cannot name")
                                .arg(entry)
                                .arg(list.page.key));
        const Selection digits = digitsOf(panel.groups, values);
        if (readView(window) != views.at(digits))
            throw PageError(
                QStringLiteral("the entry %1 of the list %2 shows more than its values in the settings panel")
                    .arg(entry)
                    .arg(list.page.key));
        entries.push_back(values);
    }
    return entries;
}

} // namespace

PagePanel findPanel(const PageWindow &window)
{
    const BoardRows &board = window.board().rows();
    PagePanel panel = boardPanel(board);
    const PinColors pins = pinColorsOf(window.board());
    const Selection shown = panel.read(pins).values;
    for (std::size_t g = 0; g < panel.groups.size(); ++g) {
        SettingGroup &group = panel.groups[g];
        group.defaultIndex = shown[g];
        // Every value sets the same pins: the group's.
        for (const PinFill &fill : group.fills.empty() ? std::vector<PinFill>{} : group.fills.front())
            group.startFills.push_back({fill.pin, pins(fill.pin)});
    }
    return panel;
}

int valuesList(const BoardRows &board, const std::vector<ListState> &lists)
{
    std::set<int> panelBlocks;
    for (const MeaningRow &meaning : board.meanings)
        panelBlocks.insert(meaning.blocks.begin(), meaning.blocks.end());
    int found = -1;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const auto blocks = lists[i].page.selector->blocks;
        if (std::none_of(blocks.begin(), blocks.end(), [&](int b) { return panelBlocks.count(b) > 0; }))
            continue;
        if (found >= 0)
            throw PageError(QStringLiteral("the lists %1 and %2 both set blocks of the settings panel; the page lets "
                                           "one list follow the panel")
                                .arg(lists[std::size_t(found)].page.key, lists[i].page.key));
        found = static_cast<int>(i);
    }
    return found;
}

Radix radixOf(const std::vector<SettingGroup> &groups)
{
    Radix radix;
    for (const SettingGroup &group : groups)
        radix.push_back(static_cast<int>(group.texts.size()) + (group.defaultIndex < 0 ? 1 : 0));
    return radix;
}

Selection digitsOf(const std::vector<SettingGroup> &groups, const Selection &values)
{
    Selection digits = values;
    for (std::size_t g = 0; g < groups.size(); ++g)
        digits[g] += groups[g].defaultIndex < 0 ? 1 : 0;
    return digits;
}

Selection defaultDigits(const std::vector<SettingGroup> &groups)
{
    Selection values;
    for (const SettingGroup &group : groups)
        values.push_back(group.defaultIndex);
    return digitsOf(groups, values);
}

SettingsRecord recordSettings(PageWindow &window, const std::vector<ListState> &lists, const PagePanel &panel,
                              int valuesList)
{
    SettingsRecord record;
    const Radix radix = radixOf(panel.groups);
    checkRecordable(choicesOf(radix), readView(window).cells.size(), QStringLiteral("the settings panel's values"),
                    QString());
    record.views = {radix, defaultDigits(panel.groups), true, {}};
    for (int count : radix)
        record.positions.emplace_back(count);
    record.readings = panel.readings;
    // The lists' entries stay as they are by default; the groups' blocks take every value.
    selectListDefaults(window, lists);
    for (int combination = 0; combination < combinationCount(radix); ++combination)
        recordCombination(window, panel, selectionOf(combination, radix), record);
    const BoardRows &board = window.board().rows();
    for (std::size_t g = 0; g < panel.groups.size(); ++g) {
        const MeaningRow &meaning = board.meanings[g];
        record.tied.push_back(valuesList >= 0
                              && setsMeaningBlocks(lists[std::size_t(valuesList)].page.selector, meaning));
    }
    if (valuesList >= 0)
        record.listEntries =
            recordListEntries(window, lists[std::size_t(valuesList)], panel, record.views, record.tied);
    selectListDefaults(window, lists);
    // Leaves a values list that showed no entry without one again, and the blocks as they were.
    window.setPins(settingFills(panel.groups, valuesOfDigits(panel.groups, defaultDigits(panel.groups))));
    return record;
}
