/*
 * Exercises the logic behind the color key editor without opening a dialog: converting typed color
 * fields to a stored color and back, and searching the floss list. The color tests call the text
 * rules first, then carry ColorFields and ColorSummary through StoreColorFields and
 * LoadColorFields. The search tests share one FlossSearch per test, so a call's result depends on
 * the calls before it, and messages land in a scripted prompt that is read back afterwards.
 */
#include <gtest/gtest.h>

#include "colorkey/EntryColorFields.h"
#include "colorkey/FlossSearch.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"

using namespace gmh;
using namespace gmh::colorkey;

namespace {

TEST(KeyEditorColors, TypedNumbersAreLeadingNumbersRoundedAndHeld)
{
    // Halves round to the even neighbour, so 12.5 gives 12 but 13.5 gives 14. A blank inside the
    // digits is skipped, and 99999999999, too big for an int32_t, still ends at 255.
    const std::pair<const char*, int32_t> rgb[] = {{"300", 255}, {"-5", 0},   {"", 0},          {"abc", 0},
                                                   {"12.5", 12}, {"13.5", 14}, {"99999999999", 255}, {"1 2", 12},
                                                   {"7x", 7},    {"1e9", 255}};
    for (const auto& [text, value] : rgb)
        EXPECT_EQ(RgbValueOf(text), value) << text;
    EXPECT_EQ(NormalisedRgbText("300"), "255");
    const std::pair<const char*, const char*> strands[] = {{"9", "6"}, {"-5", "0"}, {"", "0"}, {"2.5", "2"}};
    for (const auto& [text, shown] : strands)
        EXPECT_EQ(NormalisedStrandsText(text), shown) << text;
}

TEST(KeyEditorColors, BlankFieldsAndBlackSlidersMakeTheColorAbsentWhateverTheCompany)
{
    ColorKeyColor color;
    color.red = 10;
    ColorFields fields;
    ColorSummary summary;
    fields.company = "ANC";
    fields.strands = "9";
    StoreColorFields(fields, summary, color);
    EXPECT_EQ(color.red, -1);
    EXPECT_EQ(color.strands, 6);
    EXPECT_EQ(summary.company, "ANC");
    EXPECT_EQ(fields.strands, "6") << "the box is normalised as on leaving it";

    // One slider off zero is enough to make the color present again. Blue sits in the high byte: 0
    // + 256 * 0 + 65536 * 1 = 0x010000.
    fields.slider = {0, 0, 1};
    StoreColorFields(fields, summary, color);
    EXPECT_EQ(color.red, 0);
    EXPECT_EQ(color.rgb, 0x010000);

    ColorKeyColor absent;
    fields.number = "310";
    LoadColorFields(absent, fields, summary);
    EXPECT_EQ(fields.number, "");
    EXPECT_EQ(fields.strands, "") << "strands included";
    EXPECT_EQ(fields.rgbText[0], "0");
    EXPECT_EQ(fields.slider[2], 0);
}

TEST(KeyEditorColors, LoadingShowsTheStoredFieldsWithTheirBlanks)
{
    ColorKeyColor color;
    StringToFixedBytes(color.number, "310");
    StringToFixedBytes(color.shortName, "Black");
    StringToFixedBytes(color.company, "DMC");
    color.red = 1;
    color.green = 2;
    color.blue = 300; // damaged: the slider holds it to its end
    color.strands = 2;
    ColorFields fields;
    ColorSummary summary;
    LoadColorFields(color, fields, summary);
    // Fixed fields come back padded to their full width, 7 characters for the number and 15 for
    // the name.
    EXPECT_EQ(fields.number, "310    ");
    EXPECT_EQ(summary.name, "Black          ");
    EXPECT_EQ(fields.rgbText[2], "300");
    EXPECT_EQ(fields.slider[2], 255);
    EXPECT_EQ(fields.strands, "2");
}

class KeyEditorSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::pair<const char*, const char*> rows[] = {
            {"3100", "Red Dark"}, {"ECRU", "Ecru"}, {"310", "Black"}, {"B5200", "Snow White"}, {"321", "Red"}};
        for (const auto& [number, name] : rows) {
            FlossEntry e;
            StringToFixedBytes(e.Number, number);
            StringToFixedBytes(e.ShortName, name);
            entries.push_back(e);
        }
        // Display order reverses the entries, so rows and entries differ.
        for (int32_t r = 0; r < 5; ++r)
            order.push_back(4 - r);
        // The two reversals cancel out: row 0 is entry 4, "3100", and row 4 is entry 0, "321". The
        // rows therefore read like the table above, and a search returning an entry index instead
        // of a row would fail.
        std::reverse(entries.begin(), entries.end());
    }
    int32_t find(const std::string& text) { return search.Search(text, entries, order, 5, "Change Color Key"); }

    std::vector<FlossEntry> entries;
    std::vector<int32_t> order;
    FlossSearch search;
    ScriptedPrompt prompt;
    PromptScope scope{prompt};
};

TEST_F(KeyEditorSearch, NumbersMatchWholeAndRepeatedSearchesWrapOnce)
{
    EXPECT_EQ(find("310"), 2) << "not 3100";
    EXPECT_EQ(find("310"), 2) << "the only match is found again after the wrap";
    EXPECT_EQ(find(" 0 "), 1) << "0 finds a number without leading digits";
    EXPECT_EQ(find("0"), 3);
    EXPECT_EQ(find("0"), 1);
    // A new text starts from the top, since going on from row 1 would reach row 4 first. "RED"
    // counts as the same text and goes on to row 4.
    EXPECT_EQ(find("red"), 0);
    EXPECT_EQ(find("RED"), 4);
    EXPECT_EQ(find("red"), 0);
    EXPECT_EQ(find("dark"), 0);
    EXPECT_EQ(find("dark"), 0) << "the only match at row 0 is selected again";
    EXPECT_TRUE(prompt.asked().empty());
}

TEST_F(KeyEditorSearch, NoMatchIsSaidOnceAndEmptyTextIsRefused)
{
    EXPECT_EQ(find("zzz"), -1);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, "No match found");
    EXPECT_EQ(search.LastFoundRow, -1);
    EXPECT_EQ(find("   "), -1);
    EXPECT_EQ(prompt.lastText(), "Please enter some search text");
}

} // namespace
