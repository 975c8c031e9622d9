// The settings panel of a described board, made from its meanings and readings.
#include "meaningpanel.h"

#include "blockat.h"
#include "settingspanel.h"
#include "windowplacement.h"

#include "accessibility/accessibleinterfaces.h"
#include "boarddata/catalogues.h"
#include "jumpers/jumperwords.h"
#include "layout/board.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>

namespace {

constexpr int LegendWidth = 260;

} // namespace

// Builds the grid top to bottom: for each meaning a caption and list row with its positions text
// in the row below, then one caption and value row per reading, then the legend across both
// columns and the Close button. The final refresh() fills every list and text from the board's
// pins.
MeaningPanel::MeaningPanel(QWidget &window, const Board &board, FailureReport report)
    : QDialog(&window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_window(window)
    , m_board(board)
    , m_report(std::move(report))
{
    setUpPanelDialog(*this);
    installAccessibleInterfaces();
    auto *grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    int row = 0;
    for (const MeaningRow &meaning : m_board.rows().meanings) {
        QComboBox *list =
            addPanelList(*this, *grid, row++, QString::fromUtf8(meaning.label), QString::fromUtf8(meaning.name));
        for (const ValueRow &v : meaning.values)
            list->addItem(QString::fromUtf8(v.text));
        QLabel *positions = newPanelText(*this);
        grid->addWidget(positions, row++, 1);
        list->installEventFilter(this);
        m_meanings.push_back({list, positions});
        // The list holds exactly the meaning's values in order, so the activated index is also the
        // index into meaning.values.
        connect(list, &QComboBox::activated, this, [this, &meaning, list](int index) {
            runGuarded(m_report, [&] {
                // The block positions are taken before pinsChosen is emitted and again after it,
                // so the announcement names only what changed; the difference shows only if the
                // receivers write the pins before the emit returns.
                const QStringList before = blockPositionTexts(m_board.rows(), pinColorsOf(m_board));
                emit pinsChosen(meaningFills(m_board.rows(), meaning, meaning.values[std::size_t(index)]));
                const QString changed =
                    changedPositionsText(before, blockPositionTexts(m_board.rows(), pinColorsOf(m_board)));
                QStringList parts{list->currentText(),
                                  changed.isEmpty() ? QStringLiteral("Jumpers unchanged") : changed};
                for (const ReadingRow &reading : m_board.rows().readings)
                    parts << QString::fromUtf8(reading.label) + QStringLiteral(": ")
                            + readingFigureText(m_board.rows(), pinColorsOf(m_board), reading);
                emit announcement(parts.join(QStringLiteral(". ")));
            });
        });
    }
    for (const ReadingRow &reading : m_board.rows().readings) {
        QLabel *value = newPanelText(*this);
        auto *caption = new QLabel(QString::fromUtf8(reading.label), this);
        caption->setBuddy(value);
        grid->addWidget(caption, row, 0);
        grid->addWidget(value, row++, 1);
        m_readings.push_back(value);
    }
    // What the board's colours mean, where a newcomer reads the settings; wide enough that the
    // panel's title shows whole.
    QLabel *legend = newPanelText(*this);
    legend->setText(QStringLiteral(
        "On the board, a grey pin is covered by a jumper cap (a switch is on), a white one is left open."));
    legend->setObjectName(QStringLiteral("legend"));
    legend->setWordWrap(true);
    legend->setFixedWidth(LegendWidth);
    grid->addWidget(legend, row++, 0, 1, 2);
    addCloseButton(*this, *grid, row);
    refresh();
}

// Completes refresh(), which skips the focused list: on FocusIn the list takes its positions text
// as its description. The event is passed on to QDialog, never consumed here.
bool MeaningPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        for (const MeaningRowWidgets &row : m_meanings) {
            if (watched == row.list)
                row.list->setAccessibleDescription(row.positions->text());
        }
    }
    return QDialog::eventFilter(watched, event);
}

// When bringForward() reports that it dealt with the panel, the panel is neither refreshed nor
// moved.
void MeaningPanel::present()
{
    if (bringForward(*this))
        return;
    // Refreshed before adjustSize(), so the size and the placement fit the texts the panel will
    // show.
    refresh();
    adjustSize();
    // Right of the window where it fits, else where the screen has room; the board's blocks
    // stay in sight.
    const QRect client(m_window.mapToGlobal(QPoint()), m_window.size());
    move(panelPlace(frameSize(), m_window.frameGeometry(), client, m_window.screen()->availableGeometry()));
    show();
    activateWindow();
    // A panel with no meanings leaves the focus where it is.
    if (!m_meanings.empty())
        m_meanings.front().list->setFocus();
}

void MeaningPanel::refresh()
{
    // The pins are read once, so every list, positions text and reading shows the same state.
    const PinColors pins = pinColorsOf(m_board);
    const auto meanings = m_board.rows().meanings;
    // m_meanings was filled in the same order as the board's meanings, so index i names the same
    // meaning in both.
    for (std::size_t i = 0; i < meanings.size(); ++i) {
        const ValueRow *value = meaningValueShown(m_board.rows(), pins, meanings[i]);
        // The index is the matched value's offset in values, e.g. a pointer to values[2] gives 2;
        // a null pointer, meaning no value matches the pins, gives -1 and clears the list.
        m_meanings[i].list->setCurrentIndex(value ? int(value - meanings[i].values.data()) : -1);
        m_meanings[i].positions->setText(meaningPositionsText(m_board.rows(), pins, meanings[i]));
        // A screen reader asks a list for its description afresh each time it gets the focus; a
        // description changed under the focused list reaches Orca as a reference it fails to
        // speak. The choice itself is told in words (announcement()).
        if (!m_meanings[i].list->hasFocus())
            m_meanings[i].list->setAccessibleDescription(m_meanings[i].positions->text());
    }
    const auto readings = m_board.rows().readings;
    // m_readings likewise follows the order of the board's readings.
    for (std::size_t i = 0; i < readings.size(); ++i)
        m_readings[i]->setText(readingFigureText(m_board.rows(), pins, readings[i]));
}
