// The jumper settings panel: its lists and readings, what a choice writes, and where it stands.
#include "settingspanel.h"

#include "blockat.h"
#include "controlkeys.h"
#include "windowplacement.h"

#include "accessibility/accessibleinterfaces.h"
#include "jumpers/boardidentification.h"
#include "jumpers/jumperwords.h"
#include "layout/board.h"
#include "layout/fonts.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>

#include <algorithm>
#include <map>

namespace {

// Lists and readings in the font of the built-in board's CPU list, the button in that of its
// buttons; captions in the window's own font.
constexpr int ListFontPixels = 12;
constexpr int ButtonFontPixels = 11;
/// Wide enough that the panel's title shows whole.
constexpr int LeastLegendWidth = 260;

/// The pixels of the window's client area that the jumper blocks take, with their names and
/// pin-1 marks beside them.
QRect jumperBlocksBox(const Board &board)
{
    constexpr int Names = 12;
    return allBlocksBox(board).adjusted(-Names, -Names, Names, Names);
}

/// The caption with an access key: the first letter of one of its words that no other caption
/// has, else any letter of it that none has ("Core &voltage" beside "&Close"); taken holds the
/// keys given so far, in lower case.
QString withAccessKey(const QString &caption, QString &taken)
{
    const auto keyAt = [&](qsizetype i) {
        taken += caption[i].toLower();
        return caption.left(i) + u'&' + caption.mid(i);
    };
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i].isLetter() && (i == 0 || caption[i - 1] == u' ') && !taken.contains(caption[i].toLower()))
            return keyAt(i);
    }
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i].isLetter() && !taken.contains(caption[i].toLower()))
            return keyAt(i);
    }
    return caption;
}

QLabel *newPanelText(QDialog &panel)
{
    auto *text = new QLabel(&panel);
    text->setFont(controlFont(ListFontPixels, false));
    text->setTextFormat(Qt::PlainText);
    return text;
}

/// Pins as a value's fills leave them; the pins of other blocks show nothing.
PinColors valuePins(const std::vector<PinFill> &fills)
{
    std::map<std::string, Color> colors;
    for (const PinFill &fill : fills)
        colors[fill.pin] = fill.color;
    return [colors](const char *pin) {
        const auto it = colors.find(pin);
        return it == colors.end() ? Color(0) : it->second;
    };
}

} // namespace

SettingsPanel::SettingsPanel(QWidget &window, const Board &board, FailureReport report)
    : QDialog(&window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_window(window)
    , m_board(board)
    , m_report(std::move(report))
{
    setObjectName(QStringLiteral("settingsPanel"));
    setWindowTitle(QStringLiteral("Jumper settings"));
    setAccessibleName(QStringLiteral("Jumper settings panel"));
    setModal(false);
    // Closing it hides it; the program ends with the window only.
    setAttribute(Qt::WA_QuitOnClose, false);
    // A window takes neither font nor palette from its parent; the panel wears the window's, on
    // the ground the board gives it.
    setFont(windowFont());
    if (const auto ground = m_board.rows().panelBackground) {
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, toQColor(*ground));
        setPalette(palette);
    }
    installAccessibleInterfaces();
    auto *layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Two columns, so the panel is narrow enough to stand beside the board's jumper blocks: the
    // captions, then each list with the positions it gives under it, the readings, and what the
    // lists' blocks give.
    QString keys = QStringLiteral("c"); // Close's
    for (const MeaningRow &meaning : m_board.rows().meanings)
        addMeaning(meaning, withAccessKey(QString::fromUtf8(meaning.label), keys));
    const int width = readingWidth();
    const QFontMetrics metrics(controlFont(ListFontPixels, false));
    for (const ReportRow &row : reportOrder(m_board.rows())) {
        if (row.kind == ReportRow::Reading) {
            const ReadingRow &reading = m_board.rows().readings[std::size_t(row.index)];
            QLabel *text =
                addReading(QString::fromUtf8(reading.label),
                           reading.name ? QString::fromUtf8(reading.name) : QStringLiteral("reading%1").arg(row.index));
            // Room for a figure with the words that qualify it, on up to three lines as wide as
            // the panel's second column (addLegend()).
            if (readingMayBeQualified(m_board.rows(), reading)) {
                text->setMinimumHeight(3 * metrics.lineSpacing());
                text->setWordWrap(true);
                m_wrapped.push_back(text);
            }
            m_readings.push_back({&reading, text});
        } else if (row.kind == ReportRow::List) {
            const ListRow &list = m_board.rows().lists[std::size_t(row.index)];
            QLabel *text = addReading(listCaption(list), QString::fromUtf8(list.name) + QStringLiteral("Shown"));
            // Room for every entry one set of positions gives.
            if (const int lines = list.report == ListReport::Text ? 1 : entriesSharingPositions(list); lines > 1)
                text->setMinimumHeight(lines * metrics.lineSpacing());
            m_lists.push_back({&list, text});
        }
    }
    addLegend(width);

    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setFont(controlFont(ButtonFontPixels, true));
    close->setAutoDefault(false); // Enter on a list does not close the panel
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    grid().addWidget(close, nextRow(), 0, 1, 2, Qt::AlignRight);
    refresh();
}

