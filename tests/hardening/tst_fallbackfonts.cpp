// The guide on a machine without the fonts it names: ctest starts this test with fontconfig
// pointed at a configuration that holds no font at all. The window must still be drawn, in
// fallback glyphs, with every element where it is with the real fonts, and the program must name
// the fonts it misses.
//
// The layout with the real fonts comes from this same program, started again with the machine's
// own font configuration and the argument --layout; with --missing it prints the families the
// program finds missing, under whatever font configuration it is started with.
#include "windowtesting.h"

#include "layout/boardwidget.h"
#include "layout/fonts.h"
#include "window/mainwindow.h"

#include <QProcess>
#include <QtTest>

#include <cstdio>

namespace {

// The four families the test checks: after installFontSubstitutes, each must map to a different
// family, and that family must be among the ones missingFontFamilies reports.
const char *const LayoutNames[] = {"Times New Roman", "Bookman Old Style", "Comic Sans MS", "MS Serif"};

/// Every drawn element's box and every control's geometry, one line each.
QStringList layoutOf(MainWindow &window)
{
    // Lines come in a fixed order (board elements, then direct child widgets, then the window
    // size), so the list from the child process with real fonts can be compared line by line with
    // this process's list.
    QStringList lines;
    for (const BoardElement &e : window.board().elements()) {
        const QRect &b = e.bounds;
        lines << QStringLiteral("%1 %2 %3,%4 %5x%6")
                     .arg(QLatin1String(e.name()))
                     .arg(e.index())
                     .arg(b.x())
                     .arg(b.y())
                     .arg(b.width())
                     .arg(b.height());
    }
    // Only direct children count, so widgets nested inside the lists and buttons add no lines.
    for (const QWidget *w : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect g = w->geometry();
        lines << QStringLiteral("%1 %2,%3 %4x%5")
                     .arg(w->objectName())
                     .arg(g.x())
                     .arg(g.y())
                     .arg(g.width())
                     .arg(g.height());
    }
    lines << QStringLiteral("window %1x%2").arg(window.width()).arg(window.height());
    return lines;
}

} // namespace

class TestFallbackFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void missingFontsAreNamed();
    void layoutIsThatOfTheRealFonts();
    void onlyCaptionsAndControlsLookDifferent();
    void captionsAreDrawn();
    void programSaysWhichFontsAreMissing();
    void onlyTheMissingFontsAreNamed();

private:
    std::unique_ptr<MainWindow> m_window;
    QImage m_image;
    QStringList m_realLayout;
    QImage m_realImage;
};

// Runs this same executable with --layout under the machine's own fonts, then builds this
// process's window under the empty configuration ctest set, so both layouts and images come from
// identical code.
void TestFallbackFonts::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("FONTCONFIG_FILE"),
             "ctest sets FONTCONFIG_FILE to a configuration without fonts");
    QTemporaryDir folder;
    const QString realImage = folder.filePath(QStringLiteral("real.png"));
    QProcess withFonts;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without FONTCONFIG_FILE the child falls back to the system font configuration, which is what
    // makes its layout the real-font one.
    env.remove(QStringLiteral("FONTCONFIG_FILE"));
    withFonts.setProcessEnvironment(env);
    withFonts.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--layout"), realImage});
    QVERIFY(withFonts.waitForFinished(60000));
    QCOMPARE(withFonts.exitCode(), 0);
    // SkipEmptyParts drops the empty piece after the final newline the child prints, so the list
    // matches layoutOf's.
    m_realLayout = QString::fromLatin1(withFonts.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    m_realImage = QImage(realImage).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!m_realImage.isNull());

    // Substitutes go in before the window is made, in the same order as the --layout branch, so
    // both processes lay out with the same family names.
    installFontSubstitutes();
    m_window = shownWindow();
    QVERIFY(m_window);
    m_image = m_window->windowImage().convertToFormat(QImage::Format_RGB32);
}

void TestFallbackFonts::cleanupTestCase()
{
    m_window.reset();
}

void TestFallbackFonts::missingFontsAreNamed()
{
    const QStringList missing = missingFontFamilies();
    for (const char *name : LayoutNames) {
        // The comparison ignores case, so a substitute that differs from the name only in case
        // still fails here.
        const QString substitute = QFont::substitute(QString::fromLatin1(name));
        QVERIFY2(substitute.compare(QLatin1String(name), Qt::CaseInsensitive) != 0, name);
        QVERIFY2(missing.contains(substitute, Qt::CaseInsensitive),
                 qPrintable(substitute + QStringLiteral(" not in ") + missing.join(u',')));
    }
}

void TestFallbackFonts::layoutIsThatOfTheRealFonts()
{
    // A child that printed only a few lines would still exit 0; more than 200 lines shows that the
    // real layout was actually written.
    QVERIFY(m_realLayout.size() > 200);
    QCOMPARE(layoutOf(*m_window), m_realLayout);
}

