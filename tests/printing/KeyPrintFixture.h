#pragma once
// A color key on the print fixture's chart, printed on recording pages at 600 pixels per inch:
// entries with glyphs 10, 11, ... whose flosses are numbered "N<entry>" and named
// "Name<entry>", second flosses "S<entry>", and the key print choices to print it with.
#include <string>

#include "PrintFixture.h"
#include "platform/qt/Fonts.h"
#include "printing/KeyPrintChoices.h"

namespace gmh::test {

inline ColorKeyColor NamedFloss(const std::string& number, int r, int g, int b)
{
    ColorKeyColor c = Floss(r, g, b);
    StringToFixedBytes(c.number, number);
    StringToFixedBytes(c.shortName, "Name" + number);
    StringToFixedBytes(c.longName, "Long name " + number);
    c.strands = 2;
    return c;
}

class KeyPrintTest : public PrintChartTest {
protected:
    printing::KeyPrintChoices choices;

    void SetUp() override
    {
        qt::RegisterSymbolFonts();
        open(200, 200);
        choices.slot = kSlot;
        choices.title.clear();
        choices.textFont = "Arial";
    }

    // `count` symbol entries; the entries in `seconds` have a second floss.
    void addEntries(int count, std::initializer_list<int> seconds = {})
    {
        CColorKey& key = graph->ColorKey();
        for (int i = 0; i < count; ++i) {
            KeySymbol s;
            s.glyph = 10 + i;
            const int32_t e = key.AddSymbolKey(s);
            key.SetSymbolFloss(e, NamedFloss("N" + std::to_string(i), 10 * i % 256, 100, 200));
        }
        for (int i : seconds)
            key.SetSymbolFloss2(i, NamedFloss("S" + std::to_string(i), 0, 0, 0));
    }
    // Line entries in style 3 with one chart line each.
    void addLineEntries(int count)
    {
        for (int i = 0; i < count; ++i) {
            KeyLine style;
            style.style = 3;
            const int32_t e = graph->ColorKey().AddLineKey(style);
            graph->ColorKey().SetLineFloss(e, NamedFloss("L" + std::to_string(i), 0, 0, 255));
            LineRecord l;
            l.start = {1, 1 + i, 8};
            l.end = {5, 1 + i, 8};
            l.keyLine = e;
            graph->AddLine(false, l);
        }
    }

    // The text calls of a page that print one of the given texts (blanks trimmed).
    static std::vector<RecordedCall> textsStarting(const RecordingCanvas& page, const std::string& prefix)
    {
        std::vector<RecordedCall> out;
        for (const RecordedCall& c : page.callsOf(RecordedCall::Text))
            if (Trim(c.text).rfind(prefix, 0) == 0)
                out.push_back(c);
        return out;
    }
    static int pixels(double twips) { return CLng(twips / 2.4); }
};

} // namespace gmh::test
