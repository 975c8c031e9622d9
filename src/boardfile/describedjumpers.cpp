// A description's jumper blocks, lists, meanings and readings as rows, and the order of the
// lines a reading of the pins gives.
#include "describedparts.h"
#include "describedrows.h"

#include <QHash>

using namespace described;

void DescribedRows::addJumpers(const BoardDescription &description)
{
    // Maps each block's name to the index its row gets in m_blocks.
    QHash<QString, int> blockIndex;
    for (const JumperBlockDescription &block : description.blocks) {
        blockIndex.insert(block.name, int(m_blocks.size()));
        auto &pins = m_names.emplace_back();
        // Pin names are the block's own shape names or, for a block drawn from "at", generated
        // names numbered from 1, one per drawn pin corner.
        if (!block.pins.isEmpty()) {
            for (const QString &pin : block.pins)
                pins.push_back(text(pin));
        } else {
            for (std::size_t i = 0; i < drawnPinCorners(block).size(); ++i)
                pins.push_back(text(drawnPinName(block.name, int(i) + 1)));
        }
        // A pair-name list is added for every block, empty unless the block is a header.
        auto &pairs = m_names.emplace_back();
        for (const QString &pair : block.pairs)
            pairs.push_back(text(pair));
        m_blocks.push_back(
            {text(block.name), block.kind, pins, pairs,
             text(notesOn(description, block.name, block.note, block.warning)),
             block.normal.isEmpty() ? BlockRow::NoNormal : writtenPosition(block, block.normal).value_or(0),
             block.pads});
    }
    // Resolves block names to block indexes in the given order; QHash::value gives 0 for a name it
    // lacks.
    const auto group = [&](const QStringList &names) {
        auto &indexes = m_indexes.emplace_back();
        for (const QString &name : names)
            indexes.push_back(blockIndex.value(name));
        return std::span<const int>(indexes);
    };
    // The pins each written position says, where one leaves some to either colour; none else.
    const auto cared = [&](const QStringList &blocks, const QStringList &written) {
        auto &sets = m_pinSets.emplace_back();
        bool any = false;
        // Both loops stop at the shorter of the block list and the written list.
        for (qsizetype i = 0; i < blocks.size() && i < written.size(); ++i) {
            const JumperBlockDescription &block = description.blocks[std::size_t(blockIndex.value(blocks[i]))];
            sets.push_back(caredPins(block, written[i]));
            any = any || sets.back() != caredPins(block, QString());
        }
        if (!any)
            sets.clear();
        return std::span<const PinSet>(sets);
    };
    // Each written position's pins in block order, with a position writtenPosition rejects
    // counting as 0.
    const auto positions = [&](const QStringList &blocks, const QStringList &written) {
        auto &sets = m_pinSets.emplace_back();
        for (qsizetype i = 0; i < blocks.size() && i < written.size(); ++i)
            sets.push_back(
                writtenPosition(description.blocks[std::size_t(blockIndex.value(blocks[i]))], written[i]).value_or(0));
        return std::span<const PinSet>(sets);
    };
    QHash<QString, int> meaningIndex;
    for (const MeaningDescription &meaning : description.meanings)
        meaningIndex.insert(meaning.name, int(meaningIndex.size()));
    QHash<QString, int> readingIndex;
    // Only named readings get an entry, but the index counts every reading, named or not.
    for (std::size_t r = 0; r < description.readings.size(); ++r) {
        if (!description.readings[r].name.isEmpty())
            readingIndex.insert(description.readings[r].name, int(r));
    }
    for (const ListDescription &list : description.lists) {
        auto &entries = m_entries.emplace_back();
        for (std::size_t i = 0; i < list.entries.size(); ++i) {
            const ListEntryDescription &e = list.entries[i];
            // The meanings an entry leaves open, as indexes.
            auto &open = m_indexes.emplace_back();
            for (const QString &name : e.leavesOpen)
                open.push_back(meaningIndex.value(name));
            auto &figures = m_figures.emplace_back();
            for (const auto &[reading, figure] : e.namedFigures)
                figures.push_back({readingIndex.value(reading), figure});
            // An entry without a code gets one from its place: the third entry, at place 2, gets
            // 300.
            entries.push_back({text(e.text), e.codeAt(i), optionalText(e.word), positions(list.blocks, e.positions),
                               open, figures, text(notesOn(description, {}, e.note, e.warning)),
                               cared(list.blocks, e.positions), optionalText(e.unsupported)});
        }
        m_lists.push_back({text(list.name), text(list.title), optionalText(list.option), group(list.blocks), entries,
                           list.defaultEntry, text(list.reportLabel), list.report, optionalText(list.noun)});
    }
    for (const MeaningDescription &meaning : description.meanings) {
        auto &values = m_values.emplace_back();
        for (const MeaningValue &v : meaning.values)
            values.push_back({v.value, text(v.text), v.amount.value_or(v.value), positions(meaning.blocks, v.positions),
                              v.numbered, v.reserved, text(notesOn(description, {}, v.note, v.warning)),
                              cared(meaning.blocks, v.positions)});
        m_meanings.push_back({text(meaning.name), text(meaning.label), optionalText(meaning.option),
                              group(meaning.blocks), values, optionalText(meaning.noun),
                              optionalText(meaning.shortLabel)});
    }
    for (const ReadingDescription &reading : description.readings) {
        auto &product = m_indexes.emplace_back();
        for (const QString &name : reading.product)
            product.push_back(meaningIndex.value(name));
        m_readings.push_back({text(reading.label), product, text(reading.unit), optionalText(reading.name)});
    }
    // A report name adds a meaning row, or else a reading row, plus one row for each list of that
    // name. A name matching none of these adds nothing.
    for (const QString &name : description.report) {
        if (meaningIndex.contains(name))
            m_report.push_back({ReportRow::Meaning, meaningIndex.value(name)});
        else if (readingIndex.contains(name))
            m_report.push_back({ReportRow::Reading, readingIndex.value(name)});
        for (std::size_t l = 0; l < description.lists.size(); ++l) {
            if (description.lists[l].name == name)
                m_report.push_back({ReportRow::List, int(l)});
        }
    }
}