QGridLayout &SettingsPanel::grid() const
{
    return *static_cast<QGridLayout *>(layout());
}

int SettingsPanel::nextRow() const
{
    // An empty grid counts one row already.
    return grid().count() == 0 ? 0 : grid().rowCount();
}

void SettingsPanel::addMeaning(const MeaningRow &meaning, const QString &caption)
{
    const int row = nextRow();
    auto *list = new QComboBox(this);
    list->setObjectName(QString::fromUtf8(meaning.name));
    list->setAccessibleName(QString(caption).remove(u'&'));
    list->setFont(controlFont(ListFontPixels, false));
    list->setFocusPolicy(Qt::StrongFocus);
    dropLateKeys(list);
    for (const ValueRow &v : meaning.values) {
        list->addItem(QString::fromUtf8(v.text));
        // A reserved setting shows where the pins give it, and cannot be chosen.
        if (v.reserved)
            qobject_cast<QStandardItemModel *>(list->model())->item(list->count() - 1)->setEnabled(false);
    }
    auto *label = new QLabel(caption, this);
    label->setBuddy(list);
    grid().addWidget(label, row, 0);
    grid().addWidget(list, row, 1, Qt::AlignLeft); // as wide as its values, not the column
    QLabel *positions = newPanelText(*this);
    positions->setObjectName(QString::fromUtf8(meaning.name) + QStringLiteral("Pins"));
    positions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid().addWidget(positions, row + 1, 1);
    list->installEventFilter(this);
    m_meanings.push_back({&meaning, list, positions});
    // A choice sets the blocks at once, every time, also when the list already showed it.
    connect(list, &QComboBox::activated, this,
            [this, index = m_meanings.size() - 1](int value) { choose(m_meanings[index], value); });
}

QLabel *SettingsPanel::addReading(const QString &caption, const QString &name)
{
    const int row = nextRow();
    QLabel *reading = newPanelText(*this);
    reading->setObjectName(name);
    reading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid().addWidget(reading, row, 1);
    // Labelled by its caption, so a screen reader reads "CPU clock" and then the value; the
    // caption stands by the first line of a value of two.
    auto *label = new QLabel(caption, this);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(reading);
    grid().addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignTop);
    return reading;
}

void SettingsPanel::addLegend(int readingWidth)
{
    // What the board's colours mean, where a newcomer reads the settings, and a screen reader too.
    const bool switches = std::any_of(m_board.rows().blocks.begin(), m_board.rows().blocks.end(),
                                      [](const BlockRow &b) { return b.kind == BlockKind::Dip; });
    QLabel *legend = newPanelText(*this);
    legend->setText(QStringLiteral("On the board, a grey pin is covered by a jumper cap%1, a white one is left "
                                   "open.\nRest the pointer on a block for its position and pin 1.")
                        .arg(switches ? QStringLiteral(" (a switch is on)") : QString()));
    legend->setObjectName(QStringLiteral("legend"));
    legend->setWordWrap(true);
    int captions = 0;
    for (int row = 0; row < grid().rowCount(); ++row) {
        if (QLayoutItem *item = grid().itemAtPosition(row, 0))
            captions = std::max(captions, item->sizeHint().width());
    }
    const int legendWidth = std::max(LeastLegendWidth, captions + grid().horizontalSpacing() + readingWidth);
    legend->setFixedWidth(legendWidth);
    grid().addWidget(legend, nextRow(), 0, 1, 2);
    for (QLabel *text : m_wrapped)
        text->setFixedWidth(legendWidth - captions - grid().horizontalSpacing());
}

int SettingsPanel::readingWidth() const
{
    // The readings keep their room whatever documented setting they read, so the panel does not
    // change size under the pointer, and no more: an undocumented one widens it while it shows.
    const QFontMetrics metrics(controlFont(ListFontPixels, false));
    int width = 0;
    for (const MeaningWidgets &row : m_meanings) {
        for (const ValueRow &value : row.meaning->values) {
            const PinColors pins = valuePins(meaningFills(m_board.rows(), *row.meaning, value));
            width =
                std::max(width, metrics.horizontalAdvance(meaningPositionsText(m_board.rows(), pins, *row.meaning)));
        }
    }
    for (const MeaningWidgets &row : m_meanings)
        row.positions->setMinimumWidth(width);
    return width;
}

