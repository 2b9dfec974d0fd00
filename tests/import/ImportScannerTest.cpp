// Scanning into the import window through SANE's own test backend, set up in a configuration
// folder of the test's own; without the backend there is no scanner.
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ImportWindowFixture.h"
#include "import/SaneScanner.h"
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

    // SANE takes its configuration folder from the environment at its first start in a process
    // and keeps it, so all the tests of a process share one folder, named once and never
    // removed before the process ends; each test writes its own settings into it afresh.
    static const std::filesystem::path& ConfigFolder()
    {
        static const gmh::test::TempDir folder;
        static const bool named = setenv("SANE_CONFIG_DIR", folder.path().c_str(), 1) == 0;
        (void)named;
        return folder.path();
    }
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
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QListWidget*>("SourceList");
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        list->setCurrentRow(1);
        dialog->accept();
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
