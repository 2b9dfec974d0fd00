/*
 * Converts one color between its stored record and the texts and slider positions an editor shows.
 * Loading fills both structs from the record; storing normalises the typed boxes, then builds the
 * record. Red, green and blue come back from the sliders, not the boxes, so the two must agree
 * before a store.
 */
#include "colorkey/EntryColorFields.h"

#include <string>

#include "colorkey/TypedNumber.h"
#include "document/Geometry.h"
#include "platform/FixedText.h"

namespace gmh::colorkey {

int32_t RgbValueOf(const std::string& text) { return TypedWholeNumber(text, 0, 255); }

std::string NormalisedRgbText(const std::string& text) { return std::to_string(RgbValueOf(text)); }

std::string NormalisedStrandsText(const std::string& text)
{
    return std::to_string(TypedWholeNumber(text, 0, kMaxStrands));
}

void ClearColorFields(ColorFields& fields, ColorSummary& summary)
{
    fields = ColorFields{};
    summary = ColorSummary{};
}

void LoadColorFields(const ColorKeyColor& color, ColorFields& fields, ColorSummary& summary)
{
    if (color.red < 0) {
        ClearColorFields(fields, summary);
        return;
    }
    summary.company = FixedBytesToString(color.company);
    summary.number = FixedBytesToString(color.number);
    summary.name = FixedBytesToString(color.shortName);
    fields.number = FixedBytesToString(color.number);
    fields.shortName = FixedBytesToString(color.shortName);
    fields.longName = FixedBytesToString(color.longName);
    fields.equivalent = FixedBytesToString(color.equivalent);
    fields.company = FixedBytesToString(color.company);
    fields.strands = std::to_string(color.strands);
    const int32_t rgb[3] = {color.red, color.green, color.blue};
    for (size_t i = 0; i < 3; ++i) {
        // The text keeps the record's own number while the slider is limited: a red of 300 shows
        // "300" beside a slider at 255, and a store then writes 255.
        fields.rgbText[i] = std::to_string(rgb[i]);
        // The sliders cover 0 to 255; a damaged record's component shows at the nearer end.
        fields.slider[i] = std::clamp(rgb[i], 0, 255);
    }
}

void StoreColorFields(ColorFields& fields, ColorSummary& summary, ColorKeyColor& color)
{
    fields.strands = NormalisedStrandsText(fields.strands);
    for (std::string& text : fields.rgbText)
        text = NormalisedRgbText(text);
    // Built in a copy, so an exception on the way leaves the caller's color unchanged.
    ColorKeyColor copy = color;
    StringToFixedBytes(copy.number, fields.number);
    StringToFixedBytes(copy.shortName, fields.shortName);
    StringToFixedBytes(copy.longName, fields.longName);
    StringToFixedBytes(copy.equivalent, fields.equivalent);
    StringToFixedBytes(copy.company, fields.company);
    summary.company = FixedBytesToString(copy.company);
    copy.red = fields.slider[0];
    copy.green = fields.slider[1];
    copy.blue = fields.slider[2];
    // Packed while red is still a slider value; the -1 set below marks absence and must not enter
    // the packed color.
    copy.rgb = RGBValue(copy.red, copy.green, copy.blue);
    copy.strands = std::min(TypedWholeNumber(fields.strands, 0, kMaxStrands), kMaxStrands);
    const bool blank = Trim(fields.number).empty() && Trim(fields.shortName).empty() &&
                       Trim(fields.longName).empty() && Trim(fields.equivalent).empty();
    // Black needs some text to stay present: 0, 0, 0 with number "310" is kept, but with only a
    // company code it becomes absent.
    if (blank && copy.red == 0 && copy.green == 0 && copy.blue == 0)
        copy.red = -1;
    color = copy;
}

} // namespace gmh::colorkey
