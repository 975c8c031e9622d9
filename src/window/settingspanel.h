// The jumper settings panel: a companion of the window with a list for each meaning of the board's
// blocks (bus clock, multiplier, ...), the positions each reads, the board's readings, and what
// its lists' blocks give.
#pragma once

#include "failureguard.h"

#include "jumpers/jumperpositions.h"

#include <QDialog>
#include <QStringList>

#include <vector>

class Board;
struct ListRow;
struct MeaningRow;
struct ReadingRow;
class QComboBox;
class QGridLayout;
class QLabel;

/// Non-modal, beside the window where it leaves the jumper blocks in sight. Each list offers its
/// meaning's values and shows no entry while the pins give none; choosing a value asks for the
/// pins of its blocks (pinsChosen). Closing it (Escape, its close button) only hides it.
class SettingsPanel : public QDialog
{
    Q_OBJECT

public:
    /// Stands beside window and reads board; an error in its handlers goes to report. The window
    /// owns the panel.
    SettingsPanel(QWidget &window, const Board &board, FailureReport report);

    /// Shows the panel beside the window when it is hidden, then brings it forward with the focus.
    void present();

    /// Reads the board afresh: each meaning's value and positions, the readings, and what the
    /// lists' blocks give.
    void refresh();

protected:
    /// A list that gets the focus takes the description it could not take while it had it.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    /// A value was chosen: these fills set its blocks, block by block, pin 1 first.
    void pinsChosen(const std::vector<PinFill> &fills);

    /// A choice was made and its blocks set: the sentence that tells a screen reader the value,
    /// the positions that changed, each reading and what the lists sharing its blocks give, e.g.
    /// "95 MHz. JP7 2-3. CPU clock: 285 MHz. CPU: no listed CPU".
    void announcement(const QString &sentence);

private:
    struct MeaningWidgets {
        const MeaningRow *meaning;
        QComboBox *list;
        QLabel *positions;
    };
    struct ReadingWidget {
        const ReadingRow *reading;
        QLabel *text;
    };
    struct ListWidget {
        const ListRow *list;
        QLabel *text;
    };

    QGridLayout &grid() const;
    int nextRow() const;
    void addMeaning(const MeaningRow &meaning, const QString &caption);
    QLabel *addReading(const QString &caption, const QString &name);
    void addLegend(int readingWidth);
    /// The width of the longest positions a value of a meaning gives.
    int readingWidth() const;
    void choose(const MeaningWidgets &row, int index);
    void placeBesideWindow();

    QWidget &m_window;
    const Board &m_board;
    FailureReport m_report;
    std::vector<MeaningWidgets> m_meanings;
    std::vector<ReadingWidget> m_readings;
    std::vector<ListWidget> m_lists;
    std::vector<QLabel *> m_wrapped; ///< readings whose words wrap in the second column
};
