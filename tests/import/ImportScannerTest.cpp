// Scanning into the import window through SANE's own test backend, set up in a configuration
// folder of the test's own; without the backend there is no scanner. A stand-in backend of the
// tests' own (support/SaneStandIn.cpp) hangs in the call a test names.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <unistd.h>

#include "ImportWindowFixture.h"
#include "import/SaneScanner.h"
#include "platform/FlagScope.h"
#include "support/EnvScope.h"
#include "support/TempDir.h"

namespace {

class ImportScanner : public ImportWindowFixture {
protected:
    ImportScanner() { SetChosenScanner(""); }

    // SANE reads only this folder: its dll.conf names the test backend (or nothing), and the
    // test backend's settings are `settings` on top of two devices at 50 dpi with a frame of
    // 40 x 30 mm (78 x 59 pixels): small, so that a scan and its conversion stay quick.
    void configure(const std::string& settings, bool withTestBackend = true)
    {
        const std::string folder = ConfigFolder().string();
        std::ofstream(folder + "/dll.conf") << (withTestBackend ? "test\n" : "");
        std::ofstream(folder + "/test.conf") << "number_of_devices 2\nresolution 50.0\nbr_x 40.0\nbr_y 30.0\n" << settings << "\n";
    }
    QImage scanned() { return window().WorkingImage.toRgb(); }

    // The stand-in backend in place of the test backend: `hang` names the call that never
    // returns, `readCancelled` makes a read report a cancelled scan.
    void useStandIn(const char* hang, bool readCancelled = false)
    {
        std::ofstream(ConfigFolder().string() + "/dll.conf") << "standin\n";
        library_.emplace("LD_LIBRARY_PATH", GMH_BINARY_DIR "/tests/sane-standin");
        hang_.emplace("SANE_STANDIN_HANG", hang);
        cancelled_.emplace("SANE_STANDIN_READ_CANCELLED", readCancelled ? "1" : "0");
        // Short, yet more than a loaded machine takes to start the helper and SANE.
        if (!silence_)
            silence_.emplace(ScannerSilenceLimit(), std::chrono::milliseconds(4000));
    }

    // Runs `act` on the first modal window named `name` that shows while a command runs: the
    // command waits for the scanner helper with timers running, before its window opens.
    void onModal(const char* name, std::function<void(QWidget&)> act)
    {
        QTimer& watch = modalWatch_.emplace();
        QObject::connect(&watch, &QTimer::timeout, [this, name, act] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == name) {
                modalWatch_->stop();
                act(*modal);
            }
        });
        watch.start(20);
    }

    // The processes this one started that are still there, ended or not: a scanner helper left
    // behind shows here.
    static int ChildProcesses()
    {
        int children = 0;
        for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
            std::ifstream stat("/proc/" + entry.toStdString() + "/stat");
            std::string line;
            if (!entry.front().isDigit() || !std::getline(stat, line) || line.rfind(')') == std::string::npos)
                continue;
            std::istringstream rest(line.substr(line.rfind(')') + 1));
            std::string state;
            pid_t parent = 0;
            rest >> state >> parent;
            children += parent == getpid();
        }
        return children;
    }


    // SANE reads this folder in the scanner helper, a process of its own for each command, which
    // takes it from the environment; all the tests of a process share one folder, named once and
    // never removed before the process ends, and each test writes its own settings into it afresh.
    static const std::filesystem::path& ConfigFolder()
    {
        static const gmh::test::TempDir folder;
        static const bool named = setenv("SANE_CONFIG_DIR", folder.path().c_str(), 1) == 0;
        (void)named;
        return folder.path();
    }

private:
    std::optional<gmh::test::EnvScope> library_, hang_, cancelled_;
    std::optional<gmh::FlagScope<std::chrono::milliseconds>> silence_;
    std::optional<QTimer> modalWatch_;
};

