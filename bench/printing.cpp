// A whole chart printed straight to PDF: 1000 x 1000 squares, every cell stitched in every
// shape with all 108 symbols, 1999 backstitch lines and 500 French knots, on Letter paper with
// half-inch margins at 10 squares per inch, full grid, symbol style "Symbol". One iteration a
// run; reports the pages and the size of the file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/PrintSettings.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "platform/FileDialogs.h"
#include "platform/FixedText.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/PrintOutput.h"
#include "printing/ChartPrintJob.h"

namespace {

using namespace gmh;

constexpr int32_t kSlot = 0;
constexpr int32_t kSide = 1000;
constexpr int kLines = 1999;
constexpr int kKnots = 500;

class NoPrinter : public qt::PrinterLookup {
public:
    std::optional<QPrinterInfo> defaultPrinter() const override { return std::nullopt; }
};

std::unique_ptr<CGMGraph> MakeChart()
{
    ChartView& v = ChartViews[kSlot];
    v = ChartView{};
    v.fAspect = 1.0f;
    v.iBlackboardWidth = v.iBlackboardHeight = kSide;
    v.iCountEveryCols = v.iCountEveryRows = 10;
    v.iUsedLeft = v.iUsedTop = 0;
    v.iUsedRight = v.iUsedBottom = kSide - 1;
    ChartHeaders[kSlot].iSavedWidth = ChartHeaders[kSlot].iSavedHeight = kSide;
    auto graph = std::make_unique<CGMGraph>();
    graph->InitVariables(kSlot, -1);
    int32_t slot = kSlot;
    pbRegister(slot, graph->MaxLines(), v);
    graph->setMaxSpecials(kKnots);
    std::mt19937 rng(11);
    CColorKey& key = graph->ColorKey();
    for (int i = 0; i < 108; ++i) {
        KeySymbol s;
        s.glyph = (i * 37) % 175;
        const int32_t e = key.AddSymbolKey(s);
        ColorKeyColor c;
        c.red = static_cast<int32_t>(rng() % 256);
        c.green = static_cast<int32_t>(rng() % 256);
        c.blue = static_cast<int32_t>(rng() % 256);
        c.rgb = MakeRgb(c.red, c.green, c.blue);
        StringToFixedBytes(c.longName, "Colour");
        key.SetSymbolFloss(e, c);
    }
    const int32_t codes[] = {0, 3, 7, 12, 16};
    for (int32_t code : codes) {
        KeyLine l;
        l.style = code;
        key.AddLineKey(l);
    }
    for (int32_t r = 0; r < kSide; ++r)
        for (int32_t c = 0; c < kSide; ++c) {
            SymbolCell cell;
            cell.shape = static_cast<uint8_t>(1 + (r * kSide + c) % 7);
            for (int p = 0; p < SymbolCell::partsOfShape(cell.shape); ++p)
                cell.part[static_cast<size_t>(p)] = static_cast<uint8_t>(1 + rng() % 108);
            pbSetSymbolArray(kSlot, c, r, cell);
        }
    for (int i = 0; i < kLines; ++i) {
        LineRecord l;
        l.start = {static_cast<int32_t>(rng() % kSide), static_cast<int32_t>(rng() % kSide), static_cast<uint8_t>(1 + rng() % 12)};
        l.end = {l.start.column + static_cast<int32_t>(rng() % 7) - 3, l.start.row + static_cast<int32_t>(rng() % 7) - 3,
                 static_cast<uint8_t>(1 + rng() % 12)};
        l.keyLine = static_cast<int32_t>(rng() % 5);
        graph->AddLine(false, l);
    }
    for (int i = 0; i < kKnots; ++i) {
        SpecialRecord s;
        s.position = {static_cast<int32_t>(rng() % kSide), static_cast<int32_t>(rng() % kSide), static_cast<uint8_t>(rng() % 3)};
        s.symbol = static_cast<uint8_t>(1 + rng() % 108);
        graph->AddSpecial(false, s);
    }
    PrintSettingsRecord& s = PrintSettings[kSlot];
    s = PrintSettingsRecord{};
    s.GridCount = 10.0f;
    for (float& m : s.Margins)
        m = 0.5f;
    s.GridWidth = 100;
    s.LineWidth = 100;
    s.FontSize = 10.0f;
    StringToFixedBytes(s.FontName, "Arial");
    if (const char* v = std::getenv("GMH_BENCH_STYLE"))
        s.SymbolStyle = std::atoi(v);
    return graph;
}

void BM_PrintChartToPdf(benchmark::State& state)
{
    auto graph = MakeChart();
    ActiveGraph = graph.get();
    NoPrinter noPrinter;
    qt::PrinterLookupScope printerScope(noPrinter);
    ScriptedFileDialogs dialogs;
    FileDialogsScope dialogsScope(dialogs);
    const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "gmh-bench-print.pdf";
    printing::PrintDocument document({QPageSize(QPageSize::Letter), 600, QPageLayout::Portrait, {}});
    printing::PrintJobState job;
    for (auto _ : state) {
        dialogs.answerSave(pdf);
        printing::iPrintDirect = -1;
        if (!printing::InitializeAndPrint(document, job, {}))
            state.SkipWithError("the job failed");
    }
    state.counters["pages"] = job.iPageCount;
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(pdf)) / 1e6;
    std::filesystem::remove(pdf);
    ActiveGraph = nullptr;
    pbUnRegisterInstance(kSlot);
}
BENCHMARK(BM_PrintChartToPdf)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The chart object keeps its recovery marker in the user's data folder: a scratch one here.
    char scratch[] = "/tmp/gmh-bench-XXXXXX";
    if (mkdtemp(scratch)) {
        setenv("XDG_DATA_HOME", scratch, 1);
        setenv("XDG_CONFIG_HOME", scratch, 1);
    }
    QApplication app(argc, argv);
    gmh::qt::RegisterSymbolFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
