#pragma once
// Shared set-up of the printing tests: print documents whose pages are recording canvases, and
// a chart in engine slot 4 as the active chart with the print settings of the worked examples
// (Letter at 600 pixels per inch, half-inch margins, 10 squares per inch).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/PrintSettings.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "platform/RecordingCanvas.h"
#include "platform/RuntimeError.h"
#include "platform/qt/PrintOutput.h"
#include "printing/ChartPrintJob.h"
#include "printing/PageSink.h"
#include "printing/PrintDocument.h"
#include "support/PrinterStandIn.h"
#include "support/TempDir.h"

namespace gmh::test {

// Pages recorded as canvas calls; the recording outlives the document.
class RecordingPages : public printing::PageSink {
public:
    explicit RecordingPages(std::vector<std::unique_ptr<RecordingCanvas>>& pages, std::vector<const QPicture*>& replays,
                            bool failAtEnd)
        : pages_(pages), replays_(replays), failAtEnd_(failAtEnd)
    {
        pages_.clear();
    }
    Canvas& beginPage() override
    {
        pages_.push_back(std::make_unique<RecordingCanvas>(CanvasSize{5100, 6600}, 600));
        return *pages_.back();
    }
    void replay(const QPicture& page) override { replays_.push_back(&page); }
    void endDocument() override
    {
        if (failAtEnd_)
            throw RuntimeError(errnum::kPrinterError, "printer error");
    }

private:
    std::vector<std::unique_ptr<RecordingCanvas>>& pages_;
    std::vector<const QPicture*>& replays_;
    bool failAtEnd_;
};

class RecordingOutputs : public printing::PageOutputs {
public:
    std::vector<std::unique_ptr<RecordingCanvas>> preview;
    std::vector<std::unique_ptr<RecordingCanvas>> printed;
    std::vector<const QPicture*> replayed; // the preview pages printed, in order
    int printedDocuments = 0;
    bool cancelPrinting = false;
    bool failPrinting = false;

    std::unique_ptr<printing::PageSink> previewPages(const qt::PaperSetup&) override
    {
        return std::make_unique<RecordingPages>(preview, replayed, false);
    }
    std::unique_ptr<printing::PageSink> printedPages(const qt::PaperSetup&, bool, const qt::PrintedDocument&) override
    {
        if (cancelPrinting)
            return nullptr;
        ++printedDocuments;
        return std::make_unique<RecordingPages>(printed, replayed, failPrinting);
    }
};

// The default printer stood in for, over the test's own: pages printed for real, drawn in a
// temporary folder of the test's own before the printer takes them.
struct StandInPrinterInUse {
    printing::PageOutputs real;
    printing::PageOutputsScope realScope{real};
    StandInPrinter printer;
    qt::PrintSystemScope printerStandInScope{printer};
    TempDir temporary;
    ScopedEnv tmpdir{"TMPDIR", temporary.path().string()};
};

// Letter at 600 pixels per inch, printable to its edges.
inline qt::PaperSetup LetterAt600() { return {QPageSize(QPageSize::Letter), 600, QPageLayout::Portrait, {}}; }

inline SymbolCell Cell(uint8_t shape, uint8_t p1, uint8_t p2 = 0, uint8_t p3 = 0, uint8_t p4 = 0)
{
    return SymbolCell{shape, {p1, p2, p3, p4}};
}

inline ColorKeyColor Floss(int r, int g, int b)
{
    ColorKeyColor c;
    StringToFixedBytes(c.company, "DMC");
    StringToFixedBytes(c.number, "666");
    StringToFixedBytes(c.longName, "Test colour");
    StringToFixedBytes(c.shortName, "Test");
    c.red = r;
    c.green = g;
    c.blue = b;
    c.rgb = MakeRgb(r, g, b);
    return c;
}

// A registered chart as the active chart, its slot's records set for printing.
class PrintChartTest : public ::testing::Test {
public:
    static constexpr int32_t kSlot = 4;

    ScriptedPrompt prompt;
    PromptScope promptScope{prompt};
    RecordingOutputs outputs;
    printing::PageOutputsScope outputsScope{outputs};
    NoPrinter noPrinter;
    qt::PrintSystemScope printerScope{noPrinter};
    std::unique_ptr<CGMGraph> graph;
    printing::PrintDocument document{LetterAt600()};
    printing::PrintJobState state;
    printing::ChartPrintOptions options;

    ChartView& view() { return ChartViews[kSlot]; }
    ChartHeader& header() { return ChartHeaders[kSlot]; }
    PrintSettingsRecord& settings() { return PrintSettings[kSlot]; }

    void SetUp() override { open(200, 200); }
    void TearDown() override
    {
        ActiveGraph = nullptr;
        pbUnRegisterInstance(kSlot);
        graph.reset();
        printing::iPrintDirect = 0;
    }

    void open(int32_t width, int32_t height)
    {
        ChartView v;
        v.fAspect = 1.0f;
        v.iBlackboardWidth = width;
        v.iBlackboardHeight = height;
        v.iCellSize = v.iCellWidth = v.iCellHeight = 10;
        v.iCountEveryCols = v.iCountEveryRows = 10;
        v.iUsedLeft = -1;
        v.iUsedTop = v.iUsedRight = v.iUsedBottom = -1;
        view() = v;
        header() = ChartHeader{};
        PrintSettingsRecord s;
        s.GridCount = 10.0f;
        for (float& m : s.Margins)
            m = 0.5f;
        s.GridWidth = 100;
        s.LineWidth = 100;
        s.FontSize = 10.0f;
        StringToFixedBytes(s.FontName, "Arial");
        settings() = s;
        graph = std::make_unique<CGMGraph>();
        graph->InitVariables(kSlot, -1);
        int32_t slot = kSlot;
        pbRegister(slot, graph->MaxLines(), view());
        ASSERT_EQ(slot, kSlot);
        ActiveGraph = graph.get();
    }

    // The used area (edges included) as the chart window keeps it in the view and the header.
    void setUsed(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        view().iUsedLeft = left;
        view().iUsedTop = top;
        view().iUsedRight = right;
        view().iUsedBottom = bottom;
        header().iSavedWidth = right - left + 1;
        header().iSavedHeight = bottom - top + 1;
    }

    // Symbol entries with glyphs 10, 11, ... in the given colours.
    void addSymbols(std::initializer_list<ColorKeyColor> colours)
    {
        int glyph = 10;
        for (const ColorKeyColor& c : colours) {
            KeySymbol s;
            s.glyph = glyph++;
            const int32_t e = graph->ColorKey().AddSymbolKey(s);
            graph->ColorKey().SetSymbolFloss(e, c);
        }
    }
    void setCell(int32_t column, int32_t row, const SymbolCell& c) { pbSetSymbolArray(kSlot, column, row, c); }

    bool preview()
    {
        printing::iPrintDirect = 0;
        return printing::InitializeAndPrint(document, state, options);
    }
    bool printDirect()
    {
        printing::iPrintDirect = -1;
        return printing::InitializeAndPrint(document, state, options);
    }
    RecordingCanvas& page(size_t i) { return *outputs.preview.at(i); }

    // A job on the current chart without running the page loop: page arithmetic, fonts and
    // the parts of a square; the grid corner at the paper's corner until a page sets it.
    std::unique_ptr<printing::ChartPrintJob> preparedJob()
    {
        auto job = std::make_unique<printing::ChartPrintJob>(document, state, *graph, options);
        EXPECT_TRUE(job->Prepare());
        return job;
    }
};

} // namespace gmh::test
