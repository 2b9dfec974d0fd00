/*
 * Checks that integer settings of a chart view reach the toolbar as pressed tools. Each table row
 * puts one value in one field of a new ChartView, runs one sync function on a new ToolBarControl,
 * and compares the clicks its handler collected with the expected tool. A second run with the same
 * view must add no click. The last test removes a tool and shows that the error depends on the
 * value that needs it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "chartwindow/ToolbarViewSync.h"
#include "controls/ToolBarControl.h"
#include "platform/RuntimeError.h"
#include "support/QtPrint.h"

using gmh::ChartView;
using gmh::controls::ToolBarControl;
namespace cw = gmh::chartwindow;

namespace {

// The function pointer and the pointer to member let one loop drive five functions that each read
// a different field.
struct Case {
    const char* method;
    void (*sync)(ToolBarControl&, const ChartView&);
    int32_t ChartView::*field;
    int32_t value;
    const char* pressed; // null: nothing pressed
};

TEST(ToolbarViewSync, EachMethodPressesTheToolOfItsValue)
{
    // Rows sit at the edges of the ranges: widths 1 and 5 press a tool, while 0 and 6 press none.
    // SetViewStitchType has no such gap, as 4, 99 and -1 all end on ToolSymbolsOff.
    const Case cases[] = {
        {"SetKeySort", cw::SetKeySort, &ChartView::iKeySort, 0, "ToolNoSort"},
        {"SetKeySort", cw::SetKeySort, &ChartView::iKeySort, 4, "ToolSortByLongName"},
        {"SetKeySort", cw::SetKeySort, &ChartView::iKeySort, 5, nullptr},
        {"SetViewGridType", cw::SetViewGridType, &ChartView::iGridStyle, 2, "ToolGridStyleCounting"},
        {"SetViewGridType", cw::SetViewGridType, &ChartView::iGridStyle, 4, "ToolGridStyleOff"},
        {"SetViewGridType", cw::SetViewGridType, &ChartView::iGridStyle, -1, nullptr},
        {"SetViewLineType", cw::SetViewLineType, &ChartView::iLineView, 3, "ToolLinesBlack"},
        {"SetViewLineType", cw::SetViewLineType, &ChartView::iLineView, 5, nullptr},
        {"SetViewLineWidth", cw::SetViewLineWidth, &ChartView::iLineWidth, 1, "ToolLineWidth1"},
        {"SetViewLineWidth", cw::SetViewLineWidth, &ChartView::iLineWidth, 5, "ToolLineWidth5"},
        {"SetViewLineWidth", cw::SetViewLineWidth, &ChartView::iLineWidth, 0, nullptr},
        {"SetViewLineWidth", cw::SetViewLineWidth, &ChartView::iLineWidth, 6, nullptr},
        {"SetViewSpecialType", cw::SetViewSpecialType, &ChartView::iSpecialView, 0, "ToolSpecialsWhite"},
        {"SetViewSpecialType", cw::SetViewSpecialType, &ChartView::iSpecialView, 3, "ToolSpecialsStitches"},
        {"SetViewSpecialType", cw::SetViewSpecialType, &ChartView::iSpecialView, 9, nullptr},
        {"SetViewStitchType", cw::SetViewStitchType, &ChartView::iSymbolView, 0, "ToolSymbolsSymbols"},
        {"SetViewStitchType", cw::SetViewStitchType, &ChartView::iSymbolView, 3, "ToolSymbolsBlocks"},
        {"SetViewStitchType", cw::SetViewStitchType, &ChartView::iSymbolView, 4, "ToolSymbolsOff"},
        {"SetViewStitchType", cw::SetViewStitchType, &ChartView::iSymbolView, 99, "ToolSymbolsOff"},
        {"SetViewStitchType", cw::SetViewStitchType, &ChartView::iSymbolView, -1, "ToolSymbolsOff"},
    };
    for (const Case& c : cases) {
        // A toolbar kept from the row before could already have the tool pressed, and then no
        // click would come.
        ToolBarControl toolbar;
        std::vector<QString> clicks;
        toolbar.setClickHandler([&](gmh::controls::Tool& t) {
            // The state must already be 1 when the click is raised, so a handler can read it.
            EXPECT_EQ(t.ToolState(), 1);
            clicks.push_back(t.ToolID());
        });
        ChartView view;
        view.*c.field = c.value;
        c.sync(toolbar, view);
        const std::string what = std::string(c.method) + " with " + std::to_string(c.value);
        if (c.pressed) {
            EXPECT_EQ(clicks, std::vector<QString>{c.pressed}) << what;
            EXPECT_EQ(toolbar.Tools().Item(c.pressed).ToolState(), 1) << what;
            // Pressed already: nothing is raised again.
            c.sync(toolbar, view);
            EXPECT_EQ(clicks.size(), 1u) << what;
        } else {
            EXPECT_TRUE(clicks.empty()) << what;
        }
    }
}

TEST(ToolbarViewSync, MissingToolIsTheCallersError)
{
    ToolBarControl toolbar;
    toolbar.Tools().Remove("ToolGridStyleThin");
    ChartView view;
    // Value 1 needs the removed tool and throws; value 0 needs another one and passes on the same
    // toolbar.
    view.iGridStyle = 1;
    EXPECT_THROW(cw::SetViewGridType(toolbar, view), gmh::RuntimeError);
    view.iGridStyle = 0;
    EXPECT_NO_THROW(cw::SetViewGridType(toolbar, view));
}

} // namespace
