/*
 * Copies a floss-table entry into a color-key color field by field, working out only the number's
 * text, the RGB value and the strands on the way.
 */
#include "document/FlossConversion.h"

#include <algorithm>
#include <span>
#include <string>

#include "document/Geometry.h"
#include "document/ViewRecords.h"
#include "platform/FixedText.h"

namespace gmh {

namespace {

int32_t rgbByte(int32_t v) { return std::clamp(v, 0, 255); }

} // namespace

void ConvertFlossRecord(ColorKeyColor& color, const FlossEntry& entry, int32_t symbolFlag)
{
    CopyFixedBytes(color.company, entry.Company);

    CopyFixedBytes(color.number, entry.Number);
    std::string number = FixedBytesToString(color.number);
    // Just one dash goes: "-310" becomes "310", but "--5" becomes "-5".
    if (!number.empty() && number.front() == '-')
        number.erase(0, 1);
    StringToFixedBytes(color.number, number);

    CopyFixedBytes(color.longName, entry.LongName);
    CopyFixedBytes(color.shortName, entry.ShortName);

    color.red = entry.Red;
    color.green = entry.Green;
    color.blue = entry.Blue;
    // Red alone decides whether there is a color. Components 300, 20 and -5 give 255 + 256 * 20 +
    // 0 = 5375, while color.red, green and blue keep the raw values.
    color.rgb = color.red >= 0 ? RGBValue(rgbByte(color.red), rgbByte(color.green), rgbByte(color.blue)) : 0xFFFFFF;

    CopyFixedBytes(color.equivalent, entry.DMCEquiv);
    color.family = entry.Family;
    color.item = entry.Item;
    color.strands = symbolFlag == -1 ? DefaultView.iStrandsSymbols : DefaultView.iStrandsLines;
}

} // namespace gmh