void SettingsPanel::choose(const MeaningWidgets &row, int index)
{
    runGuarded(m_report, [&] {
        if (index < 0 || std::size_t(index) >= row.meaning->values.size()
            || row.meaning->values[std::size_t(index)].reserved)
            return;
        const BoardRows &board = m_board.rows();
        const QStringList before = blockPositionTexts(board, pinColorsOf(m_board));
        emit pinsChosen(meaningFills(board, *row.meaning, row.meaning->values[std::size_t(index)]));
        // One sentence: a reader cuts one short that another follows at once.
        const PinColors pins = pinColorsOf(m_board);
        const QString changed = changedPositionsText(before, blockPositionTexts(board, pins));
        // The value, what the manual says of it, then what changed and what the pins read as.
        QStringList parts{row.list->currentText()};
        for (QString note :
             QString::fromUtf8(row.meaning->values[std::size_t(index)].notes).split(u'\n', Qt::SkipEmptyParts))
            parts << (note.endsWith(u'.') ? note.chopped(1) : note); // the parts are joined by full stops
        parts << (changed.isEmpty() ? QStringLiteral("Jumpers unchanged") : changed);
        for (const ReadingWidget &reading : m_readings)
            parts << QString::fromUtf8(reading.reading->label) + QStringLiteral(": ")
                    + panelReadingText(board, pins, *reading.reading);
        // The lists whose blocks the choice may have changed.
        for (const ListWidget &list : m_lists) {
            const auto shares = std::any_of(list.list->blocks.begin(), list.list->blocks.end(), [&](int b) {
                return std::find(row.meaning->blocks.begin(), row.meaning->blocks.end(), b)
                    != row.meaning->blocks.end();
            });
            if (shares)
                parts << listCaption(*list.list) + QStringLiteral(": ")
                        + listShownText(board, pins, *list.list).replace(u'\n', QStringLiteral(", "));
        }
        emit announcement(parts.join(QStringLiteral(". ")));
    });
}

bool SettingsPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The description a list could not take while it had the focus (see refresh()).
    if (event->type() == QEvent::FocusIn) {
        for (const MeaningWidgets &row : m_meanings) {
            if (watched == row.list)
                row.list->setAccessibleDescription(row.positions->text());
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SettingsPanel::present()
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    refresh();
    placeBesideWindow();
    show();
    activateWindow();
    if (!m_meanings.empty())
        m_meanings.front().list->setFocus();
}

void SettingsPanel::placeBesideWindow()
{
    // Where it leaves the blocks in sight, as its choices show on them at once.
    adjustSize();
    const QRect blocks(m_window.mapToGlobal(jumperBlocksBox(m_board).topLeft()), jumperBlocksBox(m_board).size());
    // Its frame is not known before it first shows: the window's stands for it.
    const QMargins frame(m_window.geometry().left() - m_window.frameGeometry().left(),
                         m_window.geometry().top() - m_window.frameGeometry().top(),
                         m_window.frameGeometry().right() - m_window.geometry().right(),
                         m_window.frameGeometry().bottom() - m_window.geometry().bottom());
    const QSize framed = size().grownBy(frame);
    const QPoint place = panelPlace(framed, m_window.frameGeometry(), blocks, m_window.screen()->availableGeometry());
    move(place);
}

void SettingsPanel::refresh()
{
    const BoardRows &board = m_board.rows();
    const PinColors pins = pinColorsOf(m_board);
    for (const MeaningWidgets &row : m_meanings) {
        const ValueRow *value = meaningValueShown(board, pins, *row.meaning);
        row.list->setCurrentIndex(value ? int(value - row.meaning->values.data()) : -1);
        row.positions->setText(meaningShownText(board, pins, *row.meaning));
        // A screen reader reads the list's value, then the positions that give it. The focused
        // list gets its new description when it next gets the focus: a reader asks for the
        // description afresh each time, while the change itself reaches it (on this platform) as
        // a reference to the list rather than the words, which Orca fails to say. The choice is
        // told in words (announcement()).
        if (!row.list->hasFocus())
            row.list->setAccessibleDescription(row.positions->text());
    }
    for (const ReadingWidget &reading : m_readings)
        reading.text->setText(panelReadingText(board, pins, *reading.reading));
    for (const ListWidget &list : m_lists)
        list.text->setText(listShownText(board, pins, *list.list));
}
