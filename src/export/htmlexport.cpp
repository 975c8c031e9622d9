// The guide page: the template of the web/ resources filled with its fragments, data and pictures, and written.
#include "htmlexport.h"

#include "outputfile.h"
#include "pagedata.h"
#include "pageerror.h"
#include "pagefragments.h"
#include "pagepictures.h"
#include "pagerecording.h"
#include "pagewindow.h"
#include "velmorconfig.h"

#include "boarddata/catalogues.h"
#include "boarddata/window.h"
#include "layout/board.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

#include <map>

namespace {

// Reads a whole resource as UTF-8. A missing one throws PageError, which writeGuidePage turns into
// a message instead of writing a page with a hole in it.
QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PageError(QStringLiteral("the page template %1 is missing").arg(path));
    return QString::fromUtf8(file.readAll());
}

/// The template with every {{name}} replaced in one pass, so no value is read as a placeholder.
QString fillTemplate(const QString &page, const std::map<QString, QString> &values)
{
    // A name is lowercase letters, digits and hyphens, so "{{early-script-hash}}" captures
    // "early-script-hash"; "{{Title}}" does not match and stays in the page as plain text.
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{([a-z0-9-]+)\\}\\}"));
    QString out;
    // Index just past the last placeholder copied; the text between matches is copied unchanged.
    qsizetype from = 0;
    for (const QRegularExpressionMatch &m : placeholder.globalMatch(page)) {
        const auto value = values.find(m.captured(1));
        // An unknown name stops the page rather than leaving a placeholder in it; names in the map
        // that the template never uses are simply ignored.
        if (value == values.end())
            throw PageError(QStringLiteral("the page template has an unknown placeholder %1").arg(m.captured(0)));
        // Example: "a{{x}}b" with x as "1" matches 1 to 6, copies "a", appends "1", sets from to
        // 6, and the tail adds "b", giving "a1b".
        out += QStringView(page).mid(from, m.capturedStart() - from);
        out += value->second;
        from = m.capturedEnd();
    }
    out += QStringView(page).mid(from);
    return out;
}

QString pageHtml(PageWindow &window, PageStart start)
{
    // The record is taken before anything is filled; pageData reads it together with the pin
    // regions of the drawing.
    const PageRecord record = recordPage(window);
    // pictures.pins goes into the JSON data, and uri[0] and uri[1] fill the 1x and 2x picture
    // placeholders.
    const Pictures pictures = drawPictures(window.board());
    // In a script element only "</" could end it early; "<\/" reads the same in JSON.
    const QString data =
        QString::fromUtf8(QJsonDocument(pageData(record, start, pictures.pins)).toJson(QJsonDocument::Compact))
            .replace(QStringLiteral("</"), QStringLiteral("<\\/"));
    const QString script = resourceText(QStringLiteral(":/web/guide.js"));
    const QString earlyScript = resourceText(QStringLiteral(":/web/early.js"));
    const BoardRows &board = window.board().rows();
    // The print control's box is placed like the fields, as percentages of the board's client
    // size.
    const ControlRow &print = controlRow(board, "CMDPRINT");
    // The page's policy runs exactly these two scripts.
    const auto hashOf = [](const QString &text) {
        // The hash is of the exact UTF-8 text that fillTemplate inserts unchanged, so it matches
        // the script the page carries.
        return QStringLiteral("sha256-")
            + QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64());
    };
    // Only the positions sentence is escaped here; the other fragments come already escaped from
    // their makers.
    return fillTemplate(
        resourceText(QStringLiteral(":/web/guide.html")),
        {{QStringLiteral("title"), QStringLiteral("%1 jumper settings").arg(QString::fromUtf8(board.caption))},
         {QStringLiteral("version"), QStringLiteral(VELMOR_VERSION)},
         {QStringLiteral("style"), resourceText(QStringLiteral(":/web/guide.css"))},
         {QStringLiteral("script"), script},
         {QStringLiteral("script-hash"), hashOf(script)},
         {QStringLiteral("early-script"), earlyScript},
         {QStringLiteral("early-script-hash"), hashOf(earlyScript)},
         {QStringLiteral("data"), data},
         {QStringLiteral("width"), QString::number(board.clientWidth)},
         {QStringLiteral("height"), QString::number(board.clientHeight)},
         {QStringLiteral("picture-1x"), pictures.uri[0]},
         {QStringLiteral("picture-2x"), pictures.uri[1]},
         {QStringLiteral("fields"), fieldsHtml(board, record.lists)},
         {QStringLiteral("intro"), introText(record)},
         {QStringLiteral("meanings"), meaningsSection(record)},
         {QStringLiteral("print-box"),
          boxStyle(clientSize(board), pixelBox(print.left, print.top, print.width, print.height),
                   QStringLiteral("--"))},
         {QStringLiteral("captions"), captionsHtml(window.board())},
         {QStringLiteral("tip-caption"), tipCaptionWords(window.board())},
         {QStringLiteral("legend"), legendHtml(window.board())},
         {QStringLiteral("positions"), positionsSentence(window).toHtmlEscaped()}});
}

} // namespace

QString writeGuidePage(PageWindow &window, const QByteArray &path, PageStart start)
{
    QByteArray page;
    try {
        // Only PageError is caught; the UTF-8 conversion happens inside the try, and any other
        // exception passes to the caller.
        page = pageHtml(window, start).toUtf8();
    } catch (const PageError &e) {
        return QStringLiteral("cannot make the page: %1").arg(QString::fromUtf8(e.what()));
    }
    // Whatever writeOutputFile returns is passed back unchanged, in the same form as the message
    // above.
    return writeOutputFile(path, page);
}
