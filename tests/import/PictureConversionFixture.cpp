/*
 * Builds the small pictures and floss entries that the conversion tests work on, and manages a
 * main frame for tests that need a chart window. The frame is made at the first request for a
 * window and torn down with the fixture. The floss table set here is program-wide state, which the
 * fixture's destructor does not put back.
 */
#include "PictureConversionFixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "chartwindow/ChartWindow.h"
#include "colorkey/FlossTables.h"
#include "frame/MainFrame.h"
#include "chartwindow/WindowSlots.h"
#include "platform/FixedText.h"
#include "platform/qt/Fonts.h"

namespace gmh::test {

Raster Picture(const std::vector<std::string>& rows, std::vector<uint32_t> palette)
{
    // The width comes from the first row, so there must be at least one row and the others must
    // match its length, or px no longer holds w × h indexes.
    Raster r{static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()), {}, std::move(palette)};
    for (const std::string& row : rows)
        for (char c : row)
            r.px.push_back(static_cast<uint8_t>(c - '0'));
    return r;
}

Raster Flat(int32_t w, int32_t h, uint32_t color)
{
    return {w, h, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h), 0), {color}};
}

FlossEntry Floss(const char* number, int16_t r, int16_t g, int16_t b)
{
    FlossEntry f;
    StringToFixedBytes(f.Company, "DMC");
    StringToFixedBytes(f.Number, number);
    StringToFixedBytes(f.LongName, std::string("Long ") + number);
    StringToFixedBytes(f.ShortName, std::string("Short ") + number);
    StringToFixedBytes(f.DMCEquiv, number);
    f.Red = r;
    f.Green = g;
    f.Blue = b;
    // Family and Item are fixed marks, so a test can tell that they were copied into a key color.
    f.Family = 3;
    f.Item = 7;
    return f;
}

const std::vector<FlossEntry>& SomeFloss()
{
    static const std::vector<FlossEntry> table = {Floss("310", 0, 0, 0), Floss("B5200", 255, 255, 255),
                                                  Floss("666", 227, 29, 66), Floss("700", 7, 115, 27),
                                                  Floss("797", 19, 71, 125)};
    return table;
}

const std::vector<FlossEntry>& ShippedDmc()
{
    static const std::vector<FlossEntry> table = ShippedDmcEntries();
    return table;
}

} // namespace gmh::test

PictureConversion::PictureConversion() = default;

PictureConversion::~PictureConversion()
{
    if (!frame_)
        return;
    for (auto* sub : frame_->mdiArea()->subWindowList()) {
        // iModified is cleared before the close, so that the chart counts as unchanged when its
        // window goes.
        if (auto* w = qobject_cast<gmh::chartwindow::ChartWindow*>(sub->widget()))
            w->view().iModified = 0;
        sub->close();
    }
    frame_.reset();
}

gmh::chartwindow::ChartWindow* PictureConversion::OpenChartWindow()
{
    if (!frame_) {
        gmh::qt::RegisterSymbolFonts();
        frame_ = std::make_unique<gmh::frame::MainFrame>();
        frame_->show();
    }
    // Starting from -1 means that only a call that sets 0 counts as success; otherwise the caller
    // gets null.
    int32_t result = -1;
    gmh::chartwindow::NewChartWindow(result);
    return result == 0 ? gmh::chartwindow::ActiveChartWindow() : nullptr;
}

void PictureConversion::UseFlossTable(const std::vector<gmh::FlossEntry>& entries)
{
    gmh::FlossEntries = entries;
    // The table is padded to at least 501 entries, so LastIndex, not the size, tells where the
    // real ones end: 5 entries give 4, none gives -1.
    gmh::FlossEntries.resize(std::max<size_t>(entries.size(), 501));
    gmh::FlossHeader.LastIndex = static_cast<int32_t>(entries.size()) - 1;
}
