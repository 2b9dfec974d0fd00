/*
 * Tests the layout as text: saving one control's tools, menus and toolbars and loading them into
 * another, and what start-up and exit do with a file that is missing, damaged, incomplete or
 * unreadable. Whole layouts are compared through layoutText, with a newly built control supplying
 * the built-in layout as the yardstick. loadStartupLayout returns what became of the file, and
 * saveExitLayout takes that result to decide whether the file may be written. Files that a test
 * writes go into a temporary folder.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "platform/Paths.h"
#include "controls/LayoutStartup.h"
#include "controls/ToolBarControl.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"
#include "support/QtPrint.h"
#include "support/TempDir.h"

using gmh::RuntimeError;
using gmh::controls::StartupLayout;
using gmh::controls::ToolBarControl;

namespace {

void writeText(const std::filesystem::path& file, const std::string& text)
{
    // Binary mode keeps line ends and junk bytes as given, and a std::string is written at its
    // full length, zero bytes included. The temporary stream closes at the end of the statement,
    // so the file is complete before a caller loads it.
    std::ofstream(file, std::ios::binary) << text;
}

std::filesystem::path iconFile(const char* name)
{
    return gmh::paths::shippedDataFolder() / "icons" / name;
}

// The tools that start-up and the pattern library add at run time, as those callers make them.
void addRunTimeTools(ToolBarControl& control)
{
    auto& table = control.Tools().Add("TT02", 1);
    table.setToolCaption("Anchor");
    table.setToolGroup("FlossTable");
    table.setToolStyle(0);
    table.setOption(true);
    table.setToolPicture(iconFile("full.svg"));
    auto& floss = control.Tools().Item("ToolSelectFlossTable").SubTools();
    floss.Add("TT02", floss.Count() + 1);
    // Pressed only after the group is set, so that the press acts within FlossTable and releases
    // the built-in table TT00.
    table.setToolState(1);

    auto& pattern = control.Tools().Add("ToolPaste01", 0);
    // Holds what the text format has to escape or preserve: quotes, a backslash, a letter outside
    // ASCII, a tab and a trailing space.
    pattern.setToolCaption(QString::fromUtf8("Rose \"big\" \\ Øre\tend "));
    control.Tools().Item("ToolPastePattern").SubTools().Add("ToolPaste01", 2);

    control.Tools().Item("ToolCut").setEnabled(false);
    control.Tools().Item("ToolRuler").setVisible(false);

    // The Window menu's separator, left alone at its end when the last chart window closed.
    auto& window = control.Tools().Item("mnuWindow").SubTools();
    window.AddSeparator(window.Count() + 1);
}

TEST(ToolBarLayoutFile, SaveAndLoadRoundTripTheRunTimeTools)
{
    gmh::test::TempDir dir;
    ToolBarControl saved;
    addRunTimeTools(saved);
    saved.SaveLayout(dir / "GMHome5.Atb");

    ToolBarControl loaded;
    int clicks = 0;
    // Set before the load, because the file brings TT02 back pressed and restoring that state must
    // not run its command.
    loaded.setClickHandler([&](gmh::controls::Tool&) { ++clicks; });
    loaded.LoadLayout(dir / "GMHome5.Atb");
    EXPECT_EQ(clicks, 0) << "loading a layout is no click";
    EXPECT_EQ(loaded.layoutText(), saved.layoutText());

    // Equal texts cannot reveal a property that layoutText leaves out, so the properties are also
    // read back one by one.
    const auto& table = loaded.Tools().Item("TT02");
    EXPECT_EQ(table.ToolCaption(), "Anchor");
    EXPECT_EQ(table.ToolGroup(), "FlossTable");
    EXPECT_EQ(table.ToolState(), 1);
    EXPECT_EQ(table.ToolStyle(), 0);
    EXPECT_TRUE(table.option());
    EXPECT_EQ(table.ToolPicture().toStdString(), iconFile("full.svg").string());
    EXPECT_EQ(loaded.Tools().Item("TT00").ToolState(), 0) << "pressing TT02 released the built-in table";
    const auto& floss = loaded.Tools().Item("ToolSelectFlossTable").entries();
    // The two built-in tables and TT02, which was appended as the third entry.
    ASSERT_EQ(floss.size(), 3u);
    EXPECT_EQ(floss[2].id, "TT02");

    EXPECT_EQ(loaded.Tools().Item("ToolPaste01").ToolCaption(), QString::fromUtf8("Rose \"big\" \\ Øre\tend "));
    // Add counts positions from 1 and entries() from 0, so the tool inserted at 2 is found at
    // index 1.
    EXPECT_EQ(loaded.Tools().Item("ToolPastePattern").entries().at(1).id, "ToolPaste01");
    EXPECT_FALSE(loaded.Tools().Item("ToolCut").Enabled());
    EXPECT_FALSE(loaded.Tools().Item("ToolRuler").Visible());
    const auto& window = loaded.Tools().Item("mnuWindow").entries();
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(window.back().isSeparator());

    // Group behaviour comes back with the file.
    loaded.Tools().Item("TT01").setToolState(1);
    // The file had TT02 pressed. Pressing TT01 releases it only if the group was restored along
    // with the state.
    EXPECT_EQ(loaded.Tools().Item("TT02").ToolState(), 0);
}

TEST(ToolBarLayoutFile, ShippedLayoutIsTheBuiltInOne)
{
    // Keeps the data file and the layout built in code in step: a change to just one of them fails
    // here. The file is loaded and turned back into text instead of being compared byte by byte,
    // so only what it loads to counts.
    QFile shipped(QStringLiteral(GMH_SOURCE_DIR "/data/GMHome5.Atb"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    ToolBarControl builtIn;
    ToolBarControl fromText;
    fromText.loadLayoutText(QString::fromUtf8(shipped.readAll()));
    EXPECT_EQ(fromText.layoutText(), builtIn.layoutText());
}

TEST(ToolBarLayoutFile, DamagedLayoutIsRefusedWholeAndChangesNothing)
{
    const QString builtIn = ToolBarControl().layoutText();
    // A small valid layout that the damaged cases build on. It ends with a line break inside the
    // block of ToolB, so an appended indented line becomes one more setting of that tool, and an
    // unindented line starts a new block.
    const std::string good = "GMHomeToolbarLayout 1\nmenubar\n  item mnuA\ntool mnuA menu\n  caption \"A\"\n  item ToolB\n"
                             "tool ToolB button\n  caption \"B\"\n";
    struct Case {
        const char* what;
        std::string text;
    };
    // The zero byte in the middle is why the case below builds its string from the array's size: a
    // plain C string would end there. The 1 taken off is the terminating zero.
    static constexpr char kJunk[] = "GMHomeToolbarLayout 1\n\x01\x02\xff\xfe\0tool";
    const Case cases[] = {
        {"empty file", ""},
        {"another file", "[GMHome]\nZoom=3\n"},
        {"a later version", "GMHomeToolbarLayout 2\n" + good.substr(good.find('\n') + 1)},
        {"first half of the shipped layout", builtIn.left(builtIn.size() / 2).toStdString()},
        {"unknown setting", good + "  colour 3\n"},
        {"unterminated quote", good + "  tooltip \"b\n"},
        {"unknown escape", good + "  tooltip \"b\\q\"\n"},
        {"item naming no tool", good + "tool mnuC menu\n  item ToolZ\n"},
        {"tool twice", good + "tool ToolB state\n"},
        {"unknown kind", good + "tool ToolC lever\n"},
        {"state not a number", good + "  state pressed\n"},
        {"flag not 0 or 1", good + "  enabled yes\n"},
        {"menu inside itself", good + "tool mnuC menu\n  item mnuD\ntool mnuD menu\n  item mnuC\n"},
        {"menu bar without menus", "GMHomeToolbarLayout 1\nmenubar\ntool ToolB button\n"},
        {"second menu bar", good + "menubar\n"},
        {"not a menu on the menu bar", "GMHomeToolbarLayout 1\nmenubar\n  item ToolB\ntool ToolB button\n"},
        {"item outside any list", "GMHomeToolbarLayout 1\n  item ToolB\n"},
        {"binary junk", std::string(kJunk, sizeof kJunk - 1)},
    };
    gmh::test::TempDir dir;
    // The good text itself loads, so each case fails for its own fault.
    writeText(dir / "good.Atb", good);
    ToolBarControl probe;
    probe.LoadLayout(dir / "good.Atb");
    EXPECT_EQ(probe.menuBar().size(), 1u);

    for (const Case& c : cases) {
        // A new control for each case, holding the built-in layout, so that the text compared at
        // the end of the loop shows whether a refused file left even a part of itself behind.
        ToolBarControl control;
        writeText(dir / "bad.Atb", c.text);
        try {
            control.LoadLayout(dir / "bad.Atb");
            // ADD_FAILURE reports without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 321) << c.what << ": " << e.what();
        }
        EXPECT_EQ(control.layoutText(), builtIn) << c.what;
    }

    ToolBarControl control;
    try {
        control.LoadLayout(dir / "missing.Atb");
        ADD_FAILURE() << "a missing file loaded";
    } catch (const RuntimeError& e) {
        // A missing file gives the file-not-found number, where the damaged files above give 321.
        EXPECT_EQ(e.number(), gmh::errnum::kFileNotFound);
    }
}

TEST(ToolBarLayoutFile, StartUpFallsBackToTheBuiltInLayoutAndShiftSkipsTheFile)
{
    gmh::test::TempDir dir;
    const auto file = dir / "GMHome5.Atb";
    const QString builtIn = ToolBarControl().layoutText();

    // One control goes through all the steps in turn: no file, a damaged file, a good file with
    // Shift held, and the same file without it.
    ToolBarControl control;
    EXPECT_EQ(gmh::controls::loadStartupLayout(control, file, false), StartupLayout::NotRead) << "no file";
    writeText(file, "GMHomeToolbarLayout 1\ntool mnuA menu\n");
    EXPECT_EQ(gmh::controls::loadStartupLayout(control, file, false), StartupLayout::SetAside) << "damaged file";
    EXPECT_EQ(control.layoutText(), builtIn);
    EXPECT_EQ(control.menuBar().size(), 9u);

    ToolBarControl changed;
    changed.Tools().Item("ToolNew").setToolCaption("&Fresh");
    changed.SaveLayout(file);
    // The last argument says that Shift is held. The file is good and says "&Fresh", yet it must
    // stay unread, so ToolNew keeps its built-in caption until the next call.
    EXPECT_EQ(gmh::controls::loadStartupLayout(control, file, true), StartupLayout::NotRead) << "Shift held";
    EXPECT_EQ(control.Tools().Item("ToolNew").ToolCaption(), "&New");
    EXPECT_EQ(gmh::controls::loadStartupLayout(control, file, false), StartupLayout::Loaded);
    EXPECT_EQ(control.Tools().Item("ToolNew").ToolCaption(), "&Fresh");
}

TEST(ToolBarLayoutFile, ALayoutLackingAToolOrDamagedIsKeptAsBackupAndTheUserIsTold)
{
    gmh::ScriptedPrompt prompt;
    gmh::PromptScope scope(prompt);
    const QString builtIn = ToolBarControl().layoutText();
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> write;
    } cases[] = {
        {"lacks", [](const std::filesystem::path& file) {
             // This layout is well formed, written by SaveLayout itself, and just lacks one
             // built-in tool. Start-up must still set it aside, or the program would run without
             // that tool.
             ToolBarControl older;
             older.Tools().Remove("ToolPaste00");
             older.SaveLayout(file);
         }},
        {"damaged", [](const std::filesystem::path& file) { writeText(file, "GMHomeToolbarLayout 1\ntool mnuA menu\n"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gmh::test::TempDir dir;
        const auto file = dir / "GMHome5.Atb";
        c.write(file);
        // The prompt is shared by the cases and its list keeps growing, so each case counts from
        // here to check that it added exactly one message.
        const size_t asked = prompt.asked().size();
        ToolBarControl control;
        EXPECT_EQ(gmh::controls::loadStartupLayout(control, file, false), StartupLayout::SetAside);
        EXPECT_EQ(control.layoutText(), builtIn);
        EXPECT_TRUE(std::filesystem::exists(dir / "GMHome5.Atb.bak"));
        // An ASSERT, so that the last text is looked at only when this case did raise a message.
        ASSERT_EQ(prompt.asked().size(), asked + 1);
        EXPECT_NE(prompt.lastText().find("GMHome5.Atb.bak"), std::string::npos);
    }
}

// A layout that could not be read and could not be copied aside (no read permission, or larger
// than any layout) is never written over at exit; the user is told once, at start-up.
TEST(ToolBarLayoutFile, ALayoutThatCouldNotBeReadNorCopiedIsNeverWrittenOver)
{
    gmh::ScriptedPrompt prompt;
    gmh::PromptScope scope(prompt);
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    } cases[] = {
        {"unreadable",
         [](const std::filesystem::path& file) {
             writeText(file, "GMHomeToolbarLayout 1\n");
             std::filesystem::permissions(file, std::filesystem::perms::none);
         }},
        {"too large",
         [](const std::filesystem::path& file) {
             writeText(file, "GMHomeToolbarLayout 1\n");
             // The shift is done in uintmax_t because 1 << 31 does not fit in a 32-bit int. The
             // result is 2147483648 bytes.
             std::filesystem::resize_file(file, std::uintmax_t{1} << 31); // sparse: nothing is written
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gmh::test::TempDir dir;
        const auto file = dir / "GMHome5.Atb";
        c.make(file);
        // Where the permission bits do not stop the reader, the case cannot be set up, so it is
        // skipped and not failed.
        if (std::string(c.what) == "unreadable" && ::access(file.c_str(), R_OK) == 0)
            continue; // root reads any file
        // The size can be had without the right to read the file, so it serves to show afterwards
        // that the exit save did not write over it.
        const auto size = std::filesystem::file_size(file);
        const size_t asked = prompt.asked().size();
        ToolBarControl control;
        const StartupLayout start = gmh::controls::loadStartupLayout(control, file, false);
        EXPECT_EQ(start, StartupLayout::LeftAlone);
        EXPECT_FALSE(std::filesystem::exists(dir / "GMHome5.Atb.bak"));
        ASSERT_EQ(prompt.asked().size(), asked + 1);
        EXPECT_NE(prompt.lastText().find("left as it is"), std::string::npos) << prompt.lastText();
        // Passing on LeftAlone makes the exit save return false. The checks after it show that the
        // file kept its size and that no second message came up.
        EXPECT_FALSE(gmh::controls::saveExitLayout(control, file, start));
        EXPECT_EQ(std::filesystem::file_size(file), size);
        EXPECT_EQ(prompt.asked().size(), asked + 1);
    }
}

TEST(ToolBarLayoutFile, FailedSaveAtExitIsNoError)
{
    gmh::test::TempDir dir;
    ToolBarControl control;
    // The folder does not exist, so the save cannot work. That comes back as false and not as an
    // exception, which would disturb the program's exit.
    EXPECT_FALSE(gmh::controls::saveExitLayout(control, dir / "no such folder" / "GMHome5.Atb", StartupLayout::NotRead));
    // SetAside permits the write, since the old file has been kept as a backup.
    EXPECT_TRUE(gmh::controls::saveExitLayout(control, dir / "GMHome5.Atb", StartupLayout::SetAside));
}

TEST(ToolBarLayoutFile, PictureMustBeAPictureFile)
{
    ToolBarControl control;
    auto& tool = control.Tools().Item("ToolNew");
    // Neither this bitmap nor a layout file is accepted, while the SVG icon in the round-trip test
    // is. The last check shows that a refused path is not left on the tool.
    EXPECT_THROW(tool.setToolPicture(iconFile("CHECK.BMP")), RuntimeError);
    EXPECT_THROW(tool.setToolPicture(std::filesystem::path(GMH_SOURCE_DIR) / "data" / "GMHome5.Atb"), RuntimeError);
    EXPECT_TRUE(tool.ToolPicture().isEmpty());
}

} // namespace
