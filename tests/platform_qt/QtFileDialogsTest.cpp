#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/TextConvert.h"
#include "support/TempDir.h"

using namespace gmh;

TEST(QtFileDialogs, FiltersMatchBothCases)
{
    EXPECT_EQ(qt::QtNameFilters("Chart Files (*.gmx)|*.gmx|All Files (*.*)|*.*"),
              QStringLiteral("Chart Files (*.gmx *.GMX);;All Files (*)"));
    EXPECT_EQ(qt::QtNameFilters("GMPro(*.BKX)|*.bkx"), QStringLiteral("GMPro (*.bkx *.BKX)"));
    EXPECT_EQ(qt::QtNameFilters("*.GMX|*.GMX"), QStringLiteral("*.GMX (*.gmx *.GMX)"));
}

TEST(TextConvert, AnsiToQStringAndBack)
{
    EXPECT_EQ(qt::FromAnsi("Caf\xE9"), QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(qt::ToAnsi(QStringLiteral("Orange\u2011Red \u20ac")), "Orange-Red \x80");
}

namespace {

namespace fs = std::filesystem;

// What the user saw of one dialog: the words of the box it raised over itself (if any) and
// whether it was still up, with the name typed, once that box was closed.
struct Seen {
    std::string box;
    std::string boxTitle;
    bool stillAsking = false;
    std::string nameKept;
};

// Types `name` into the dialog shown by `show` and presses Enter, as a user does; a box raised
// over the dialog is read and closed, after which a dialog still up is cancelled.
std::optional<fs::path> answerTyping(const QString& name, Seen& seen,
                                     const std::function<std::optional<fs::path>()>& show)
{
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        // The box opens while Enter is still being handled: read it from the loop it runs. A
        // dialog that took the name is gone before the loop turns again, and its check with it.
        QTimer::singleShot(0, dialog, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen.box = box->text().toStdString();
            seen.boxTitle = box->windowTitle().toStdString();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QTest::keyClick(edit, Qt::Key_Return);
        if (dialog->isVisible()) {
            seen.stillAsking = true;
            seen.nameKept = edit->text().toStdString();
            dialog->reject();
        }
    });
    return show();
}

TEST(QtFileDialogs, ANameTheDialogCannotHandOnIsRefusedThereAndAskedAgain)
{
    const test::TempDir dir;
    { std::ofstream(dir / "Rose.gmx") << "chart"; }
    const std::string missingFolder = (dir / "NoSuchFolder").string();
    qt::QtFileDialogs dialogs;
    const struct Case {
        const char* what;
        FileDialogMode mode;
        std::string typed;
        std::string box; // empty: taken
    } cases[] = {
        {"save into a missing folder", FileDialogMode::Save, missingFolder + "/Rose.gmx",
         missingFolder + "\nFolder not found.\nPlease verify the correct folder name was given."},
        {"save into a file as folder", FileDialogMode::Save, (dir / "Rose.gmx").string() + "/Lily.gmx",
         (dir / "Rose.gmx").string() + "\nFolder not found.\nPlease verify the correct folder name was given."},
        {"open a missing file", FileDialogMode::Open, missingFolder + "/Rose.gmx",
         missingFolder + "/Rose.gmx\nFile not found.\nPlease verify the correct file name was given."},
        {"save a new name", FileDialogMode::Save, (dir / "Lily").string(), {}},
        {"open a file there", FileDialogMode::Open, (dir / "Rose.gmx").string(), {}},
        {"open a name found without regard to case", FileDialogMode::Open, (dir / "ROSE.GMX").string(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileDialogRequest request{"Save As", "Charts (*.gmx)|*.gmx", "GMX", "", dir.path()};
        Seen seen;
        const auto chosen = answerTyping(QString::fromStdString(c.typed), seen, [&] {
            return c.mode == FileDialogMode::Save ? dialogs.save(request) : dialogs.open(request);
        });
        EXPECT_EQ(seen.box, c.box);
        if (c.box.empty()) {
            ASSERT_TRUE(chosen.has_value());
            EXPECT_EQ(fs::path(*chosen).replace_extension(), fs::path(c.typed).replace_extension());
            EXPECT_FALSE(seen.stillAsking);
            continue;
        }
        EXPECT_EQ(seen.boxTitle, "Save As");
        EXPECT_TRUE(seen.stillAsking) << "the dialog asks again";
        EXPECT_EQ(seen.nameKept, c.typed) << "with the name as typed";
        EXPECT_EQ(chosen, std::nullopt);
    }
    EXPECT_FALSE(fs::exists(missingFolder)) << "no folder is made";
    EXPECT_FALSE(fs::exists(dir / "Lily.GMX")) << "a dialog writes nothing";
}

// The PDF prompt, with its sheet rows, refuses in the same way.
TEST(QtFileDialogs, TheDialogWithASheetRefusesAMissingFolderToo)
{
    const test::TempDir dir;
    qt::QtFileDialogs dialogs;
    SheetChoice sheet{{"A4", "Letter"}, "A4", false, true};
    const std::string typed = (dir / "gone" / "list.pdf").string();
    Seen seen;
    const auto chosen = answerTyping(QString::fromStdString(typed), seen, [&] {
        return dialogs.saveWithSheet({"Print to PDF File", "PDF Files (*.pdf)|*.pdf", "pdf", "", dir.path()}, sheet);
    });
    EXPECT_TRUE(seen.box.starts_with((dir / "gone").string() + "\nFolder not found.")) << seen.box;
    EXPECT_TRUE(seen.stillAsking);
    EXPECT_EQ(chosen, std::nullopt);
    EXPECT_FALSE(fs::exists(dir / "gone"));
}

} // namespace
