#pragma once
// Chart text in a whole main frame: a chart window whose key has one black entry as drawing
// color, scripted prompts, a fake clipboard, the shipped font library in the user's folder, and
// the remembered dialog settings and library chart forgotten after each test.
#include <QDir>
#include <string>

#include "chartwindow/ChartWindow.h"
#include "document/ChartHeader.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "frame/FrameFixture.h"
#include "import/ChartTextDialog.h"
#include "import/LibraryText.h"
#include "platform/FixedText.h"
#include "platform/qt/ScreenFonts.h"

namespace gmh::test {

inline ColorKeyColor BlackFloss()
{
    ColorKeyColor c;
    StringToFixedBytes(c.company, "DMC");
    StringToFixedBytes(c.number, "310");
    StringToFixedBytes(c.longName, "Black");
    StringToFixedBytes(c.shortName, "Blk");
    StringToFixedBytes(c.equivalent, "403");
    c.red = c.green = c.blue = c.rgb = 0;
    c.family = 1, c.item = 2, c.strands = 3;
    return c;
}

class ChartTextFixture : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        qt::LoadScreenFonts();
        window = open();
        ASSERT_NE(window, nullptr);
        KeySymbol symbol;
        symbol.glyph = 12;
        window->GMGraph().ColorKey().AddSymbolKey(symbol);
        window->GMGraph().ColorKey().SetSymbolFloss(0, BlackFloss());
        view().iActiveEntry = 0;
        edit().iPastePending = 0;
        ASSERT_TRUE(prompt_.asked().empty()) << "the window did not load: " << prompt_.lastText();
    }
    void TearDown() override
    {
        imports::ReleaseLibraryGraph();
        imports::iLastTextFontType = 0;
        imports::sLastTextFont.clear();
        imports::sLastTextSize.clear();
        imports::sLastTextBold.clear();
        imports::sLastTextItalic.clear();
        imports::sLastLibraryFont.clear();
        imports::sLastText.clear();
        FrameFixture::TearDown();
    }

    ChartView& view() { return ChartViews.at(static_cast<size_t>(window->iInstance)); }
    EditState& edit() { return EditStates.at(static_cast<size_t>(window->iInstance)); }
    ChartHeader& header() { return ChartHeaders.at(static_cast<size_t>(window->iInstance)); }

    static void grab(QWidget& widget, const char* file)
    {
        const QString dir = QStringLiteral(GMH_BINARY_DIR "/pictures");
        QDir().mkpath(dir);
        widget.grab().save(dir + "/" + file);
    }

    chartwindow::ChartWindow* window = nullptr;
};

} // namespace gmh::test
