// The color strip of a chart window opens the real key editor through the installed dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "chartwindow/ColorBox.h"
#include "chartwindow/WindowFixture.h"
#include "colorkey/ChartMaintenance.h"
#include "colorkey/KeyDialogs.h"

using namespace gmh;

namespace {

// Under a sort, the strip's positions and the key's entries differ, and the editor has to select
// by entry.
TEST(KeyEditorStrip, TheStripsDoubleClickOpensTheEditorOnTheDrawingEntryUnderASort)
{
    test::LoadedWindow w;
    w.key().DeleteColorKey();
    w.addSymbols(4, 400);
    ColorKeyColor first = w.key().GetSymbolFloss(0);
    StringToFixedBytes(first.number, "900");
    w.key().SetSymbolFloss(0, first);
    w.key().SetSortOrder(kSortByNumber);
    ASSERT_NE(w.key().SortSymbol(1), 1) << "sort positions differ from entries";
    colorkey::KeyDialogs dialogs;
    chartwindow::ColorKeyDialogsScope scope(dialogs);
    w.view().iSymbolMode = -1;
    w.view().iActiveEntry = w.view().iActiveSymbol = 1;

    int32_t selected = -2;
    // The double click does not return while the modal editor is open, so this check is queued
    // first and runs in the editor's event loop; reject() then lets the click return. The start
    // value -2 matches no entry and not -1 either.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<colorkey::ChartMaintenance*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        selected = editor->workingCopy().CurrentEntry;
        editor->reject();
    });
    w.window().ColorBox().DoubleClick();
    EXPECT_EQ(selected, 1);
    // The last index of four entries.
    EXPECT_EQ(w.key().NoOfSymbols(), 3) << "Cancel changed nothing";
}

} // namespace
