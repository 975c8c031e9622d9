// What the guide page needs of a description, checked with the rest of it: a file the check calls
// sound makes a page, as it makes a window, a table and a picture.
#include "descriptionreader.h"

#include <QSet>

#include <algorithm>

namespace boardreader {

namespace {

/// The most choices the page records together, and the most pins and positions it records in
/// all; as many as the page writer takes.
constexpr qint64 MaxPageChoices = 20000;
constexpr qint64 MaxPageSlots = 2000000;

/// The product of the counts, held at the first count past the limit.
qint64 choicesOf(const std::vector<qint64> &counts)
{
    qint64 choices = 1;
    for (const qint64 count : counts)
        choices = std::min(choices * std::max<qint64>(count, 1), MaxPageChoices + 1);
    return choices;
}

} // namespace

void DescriptionReader::checkGuidePage()
{
    QSet<QString> meaningBlocks;
    for (const MeaningDescription &meaning : m_board.meanings) {
        for (const QString &block : meaning.blocks)
            meaningBlocks.insert(block);
    }
    const auto setsMeaningBlocks = [&](const ListDescription &list) {
        return std::any_of(list.blocks.begin(), list.blocks.end(),
                           [&](const QString &block) { return meaningBlocks.contains(block); });
    };
    // One list at most follows the meanings: its entries stand for their values.
    const ListDescription *values = nullptr;
    for (const ListDescription &list : m_board.lists) {
        if (!setsMeaningBlocks(list))
            continue;
        if (values) {
            problem(list.place,
                    QStringLiteral("list %1 sets blocks that meanings stand for, as list %2 does; the "
                                   "guide page lets one list follow the meanings' values")
                        .arg(inQuotes(list.name.toStdString()), inQuotes(values->name.toStdString())));
            return;
        }
        values = &list;
    }
    if (values) {
        for (const QString &block : values->blocks) {
            if (!meaningBlocks.contains(block)) {
                problem(values->place,
                        QStringLiteral("list %1 sets %2, which no meaning stands for, beside blocks "
                                       "that meanings stand for; the guide page shows each of its "
                                       "entries by the meanings' values alone")
                            .arg(inQuotes(values->name.toStdString()), block));
                return;
            }
        }
        for (const MeaningDescription &meaning : m_board.meanings) {
            const bool shares = std::any_of(meaning.blocks.begin(), meaning.blocks.end(),
                                            [&](const QString &block) { return values->blocks.contains(block); });
            const bool whole = std::all_of(meaning.blocks.begin(), meaning.blocks.end(),
                                           [&](const QString &block) { return values->blocks.contains(block); });
            if (shares && !whole) {
                problem(meaning.place,
                        QStringLiteral("meaning %1 has blocks list %2 sets and blocks it does not; "
                                       "the guide page names each entry of the list by whole values")
                            .arg(inQuotes(meaning.name.toStdString()), inQuotes(values->name.toStdString())));
                return;
            }
            if (!shares)
                continue;
            for (const ListEntryDescription &entry : values->entries) {
                if (entry.positions.size() != values->blocks.size())
                    continue; // its positions are reported already
                QStringList positions;
                for (const QString &block : meaning.blocks)
                    positions << entry.positions[values->blocks.indexOf(block)];
                const bool named =
                    std::any_of(meaning.values.begin(), meaning.values.end(),
                                [&](const MeaningValue &v) { return !v.reserved && v.positions == positions; });
                if (!named) {
                    problem(entry.place,
                            QStringLiteral("entry %1 of list %2 sets %3 as no value of meaning %4 "
                                           "does; the guide page names every entry by its values")
                                .arg(inQuotes(entry.text.toStdString()), inQuotes(values->name.toStdString()),
                                     positions.join(QStringLiteral(", ")), inQuotes(meaning.name.toStdString())));
                    return;
                }
            }
        }
    }
    // What the page records of each choice: every pin, and the position of every block.
    qint64 cells = qint64(m_board.blocks.size());
    for (const JumperBlockDescription &block : m_board.blocks)
        cells += block.pins.isEmpty() ? qint64(drawnPinOffsets(block).size()) : qint64(block.pins.size());
    const auto tooMany = [&](qint64 choices, const QString &what) {
        if (choices > MaxPageChoices)
            problem({1, 1},
                    QStringLiteral("%1 give more than %2 choices together; the guide page records every one, "
                                   "so it is made for fewer")
                        .arg(what)
                        .arg(MaxPageChoices));
        else if (choices * cells > MaxPageSlots)
            problem({1, 1},
                    QStringLiteral("%1 give %2 choices of %3 pins and positions each; the guide page records "
                                   "at most %4 of these in all")
                        .arg(what)
                        .arg(choices)
                        .arg(cells)
                        .arg(MaxPageSlots));
    };
    // Lists that share blocks are recorded in every choice together; the meanings' values always.
    QSet<QString> listBlocks;
    bool shared = false;
    std::vector<qint64> entryCounts;
    for (const ListDescription &list : m_board.lists) {
        entryCounts.push_back(qint64(list.entries.size()));
        for (const QString &block : list.blocks) {
            shared = shared || listBlocks.contains(block);
            listBlocks.insert(block);
        }
    }
    if (shared)
        tooMany(choicesOf(entryCounts), QStringLiteral("the lists, some of which set the same blocks,"));
    std::vector<qint64> valueCounts;
    for (const MeaningDescription &meaning : m_board.meanings) {
        const qint64 offered = std::count_if(meaning.values.begin(), meaning.values.end(),
                                             [](const MeaningValue &v) { return !v.reserved; });
        // A meaning that starts at no value offers its pins as they stood, too.
        const bool unset = !values || (!meaning.blocks.isEmpty() && !values->blocks.contains(meaning.blocks.front()));
        valueCounts.push_back(offered + (unset && !meaning.defaultValue ? 1 : 0));
    }
    tooMany(choicesOf(valueCounts), QStringLiteral("the meanings' values"));
}

} // namespace boardreader