TEST_F(ImportScanner, GrayAndColorScansBecomeThePicture)
{
    struct Case {
        const char* settings;
        const char* colorsPossible;
        QRgb corner;
    };
    const Case cases[] = {
        {"mode Gray\ndepth 8\ntest-picture \"Solid black\"", "Colors Possible: 256", 0xFF000000u},
        {"mode Gray\ndepth 1\ntest-picture \"Solid white\"", "Colors Possible: 2", 0xFFFFFFFFu},
        {"mode Gray\ndepth 16\ntest-picture \"Solid white\"", "Colors Possible: 256", 0xFFFFFFFFu},
        {"mode Color\ndepth 8\ntest-picture \"Solid black\"", "Colors Possible: 256", 0xFF000000u},
    };
    for (const Case& c : cases) {
        configure(c.settings);
        window().FileItem(1);
        Import2& w = window();
        ASSERT_TRUE(w.hasPicture()) << c.settings << " " << prompt_.lastText();
        EXPECT_EQ(segment(0), "notitle") << c.settings;
        EXPECT_EQ(segment(1), c.colorsPossible) << c.settings;
        EXPECT_EQ(segment(2), "Size:" + std::string(" ") + std::to_string(w.iImageWidth) + "w X " +
                                  std::to_string(w.iImageHeight) + "h");
        EXPECT_EQ(w.iImageWidth, 78) << c.settings;
        EXPECT_EQ(w.iImageHeight, 59) << c.settings;
        EXPECT_EQ(scanned().pixel(0, 0), c.corner) << c.settings;
        EXPECT_EQ(segment(3), "Colors used:  1") << c.settings;
        EXPECT_TRUE(w.ImportOptions->isVisibleTo(&w));
    }
}

TEST_F(ImportScanner, AThreePassScanGivesThePictureOfAOnePassScan)
{
    configure("mode Color\ndepth 8\ntest-picture \"Color pattern\"");
    window().FileItem(1);
    const QImage onePass = scanned();
    ASSERT_FALSE(onePass.isNull()) << prompt_.lastText();
    EXPECT_GT(window().tables.fColorsUsed, 2);
    configure("mode Color\ndepth 8\nthree-pass true\ntest-picture \"Color pattern\"");
    window().FileItem(1);
    EXPECT_EQ(scanned(), onePass);
}

TEST_F(ImportScanner, SelectSourceListsTheScannersAndRemembersTheChoice)
{
    configure("mode Gray");
    QStringList listed;
    onModal("SelectSource", [&](QWidget& dialog) {
        auto* list = dialog.findChild<QListWidget*>("SourceList");
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        list->setCurrentRow(1);
        static_cast<QDialog&>(dialog).accept();
    });
    window().FileItem(2);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed[1].endsWith("(test:1)")) << listed[1].toStdString();
    EXPECT_EQ(ChosenScanner(), "test:1");
    window().FileItem(1);
    EXPECT_TRUE(window().hasPicture());
}

TEST_F(ImportScanner, ACancelledOrFailedScanKeepsThePictureShown)
{
    const std::string path = writePicture(40, 30);
    open(path);
    struct Case {
        const char* status;
        const char* message;
    };
    for (const Case& c : {Case{"SANE_STATUS_CANCELLED", "Scan was canceled"},
                          Case{"SANE_STATUS_JAMMED", "Error encountered acquiring image"}}) {
        configure(std::string("mode Gray\nenable-test-options true\nread-status-code \"") + c.status + "\"");
        window().FileItem(1);
        EXPECT_EQ(prompt_.lastText(), c.message);
        EXPECT_EQ(prompt_.asked().back().title, "Import");
        EXPECT_EQ(window().iImageWidth, 40) << c.status;
        EXPECT_EQ(window().WorkingImage.width(), 40) << c.status;
        EXPECT_EQ(segment(0), path) << c.status;
    }
}

TEST_F(ImportScanner, ABackendCallThatNeverReturnsEndsTheHelperAndKeepsThePictureShown)
{
    const std::string path = writePicture(40, 30);
    open(path);
    const int children = ChildProcesses();
    for (const char* call : {"open", "read"}) {
        useStandIn(call);
        const size_t asked = prompt_.asked().size();
        window().FileItem(1);
        ASSERT_EQ(prompt_.asked().size(), asked + 1) << call;
        EXPECT_EQ(prompt_.lastText(), "The scanner did not respond") << call;
        EXPECT_EQ(prompt_.asked().back().title, "Import");
        EXPECT_EQ(window().iImageWidth, 40) << call;
        EXPECT_EQ(window().WorkingImage.width(), 40) << call;
        EXPECT_EQ(segment(0), path) << call;
        EXPECT_EQ(ChildProcesses(), children) << call;
    }
}

