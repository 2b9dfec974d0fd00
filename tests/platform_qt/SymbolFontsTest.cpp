/*
 * Draws the glyphs of the two symbol fonts into small images through QtCanvas and checks that they
 * are present, distinct and dark enough. Each test registers the fonts first and stops if that
 * fails, so it can run alone. RenderGlyph supplies the single images for the pixel checks, while
 * the last test draws all glyphs on one sheet and saves it.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <filesystem>
#include <algorithm>
#include <set>
#include <vector>

#include "platform/qt/Fonts.h"
#include "platform/qt/QtCanvas.h"

namespace gmh::qt {
namespace {

// One glyph drawn alone at the given pixel size, cropped to the character cell.
QImage RenderGlyph(const char* family, int glyphCode, int pixels)
{
    QImage image = MakeSurfaceImage(pixels, pixels);
    QtCanvas dc(image);
    dc.setFont(FontSpec{family, -pixels});
    dc.setTextColor(kBlack);
    // Glyph 0 is character 33 and glyph 174 is character 207, so each glyph is a string of one
    // byte.
    const char text[2] = {static_cast<char>(glyphCode + 33), 0};
    dc.drawText(0, 0, text);
    // Drawing ends before the image is handed back for its pixels to be read.
    dc.end();
    return image;
}

TEST(SymbolFonts, BothFamiliesRegisterAndAreTheFontsDrawn)
{
    ASSERT_TRUE(RegisterSymbolFonts());
    const QStringList families = QFontDatabase::families();
    for (const char* family : {kScreenSymbolFont, kPrintSymbolFont}) {
        EXPECT_TRUE(families.contains(QString::fromLatin1(family))) << family;
        // QFontInfo names the font really used, where QFont would only repeat the name asked for,
        // so a silent fallback shows up here.
        EXPECT_EQ(QFontInfo(MakeQFont(FontSpec{family, -20})).family(), QString::fromLatin1(family));
    }
    EXPECT_EQ(QFontInfo(MakeQFont(FontSpec{"Arial", -20})).family(), QStringLiteral("Liberation Sans"));
}

// Every glyph draws, and no two glyphs draw the same at 8 and at 20 pixels.
TEST(SymbolFonts, AllGlyphsDrawAndAreDistinctAtSmallAndLargeSizes)
{
    ASSERT_TRUE(RegisterSymbolFonts());
    for (const char* family : {kScreenSymbolFont, kPrintSymbolFont}) {
        for (int pixels : {8, 20}) {
            // A new set for each family and size: glyphs are compared only with others of the same
            // font and size.
            std::set<QByteArray> seen;
            for (int g = 0; g < 175; ++g) {
                const QImage glyph = RenderGlyph(family, g, pixels);
                // The byte array copies the pixels, so it stays valid in the set after the glyph's
                // image is gone.
                const QByteArray bits(reinterpret_cast<const char*>(glyph.constBits()), glyph.sizeInBytes());
                // The set alone would let one blank glyph through, as the first of its kind, so
                // each is also compared with an untouched surface.
                EXPECT_NE(glyph, MakeSurfaceImage(pixels, pixels)) << family << " glyph " << g << " is blank";
                EXPECT_TRUE(seen.insert(bits).second) << family << " glyph " << g << " repeats at " << pixels;
            }
        }
    }
}

// At the smallest cell a symbol is drawn in, every glyph still has ink darker than mid-grey:
// a glyph of hairlines or dots alone would fade into the fabric there.
TEST(SymbolFonts, EveryGlyphHasDarkInkAtSixPixels)
{
    ASSERT_TRUE(RegisterSymbolFonts());
    constexpr int kSmallestCell = 6;
    for (const char* family : {kScreenSymbolFont, kPrintSymbolFont}) {
        std::vector<int> faint;
        for (int g = 0; g < 175; ++g) {
            const QImage glyph = RenderGlyph(family, g, kSmallestCell);
            // Starts at white, so a blank glyph counts as faint. A darkest grey of 127 passes and
            // 128 does not.
            int darkest = 255;
            for (int y = 0; y < glyph.height(); ++y)
                for (int x = 0; x < glyph.width(); ++x)
                    darkest = std::min(darkest, qGray(glyph.pixel(x, y)));
            if (darkest >= 128)
                faint.push_back(g);
        }
        // The faint glyphs are gathered first, so one failure names them all.
        EXPECT_TRUE(faint.empty()) << family << ": " << testing::PrintToString(faint);
    }
}

// The sample sheet of both fonts at 8 and 20 pixels, 25 glyphs a row, for looking at.
TEST(SymbolFonts, SampleSheet)
{
    ASSERT_TRUE(RegisterSymbolFonts());
    const int cols = 25;
    // 25 columns by 7 rows hold exactly the 175 glyphs.
    const int rows = 7;
    // The width is 770 and the height 700. Each family moves y down by 20 + 90 + 202 = 312, so
    // from 8 the drawing ends at 632, within the sheet.
    QImage sheet = MakeSurfaceImage(cols * 30 + 20, 2 * (rows * 12 + rows * 28 + 60) + 20);
    QtCanvas dc(sheet);
    int y = 8;
    for (const char* family : {kScreenSymbolFont, kPrintSymbolFont}) {
        dc.setFont(FontSpec{"Arial", -14});
        dc.setTextColor(kBlue);
        dc.drawText(10, y, family);
        y += 20;
        for (int pixels : {8, 20}) {
            const int pitch = pixels == 8 ? 12 : 30;
            const int rowHeight = pixels == 8 ? 12 : 28;
            dc.setFont(FontSpec{family, -pixels});
            dc.setTextColor(kBlack);
            for (int g = 0; g < 175; ++g) {
                // At 8 pixels glyph 30 falls in column 5 of the second row: x is 10 + 5 * 12 = 70
                // and top is y + 12.
                const int x = 10 + (g % cols) * pitch;
                const int top = y + (g / cols) * rowHeight;
                dc.setPen(MakeRgb(220, 220, 255), 1, PenStyle::Solid);
                dc.setNullBrush();
                dc.drawRectangle(x - 1, top - 1, x + pixels, top + pixels);
                const char text[2] = {static_cast<char>(g + 33), 0};
                dc.drawText(x, top, text);
            }
            y += rows * rowHeight + 6;
        }
    }
    dc.end();
    const std::filesystem::path out = std::filesystem::path(GMH_BINARY_DIR) / "samples";
    std::filesystem::create_directories(out);
    // The look of the sheet is not compared with anything; here the test fails only if the picture
    // cannot be written.
    ASSERT_TRUE(sheet.save(QString::fromStdString((out / "symbol-fonts.png").string())));
}

} // namespace
} // namespace gmh::qt
