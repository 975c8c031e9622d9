// The description reader's class and what its files share: a description's limits and how messages name tables.
#pragma once

#include "boardreader.h"
#include "picturecheck.h"
#include "tablefields.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace boardreader {

/// The latest format this program reads; a description of a later one is refused whole.
inline constexpr qint64 LatestFormat = 2;

// The limits of a description, each named in the message that refuses more.
inline constexpr int MaxElements = 4000;
inline constexpr int MaxBlocks = 256;
inline constexpr int MaxLists = 16;
inline constexpr int MaxEntries = 1000;
inline constexpr int MaxMeanings = 16;
inline constexpr int MaxValues = 256;
inline constexpr int MaxGroupBlocks = 64;
inline constexpr int MaxPairs = 32;
inline constexpr int MaxSwitches = 16;
/// Far beyond any client area in twips (4096 pixels are 61440 twips), and small enough that
/// sums of coordinates never overflow.
inline constexpr qint64 MaxCoordinate = 1000000;

/// The names of elements, lists, buttons, meanings and fonts: a letter, then up to 39 letters, digits or _.
const QRegularExpression &namePattern();

/// A count with its noun: "1 pin", "2 pins".
QString plural(qsizetype count, const char *one, const char *many);

/// How messages name a table before its name is checked: `label "CPU1"`, or `[[label]]` without one.
QString describe(const toml::table &table, const char *kind);

/// How messages name an entry or value: by its text, or by its number counted from 1.
QString describeItem(const toml::table &table, const char *kind, qsizetype number, const QString &parent);

/// Reads a parsed description table by table into the board, reporting every problem; its parts are
/// defined by concern in the reader*.cpp files beside this header.
class DescriptionReader
{
public:
    DescriptionReader(QList<BoardProblem> &problems, QDir folder)
        : m_problems(problems)
        , m_folder(std::move(folder))
    {
    }

    BoardDescription read(const toml::table &root);

private:
    void problem(SourcePlace place, const QString &message) { addProblem(m_problems, place, message); }

    /// Calls read for each table of the array of tables key ([[key]]).
    qsizetype forEachTable(const toml::table &parent, std::string_view key, const QString &parentWhat,
                           const std::function<void(const toml::table &, qsizetype)> &read);
    /// Reports the item at limit (the first too many) when there are more than limit.
    void checkCount(qsizetype count, int limit, SourcePlace firstTooMany, const QString &whose, const char *items);

    std::optional<QString> name(const TableFields &f, const QRegularExpression &pattern, const char *rule);
    std::optional<DescribedBox> box(const TableFields &f, std::string_view key, Need need);
    std::optional<DescribedPoint> point(const TableFields &f, std::string_view key, Need need);
    std::optional<std::vector<qint64>> integers(const TableFields &f, std::string_view key, Need need, int count,
                                                const char *form);
    std::optional<PictureReference> picture(const TableFields &f, std::string_view key, Need need);
    std::optional<QStringList> strings(const TableFields &f, std::string_view key, Need need, int min, int max,
                                       const char *items);
    void checkInside(SourcePlace place, const QString &what, QRect pixels, const char *part);

    void readWindow(const toml::table &root);
    void readFonts(const toml::table &root);
    void readElements(const toml::table &root);
    void readCommon(const TableFields &f, DrawingElement &element);
    void readLabel(const toml::table &table);
    void readShape(const toml::table &table);
    void readLine(const toml::table &table);
    void readImage(const toml::table &table);
    void readBlock(const toml::table &table);
    void checkBlockPins(const TableFields &f, const JumperBlockDescription &block);
    void readList(const toml::table &table);
    void readButton(const toml::table &table);
    /// What a list and a button both have: box, font, colours, tab index and rank.
    template<typename Control>
    void readControl(const TableFields &f, Control &control);
    void readMeaning(const toml::table &table);
    ListEntryDescription readEntry(const toml::table &table, const QString &what, const ListDescription &list,
                                   bool blocksKnown, QHash<QString, SourcePlace> &words);
    MeaningValue readValue(const toml::table &table, const QString &what, const MeaningDescription &meaning,
                           bool blocksKnown, QHash<double, SourcePlace> &values, QHash<QString, SourcePlace> &settings);
    void readReading(const toml::table &table);
    void readNote(const toml::table &table);
    /// Reports each of the keys a file of an earlier format than 2 gives: they are format 2's.
    void needFormatTwo(const TableFields &f, std::initializer_list<std::string_view> keys);
    /// The names an entry's leaves-open and figures and the report order give: meanings, readings
    /// and lists of the board, each report line named once.
    void checkReportNames();
    /// A block's normal position and a meaning's default stand only where no list sets the blocks.
    void checkStartPositions();
    /// What the guide page needs: one list at most following the meanings, each of its entries
    /// named by their values, and no more choices than the page records.
    void checkGuidePage();
    std::optional<QString> option(const TableFields &f);
    std::optional<QStringList> groupBlocks(const TableFields &f);
    QStringList positions(const TableFields &f, const QStringList &blocks, const char *group);

    void checkElementNames();
    void checkReferences();
    const JumperBlockDescription *findBlock(const QString &name) const;
    const DrawingElement *findElement(const QString &name) const;

    QList<BoardProblem> &m_problems;
    QDir m_folder;
    BoardDescription m_board;
    qint64 m_format = 1;
    bool m_clientKnown = false;
    /// Blocks whose kind, pairs or switches are wrong: their positions are not checked, since
    /// every one would be reported again for the same fault.
    QSet<QString> m_unsettledBlocks;
    // Names looked up by position in the board, so that a file of many references stays quick.
    QHash<QString, std::size_t> m_elementAt;
    QHash<QString, std::size_t> m_blockAt;
    QSet<QString> m_meaningNames;
    /// Each picture is checked once, however many images name it.
    QHash<QString, PictureCheck> m_pictures;
    QHash<QString, SourcePlace> m_optionPlaces;
};

} // namespace boardreader
