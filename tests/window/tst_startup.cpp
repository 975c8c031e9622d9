// The Load event: the order of list filling, default selection and the three jumper procedures.
#include "boarddata/catalogues.h"
#include "recordingwindow.h"
#include "support/builtinfacts.h"

#include "jumpers/jumperpositions.h"
#include "jumpers/jumperprocedures.h"
#include "jumpers/selectorcatalogue.h"
#include "window/startup.h"

#include <QtTest>

// Checks, through a window that records its calls, what the Load event does: each list is filled
// entry by entry and then set to its default, and each list's jumper procedure runs once, CPU
// first.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void fillsListsThenSelectsInOrder();
    void cpuPinsAreSetWhileTheOtherListsAreEmpty();
    void proceduresRunOnceEachInOrder();
};

namespace {

/// A window whose Click handlers run the jumper procedure for the list clicked, as the real
/// window's do, recording the lists in the order their procedure ran.
struct LoadedWindow : RecordingWindow {
    // Names of the lists whose Click procedure ran, in the order they ran; a repeated name would
    // show a procedure that ran twice.
    std::vector<std::string> procedures;
    // Entry count of each list at the moment the CPU procedure started. Only that procedure fills
    // this.
    std::map<std::string, std::size_t> entriesWhenCpuRan;

    LoadedWindow()
    {
        // Set before loadWindow, so the clicks raised during the load reach this handler and are
        // recorded.
        onClick = [this](const std::string &list) {
            const Selector *selector = findSelector(builtinBoardRows(), list);
            // A list with no selector in the built-in rows stops the load with an ElementError
            // instead of skipping its procedure.
            if (!selector)
                throw ElementError(list, "running the Click event", "no selector");
            procedures.push_back(list);
            if (selector == &cpuSelector()) {
                for (const auto &[name, l] : lists)
                    entriesWhenCpuRan[name] = l.entries.size();
            }
            // Runs the real procedure, so its pin colors land in fills as they would in the
            // program.
            setListJumpers(builtinBoardRows(), *this, *selector);
        };
        loadWindow(builtinBoardRows(), *this);
    }
};

} // namespace

void TestStartup::fillsListsThenSelectsInOrder()
{
    LoadedWindow window;
    std::vector<std::string> expected;
    // Expected trace for each list: for entry i, addItem, newIndex, then setItemData i with its
    // item code; after the last entry, one setListIndex to the default.
    for (const Selector *s : {&cpuSelector(), &powerSelector(), &sdramSelector()}) {
        int index = 0;
        for (const SelectorEntry &e : s->entries) {
            expected.push_back(std::string("addItem ") + s->name + " " + e.text);
            expected.push_back(std::string("newIndex ") + s->name);
            expected.push_back(std::string("setItemData ") + s->name + " " + std::to_string(index++) + " "
                               + std::to_string(e.itemCode));
        }
        expected.push_back(std::string("setListIndex ") + s->name + " " + std::to_string(s->defaultPosition));
    }
    std::vector<std::string> listCalls;
    // rfind(prefix, 0) == 0 keeps only calls that start with one of the four list calls and drops
    // any other recorded call.
    for (const std::string &c : window.calls) {
        if (c.rfind("addItem", 0) == 0 || c.rfind("newIndex", 0) == 0 || c.rfind("setItemData", 0) == 0
            || c.rfind("setListIndex", 0) == 0)
            listCalls.push_back(c);
    }
    QCOMPARE(listCalls, expected);
    QCOMPARE(window.lists["CBOCPU"].selected, 21);
    QCOMPARE(window.lists["cbops"].selected, 0);
    QCOMPARE(window.lists["cbosdr"].selected, 0);
}

void TestStartup::cpuPinsAreSetWhileTheOtherListsAreEmpty()
{
    LoadedWindow window;
    // All 44 CPU entries were in place while power and SDRAM were still empty, so the CPU
    // procedure ran between filling CPU and filling power. A name absent from the snapshot also
    // reads 0 through operator[].
    QCOMPARE(window.entriesWhenCpuRan["CBOCPU"], std::size_t{44});
    QCOMPARE(window.entriesWhenCpuRan["cbops"], std::size_t{0});
    QCOMPARE(window.entriesWhenCpuRan["cbosdr"], std::size_t{0});
}

void TestStartup::proceduresRunOnceEachInOrder()
{
    LoadedWindow window;
    const std::vector<std::string> expected{"CBOCPU", "cbops", "cbosdr"};
    QCOMPARE(window.procedures, expected);
    // All 32 pins have a procedure's color: defaults 21, 50 and 52.
    QCOMPARE(window.fills.size(), std::size_t{32});
    QCOMPARE(window.fills["v1jp11"], JumperOnColor);
    QCOMPARE(window.fills["v3jp11"], JumperOffColor);
    QCOMPARE(window.fills["v1jp10"], JumperOffColor);
    QCOMPARE(window.fills["v3jp10"], JumperOnColor);
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication rather than a GUI application.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