void TestFallbackFonts::onlyCaptionsAndControlsLookDifferent()
{
    QCOMPARE(m_image.size(), m_realImage.size());
    // The region where differences are allowed: each label's bounds grown by 2 pixels on every
    // side, plus every direct child widget except the board itself.
    QRegion text;
    for (const BoardElement &e : m_window->board().elements()) {
        if (e.kind == ElementKind::Label)
            text += e.bounds.adjusted(-2, -2, 2, 2); // the margin letters may use
    }
    for (const QWidget *w : m_window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!qobject_cast<const BoardWidget *>(w))
            text += w->geometry();
    }
    int outside = 0;
    QPoint first;
    for (int y = 0; y < m_image.height(); ++y) {
        for (int x = 0; x < m_image.width(); ++x) {
            // The post-increment test is true only for the first differing pixel outside the
            // region, so first keeps that one while outside counts them all.
            if (m_image.pixel(x, y) != m_realImage.pixel(x, y) && !text.contains(QPoint(x, y)) && outside++ == 0)
                first = QPoint(x, y);
        }
    }
    const QString report =
        QStringLiteral("%1 pixels outside every caption and control differ from the drawing with the "
                       "real fonts, the first at %2,%3")
            .arg(outside)
            .arg(first.x())
            .arg(first.y());
    // An empty or blank window would differ almost everywhere.
    QVERIFY2(outside < m_image.width() * m_image.height() / 100, qPrintable(report));
    // The 1% check above fails first with the same report when the drawing is badly off; this one
    // then demands no stray pixel at all.
    QVERIFY2(outside == 0, qPrintable(report));
}

void TestFallbackFonts::captionsAreDrawn()
{
    for (const BoardElement &e : m_window->board().elements()) {
        // Captions that are blank after trimming draw no ink, so they are skipped.
        if (e.kind != ElementKind::Label || QByteArray(e.label->caption).trimmed().isEmpty())
            continue;
        // A caption counts as drawn if any pixel in its bounds, edges included, has exactly the
        // label's text color.
        const QRgb ink = toRgb(e.label->textColor);
        bool drawn = false;
        for (int y = e.bounds.top(); y <= e.bounds.bottom() && !drawn; ++y) {
            for (int x = e.bounds.left(); x <= e.bounds.right() && !drawn; ++x)
                drawn = m_image.pixel(x, y) == ink;
        }
        QVERIFY2(drawn, e.name());
    }
}

void TestFallbackFonts::programSaysWhichFontsAreMissing()
{
    // The program shows its window until it is closed; its words on stderr come before that.
    QProcess velmor;
    // VELMOR_BINARY is a path given at build time; the child inherits this test's environment, so
    // it sees the same empty font configuration.
    velmor.start(QStringLiteral(VELMOR_BINARY), {});
    QVERIFY(velmor.waitForStarted(10000));
    QString err;
    const QStringList missing = missingFontFamilies();
    // QTRY re-runs the comma expression, appending new stderr each time, until one " is not
    // installed" line has come for each missing family or 20 seconds pass.
    QTRY_VERIFY_WITH_TIMEOUT((err += QString::fromLocal8Bit(velmor.readAllStandardError()),
                              err.count(QStringLiteral(" is not installed")) >= missing.size()),
                             20000);
    // The program keeps its window open until closed, so it is killed once its messages have
    // arrived.
    velmor.kill();
    velmor.waitForFinished(10000);
    for (const QString &family : missing)
        QVERIFY2(err.contains(QStringLiteral("velmor: the font \"%1\" is not installed").arg(family)), qPrintable(err));
}

void TestFallbackFonts::onlyTheMissingFontsAreNamed()
{
    // A machine with one of the four families: the other three are named, and only they.
    const QString liberation = QStringLiteral("/usr/share/fonts/truetype/liberation");
    // The test needs this file; without it the test is skipped, not failed.
    if (!QFileInfo::exists(liberation + QStringLiteral("/LiberationSerif-Regular.ttf")))
        QSKIP("Liberation Serif is not installed (Debian package fonts-liberation)");
    QTemporaryDir folder;
    QFile config(folder.filePath(QStringLiteral("fonts.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // The configuration lists only the Liberation directory and a cache inside the temporary
    // folder, so no other machine fonts are visible to the child.
    config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                "<fontconfig>\n  <dir>%1</dir>\n  <cachedir>%2</cachedir>\n</fontconfig>\n")
                     .arg(liberation, folder.filePath(QStringLiteral("cache")))
                     .toUtf8());
    config.close();
    QProcess check;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
    check.setProcessEnvironment(env);
    check.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--missing")});
    QVERIFY(check.waitForFinished(60000));
    QCOMPARE(check.exitCode(), 0);
    // The child must report exactly these three families, in this order.
    QCOMPARE(QString::fromLatin1(check.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
             (QStringList{QStringLiteral("URW Bookman"), QStringLiteral("Comic Neue"),
                          QStringLiteral("DejaVu Serif Condensed")}));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Helper mode for onlyTheMissingFontsAreNamed: prints the missing families one per line and
    // always exits 0.
    if (argc == 2 && qstrcmp(argv[1], "--missing") == 0) {
        std::printf("%s\n", qPrintable(missingFontFamilies().join(u'\n')));
        return 0;
    }
    // Helper mode for initTestCase: argv[2] is the image path, and a failed save gives exit code
    // 1, which initTestCase's exit-code check catches.
    if (argc == 3 && qstrcmp(argv[1], "--layout") == 0) {
        installFontSubstitutes();
        MainWindow window(builtinBoardRows());
        window.load();
        std::printf("%s\n", qPrintable(layoutOf(window).join(u'\n')));
        return window.windowImage().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    // Any other arguments run the tests, with the arguments passed on to QTest.
    TestFallbackFonts test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_fallbackfonts.moc"
