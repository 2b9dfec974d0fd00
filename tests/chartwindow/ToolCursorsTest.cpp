// Tool cursors: read from the shipped data folder at every call with their hot spots, the
// message for a missing file, a damaged file passed over quietly, and the way back.
#include <gtest/gtest.h>

#include <QCursor>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>

#include "WindowFixture.h"
#include "chartwindow/ChartSurface.h"
#include "chartwindow/ToolCursors.h"
#include "platform/Paths.h"
#include "support/TempDir.h"

using namespace gmh;
using namespace gmh::chartwindow;
using gmh::test::LoadedWindow;

namespace fs = std::filesystem;

namespace {

// Points the shipped data folder at a copy of the real cursors folder, for one test.
class DataFolderCopy {
public:
    // The files are copied before the variable is changed, because afterwards the shipped folder
    // would be the still empty copy itself. The old value is saved first for the destructor.
    DataFolderCopy()
    {
        if (const char* old = std::getenv("GMH_DATA_DIR"))
            old_ = old;
        fs::create_directories(dir_ / "cursors");
        for (const auto& e : fs::directory_iterator(paths::shippedDataFolder() / "cursors"))
            fs::copy_file(e.path(), dir_ / "cursors" / e.path().filename());
        setenv("GMH_DATA_DIR", dir_.path().c_str(), 1);
    }
    // Restores the environment for later tests. This body runs before the members are destroyed,
    // so the variable no longer names the temporary folder when that goes.
    ~DataFolderCopy()
    {
        if (old_)
            setenv("GMH_DATA_DIR", old_->c_str(), 1);
        else
            unsetenv("GMH_DATA_DIR");
    }
    fs::path cursor(const std::string& name) const { return dir_.path() / "cursors" / name; }

private:
    test::TempDir dir_;
    // Empty when the variable was not set at all, which has to be undone by unsetting it and not
    // by storing an empty text.
    std::optional<std::string> old_;
};

// A plain function pointer is enough, since the two lambdas for the paste cursors capture nothing.
struct Loader {
    void (*set)();
    const char* file;
};

// The identify cursor is left out because its message names the full path and not just the file,
// so it is checked on its own.
const Loader kLoaders[] = {
    {SetAutoBSCursor, "AUTOBS.png"}, {SetEraseCursor, "ERASE.png"},       {SetFillCursor, "FILL.png"},
    {SetLineEditCursor, "LINEEDIT.png"}, {SetMoveCursor, "MOVE.png"},     {SetCrosshairCursor, "CROSHAIR.png"},
    {[] { SetPasteCursor(0); }, "PASTE.png"}, {[] { SetPasteCursor(1); }, "PASTEFIL.png"},
};

} // namespace

TEST(ToolCursors, EachToolShowsItsPictureAtItsHotSpotAndResetGoesBack)
{
    LoadedWindow w;
    QWidget& surface = w.window().Graph();
    for (const Loader& l : kLoaders) {
        l.set();
        EXPECT_EQ(surface.cursor().shape(), Qt::BitmapCursor) << l.file;
        EXPECT_FALSE(surface.cursor().pixmap().isNull()) << l.file;
        // Going back to the arrow between tools proves that each picture was set by its own loader
        // and not left over from the one before.
        ResetCursor();
        EXPECT_EQ(surface.cursor().shape(), Qt::ArrowCursor) << l.file;
    }
    SetCrosshairCursor();
    EXPECT_EQ(surface.cursor().hotSpot(), QPoint(15, 15));
    SetIdentifyCursor();
    EXPECT_EQ(surface.cursor().hotSpot(), QPoint(1, 30));
    // A message here means that a cursor file could not be loaded, and its text becomes the
    // failure.
    for (const auto& a : w.prompt().asked())
        ADD_FAILURE() << a.text;
}

TEST(ToolCursors, AMissingFileIsReportedByNameAndTheCursorStays)
{
    LoadedWindow w;
    DataFolderCopy data;
    QWidget& surface = w.window().Graph();
    for (const Loader& l : kLoaders) {
        // Puts a known cursor in place while all files are still there. It has to come before the
        // rename, as MOVE.png is itself one of the files taken away.
        SetMoveCursor();
        const QPoint moveSpot = surface.cursor().hotSpot();
        fs::rename(data.cursor(l.file), data.cursor(std::string(l.file) + ".gone"));
        l.set();
        EXPECT_EQ(w.prompt().lastText(), std::string("Could not load cursor file ") + l.file);
        EXPECT_EQ(surface.cursor().hotSpot(), moveSpot) << l.file;
        // The file is put back so that the next round lacks only its own file.
        fs::rename(data.cursor(std::string(l.file) + ".gone"), data.cursor(l.file));
    }
    fs::remove(data.cursor("IDENTIFY.png"));
    SetIdentifyCursor();
    EXPECT_EQ(w.prompt().lastText(), "Could not load cursor file " + data.cursor("IDENTIFY.png").string());
}

TEST(ToolCursors, ADamagedFileIsPassedOverQuietly)
{
    LoadedWindow w;
    DataFolderCopy data;
    SetEraseCursor();
    // The erase cursor is the one that must survive both damaged files, so its hot spot is noted
    // first.
    const QPoint eraseSpot = w.window().Graph().cursor().hotSpot();
    for (const char* name : {"CROSHAIR.png", "FILL.png"}) {
        std::ofstream(data.cursor(name), std::ios::trunc) << "not a picture";
        // Finds the loader that belongs to the damaged file by its name.
        for (const Loader& l : kLoaders)
            if (std::string(l.file) == name)
                l.set();
        EXPECT_EQ(w.window().Graph().cursor().hotSpot(), eraseSpot) << name;
    }
    for (const auto& a : w.prompt().asked())
        ADD_FAILURE() << a.text;
}

// A hot-spot list longer than any list, or not a regular file (a pipe would hang the read), is
// not read: the cursor shows with its top-left corner as hot spot.
TEST(ToolCursors, AHotSpotListThatIsTooLongOrNotAFileGivesTheTopLeftCorner)
{
    LoadedWindow w;
    DataFolderCopy data;
    const fs::path list = data.cursor("hotspots.tsv");
    QWidget& surface = w.window().Graph();
    SetCrosshairCursor();
    // Shows that the list is read while it is intact, so that 0, 0 further down can only come from
    // refusing it.
    ASSERT_EQ(surface.cursor().hotSpot(), QPoint(15, 15));

    // One byte over 64 KB. The real entries still stand at the front, so a reader that merely
    // stopped at the limit would find 15, 15 again.
    fs::resize_file(list, 64 * 1024 + 1); // the real list, then zeros
    SetCrosshairCursor();
    EXPECT_EQ(surface.cursor().hotSpot(), QPoint(0, 0));

    fs::remove(list);
    // A pipe under the list's own name, with nobody writing to it: opening it for reading in the
    // normal way would wait for ever.
    ASSERT_EQ(::mkfifo(list.c_str(), 0600), 0);
    SetCrosshairCursor();
    EXPECT_EQ(surface.cursor().hotSpot(), QPoint(0, 0));
    // The refused list must not be reported either, since the cursor itself did load.
    for (const auto& a : w.prompt().asked())
        ADD_FAILURE() << a.text;
}