// Once reading has ended the outcome is known: a backend that hangs while it cancels or closes
// the scan or ends SANE holds up neither the outcome nor the program, and is ended.
TEST_F(ImportScanner, ABackendThatHangsAfterTheScanStillGivesItsOutcome)
{
    const std::string path = writePicture(40, 30);
    open(path);
    const int children = ChildProcesses();
    useStandIn("cancel", true);
    window().FileItem(1);
    EXPECT_EQ(prompt_.lastText(), "Scan was canceled");
    EXPECT_EQ(window().iImageWidth, 40);
    EXPECT_EQ(segment(0), path);
    EXPECT_EQ(ChildProcesses(), children);
    for (const char* call : {"cancel", "close", "exit"}) {
        open(path);
        useStandIn(call);
        window().FileItem(1);
        EXPECT_EQ(window().iImageWidth, 16) << call << " " << prompt_.lastText();
        EXPECT_EQ(window().iImageHeight, 12) << call;
        EXPECT_EQ(segment(3), "Colors used:  1") << call;
        EXPECT_EQ(segment(0), "notitle") << call;
        EXPECT_EQ(ChildProcesses(), children) << call;
    }
}

TEST_F(ImportScanner, SelectSourceSaysWhenTheScannerDoesNotRespond)
{
    useStandIn("get_devices");
    window().FileItem(2);
    EXPECT_EQ(prompt_.lastText(), "The scanner did not respond");
    EXPECT_EQ(prompt_.asked().back().title, "Import");
    EXPECT_EQ(ChosenScanner(), "");
}

// The wait shows a box whose Cancel ends the scan at once, whatever the backend does.
TEST_F(ImportScanner, CancelWhileWaitingForTheScannerKeepsThePictureShown)
{
    const std::string path = writePicture(40, 30);
    open(path);
    const int children = ChildProcesses();
    useStandIn("read");
    gmh::FlagScope<std::chrono::milliseconds> patient(ScannerSilenceLimit(), std::chrono::milliseconds(600000));
    onModal("ScannerWait", [](QWidget& box) { box.findChild<QPushButton*>()->click(); });
    window().FileItem(1);
    EXPECT_EQ(prompt_.lastText(), "Scan was canceled");
    EXPECT_EQ(window().iImageWidth, 40);
    EXPECT_EQ(segment(0), path);
    EXPECT_EQ(ChildProcesses(), children);
}

// A helper program that is missing or cannot be run is no missing scanner: both commands name
// the program that could not be started.
TEST_F(ImportScanner, AHelperThatCannotBeStartedIsNamedAndThePictureShownStays)
{
    const std::string path = writePicture(40, 30);
    open(path);
    const gmh::test::TempDir folder;
    std::ofstream(folder / "gmhome-scan") << "#!/bin/sh\n";
    for (const std::filesystem::path& program : {folder / "missing" / "gmhome-scan", folder / "gmhome-scan"}) {
        gmh::FlagScope<QString> named(ScannerHelperProgram(), QString::fromStdString(program.string()));
        for (int item : {1, 2}) {
            window().FileItem(item);
            EXPECT_EQ(prompt_.lastText(), "The scanner helper program cannot be started:\n" + program.string()) << item;
            EXPECT_EQ(prompt_.asked().back().title, "Import");
            EXPECT_EQ(window().iImageWidth, 40) << item;
            EXPECT_EQ(segment(0), path) << item;
        }
    }
    EXPECT_EQ(ChosenScanner(), "");
}

TEST_F(ImportScanner, WithoutAScannerBothCommandsSaySoAndChangeNothing)
{
    configure("", false);
    for (int item : {1, 2}) {
        window().FileItem(item);
        EXPECT_EQ(prompt_.lastText(), "No scanner was found") << item;
        EXPECT_EQ(prompt_.asked().back().title, "Import");
        EXPECT_FALSE(window().hasPicture());
    }
    EXPECT_EQ(ChosenScanner(), "");
}

} // namespace
