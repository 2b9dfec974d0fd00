/*
 * Gives each test an open 200 by 200 chart, helpers that fill, save and read it, and a value copy
 * of its content. The usual path is to fill the chart, take state(), call save(), then reopen()
 * for an empty chart and read() to load the file into it, and compare the two states. One recorder
 * receives the notifications of both hook interfaces for the life of the fixture, so its lists add
 * up over the saves and reads of a test.
 */
#pragma once
// A chart window's worth of state for the chart file tests: a chart object in a registered
// slot, the slot's records, installed file hooks that record what they were asked, a scripted
// prompt, and a way to capture everything a file carries so that two charts can be compared.
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ChartTestSupport.h"
#include "document/ChartFiles.h"
#include "document/ChartHeader.h"
#include "platform/FileIO.h"
#include "platform/FixedText.h"
#include "support/RestoreOnExit.h"
#include "support/TempDir.h"

namespace gmh::test {

// Implements both hook interfaces, so one object serves both scopes of the fixture. Calls are kept
// in order, duplicates included, and nothing here clears them between saves.
class RecordingFileHooks : public ChartFileHooks, public FontLibraryHooks {
public:
    std::vector<std::string> recent;
    int enlarged = 0;
    std::vector<std::string> fontLibraries;

    void updateRecentFiles(const std::string& path) override { recent.push_back(path); }
    void blackboardEnlarged(ChartView&) override { ++enlarged; }
    void fontLibrarySaved(const std::string& name) override { fontLibraries.push_back(name); }
};

// Compares raw memory, padding included, so equal fields alone do not guarantee a match.
inline bool sameBytes(const auto& a, const auto& b)
{
    static_assert(sizeof a == sizeof b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Everything of a chart that a chart file carries.
struct ChartState {
    std::map<std::pair<int32_t, int32_t>, SymbolCell> cells;
    // Three images per entry, the symbols before the line styles; an added, lost or reordered
    // entry therefore makes two states differ.
    std::vector<std::vector<uint8_t>> key; // memory images of entries and their colors
    std::vector<LineRecord> lines;
    std::vector<SpecialRecord> specials;
    std::vector<PatternRecord> patterns;

    friend bool operator==(const ChartState&, const ChartState&) = default;
};

template <class T>
std::vector<uint8_t> imageOf(const T& record)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    return {p, p + sizeof record};
}

inline ColorKeyColor color(const std::string& number, int r, int g, int b, int strands = 2)
{
    ColorKeyColor c;
    StringToFixedBytes(c.company, "DMC");
    StringToFixedBytes(c.number, number);
    StringToFixedBytes(c.longName, "Long " + number);
    StringToFixedBytes(c.shortName, "S" + number);
    c.red = r, c.green = g, c.blue = b;
    // Red sits in the low byte: 200, 10, 10 gives 200 + 2560 + 655360 = 658120.
    c.rgb = r + 256 * g + 65536 * b;
    StringToFixedBytes(c.equivalent, number);
    c.family = 3, c.item = 4, c.strands = strands;
    return c;
}

class ChartFileTest : public ChartTest {
protected:
    RestoreOnExit<ChartView> defaultView{DefaultView};
    RestoreOnExit<CGMGraph*> activeGraph{ActiveGraph};
    TempDir dir;
    // Must stay declared before the two scopes that take it: members are destroyed in reverse
    // order, so the recorder outlives both scopes.
    RecordingFileHooks fileHooks;
    ChartFileHooksScope fileHooksScope{fileHooks};
    FontLibraryHooksScope fontLibraryHooksScope{fileHooks};

    void SetUp() override
    {
        open(200, 200);
        ActiveGraph = graph.get();
        view().iAspectHeight = view().iAspectWidth = 1;
        view().fAspect = 1.0f;
        InitHeaderDefaults(header(), "Arial");
    }

    ChartHeader& header() { return ChartHeaders[kSlot]; }

    // A fresh, empty chart window in the same slot, as opening a file in a new window finds it.
    void reopen(int32_t width = 200, int32_t height = 200)
    {
        // The slot is released while the old chart still exists, and both steps come before open()
        // uses the same slot again. InitHeaderDefaults is not called here, unlike in SetUp.
        pbUnRegisterInstance(kSlot);
        graph.reset();
        open(width, height);
        // The chart that ActiveGraph pointed to went with the reset, so the global has to follow
        // the new one.
        ActiveGraph = graph.get();
        view().iAspectHeight = view().iAspectWidth = 1;
        view().fAspect = 1.0f;
    }

    ChartState state() const
    {
        ChartState s;
        const ChartView& v = ChartViews[kSlot];
        for (int32_t c = 0; c < v.iBlackboardWidth; ++c)
            for (int32_t r = 0; r < v.iBlackboardHeight; ++r) {
                const SymbolCell cell = cellAt(c, r);
                if (!cell.isEmpty())
                    s.cells[{c, r}] = cell;
            }
        const CColorKey& key = graph->ColorKey();
        // NoOfSymbols is the highest index, not a count: three symbols give 2 and an empty key
        // gives -1, hence the <=. The loops over lines and patterns work alike.
        for (int32_t i = 0; i <= key.NoOfSymbols(); ++i) {
            s.key.push_back(imageOf(key.GetKeySymbol(i)));
            s.key.push_back(imageOf(key.GetSymbolFloss(i)));
            s.key.push_back(imageOf(key.GetSymbolFloss2(i)));
        }
        for (int32_t i = 0; i <= key.NoOfLines(); ++i) {
            s.key.push_back(imageOf(key.GetKeyLine(i)));
            s.key.push_back(imageOf(key.GetLineFloss(i)));
            s.key.push_back(imageOf(key.GetLineFloss2(i)));
        }
        s.lines = lines();
        s.specials = specials();
        for (int32_t i = 0; i <= graph->iCountPatterns(); ++i)
            s.patterns.push_back(graph->GetPattern(i));
        return s;
    }

    // The used box as RecalcGraphSize would leave it.
    void setUsed(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        // Both ends of the box are inclusive, and -1 in all four marks a chart with nothing in it.
        view().iUsedLeft = left, view().iUsedTop = top, view().iUsedRight = right, view().iUsedBottom = bottom;
    }

    void addSymbol(int glyph, const ColorKeyColor& c1, const ColorKeyColor& c2 = ColorKeyColor::empty())
    {
        KeySymbol s;
        s.glyph = glyph;
        // The entry has to be added first, since its colors are stored under the index that comes
        // back.
        const int32_t i = graph->ColorKey().AddSymbolKey(s);
        graph->ColorKey().SetSymbolFloss(i, c1);
        graph->ColorKey().SetSymbolFloss2(i, c2);
    }
    void addLineStyle(int code, const ColorKeyColor& c1, const ColorKeyColor& c2 = ColorKeyColor::empty())
    {
        KeyLine l;
        l.style = code;
        l.factor1 = 1.0f;
        l.factor2 = code == 0 ? 0.9f : 1.0f;
        const int32_t i = graph->ColorKey().AddLineKey(l);
        graph->ColorKey().SetLineFloss(i, c1);
        graph->ColorKey().SetLineFloss2(i, c2);
    }
    void addPattern(const std::string& name, int32_t l, int32_t t, int32_t r, int32_t b)
    {
        PatternRecord p;
        StringToFixedBytes(p.name, name);
        p.left = l, p.top = t, p.right = r, p.bottom = b;
        graph->AddPattern(false, p);
    }

    bool save(bool selectionOnly = false, bool keyOnly = false)
    {
        // The file is named after the chart, so setChartName must come first; "palette" names the
        // file only when keyOnly is set.
        return SaveChart(kSlot, dir.path(), selectionOnly, keyOnly, "palette");
    }
    bool read(const std::string& file, bool keyOnly = false, bool library = false)
    {
        // Passes on only whether the chart was read; the reason for a refusal is found in the
        // prompt's texts.
        return ReadChart(kSlot, view(), dir.path(), file, keyOnly, library).read;
    }
    std::vector<uint8_t> fileBytes(const std::string& name) const { return ReadWholeFile(dir / name); }
    void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

} // namespace gmh::test
