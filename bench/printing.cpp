// A whole chart printed straight to PDF: 1000 x 1000 squares, every cell stitched in every
// shape with all 108 symbols, 1999 backstitch lines and 500 French knots, on Letter paper with
// half-inch margins at 10 squares per inch, full grid, symbol style "Symbol".
//
// Against a floor: a bare QPdfWriter that puts the same glyphs in the same fonts, the same line
// segments and shapes on the same pages, gathered per page by font, color and pen into as few
// calls as the painter takes, with nothing of the chart behind them. What our print costs over
// that is the chart's own work and the output it could spare. Each iteration prints once each
// way, ours first; the times are the thread's processor time, as other programs share the
// machine. Counters: ours and floor, min and median seconds, the ratio of the medians, the pages
// and the size of our file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGlyphRun>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <tuple>
#include <vector>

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
#include "platform/qt/QtCanvas.h"
#include "platform/qt/TextConvert.h"
#include "printing/ChartPrintJob.h"
#include "printing/PageSink.h"
#include "support/Floor.h"

namespace {

using namespace gmh;

// The chart lives in the global tables of this one slot as well as in the returned object, so
// MakeChart, the print job and the final pbUnRegisterInstance must all use the same number.
constexpr int32_t kSlot = 0;
constexpr int32_t kSide = 1000;
constexpr int kLines = 1999;
constexpr int kKnots = 500;

// Reports no default printer, so the job's result does not hang on what is installed on the
// machine.
class NoPrinter : public qt::PrintSystem {
public:
    std::optional<qt::PrinterReading> readDefaultPrinter() const override { return std::nullopt; }
};

// Fills the globals of kSlot and the returned graph with the same chart on every run: the seed is
// fixed, and mt19937 with plain remainders gives the same numbers on every platform. Adding,
// dropping or moving a single draw changes everything drawn after it, and so the figures to
// compare with.
std::unique_ptr<CGMGraph> MakeChart()
{
    ChartView& v = ChartViews[kSlot];
    v = ChartView{};
    v.fAspect = 1.0f;
    v.iBlackboardWidth = v.iBlackboardHeight = kSide;
    v.iCountEveryCols = v.iCountEveryRows = 10;
    v.iUsedLeft = v.iUsedTop = 0;
    // The used area includes its last column and row, hence 999 and not 1000.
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
        // 37 and 175 share no factor, so the 108 glyph numbers all differ; i = 5, for example,
        // gives 185 % 175 = 10.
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
    // Five line styles, added in this order; the lines below pick among them by index, 0 to 4.
    const int32_t codes[] = {0, 3, 7, 12, 16};
    for (int32_t code : codes) {
        KeyLine l;
        l.style = code;
        key.AddLineKey(l);
    }
    for (int32_t r = 0; r < kSide; ++r)
        for (int32_t c = 0; c < kSide; ++c) {
            SymbolCell cell;
            // Shapes 1 to 7 in turn, counted through row ends: as 1000 % 7 is 6, row 1 starts with
            // shape 7 and each row's pattern is shifted by one column from the row above.
            cell.shape = static_cast<uint8_t>(1 + (r * kSide + c) % 7);
            // One draw for each part the shape has, giving symbols 1 to 108; 0 is never drawn.
            for (int p = 0; p < SymbolCell::partsOfShape(cell.shape); ++p)
                cell.part[static_cast<size_t>(p)] = static_cast<uint8_t>(1 + rng() % 108);
            // The column goes before the row here.
            pbSetSymbolArray(kSlot, c, r, cell);
        }
    for (int i = 0; i < kLines; ++i) {
        LineRecord l;
        l.start = {static_cast<int32_t>(rng() % kSide), static_cast<int32_t>(rng() % kSide), static_cast<uint8_t>(1 + rng() % 12)};
        // Each end lies at most 3 squares from the start either way. The draw is cast to a signed
        // number before 3 is taken off, as an unsigned one would wrap below zero.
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
    // At 10 squares per inch, the 7.5 x 10 inches inside the margins of a portrait page hold at
    // most 75 x 100 squares, so the chart needs at least 14 x 10 pages.
    s.GridCount = 10.0f;
    for (float& m : s.Margins)
        m = 0.5f;
    s.GridWidth = 100;
    s.LineWidth = 100;
    s.FontSize = 10.0f;
    StringToFixedBytes(s.FontName, "Arial");
    // The environment may choose another symbol style for a run; atoi turns text that is no number
    // into 0.
    if (const char* v = std::getenv("GMH_BENCH_STYLE"))
        s.SymbolStyle = std::atoi(v);
    return graph;
}


// What one page of our print puts on paper, kept per kind for the floor to draw in bulk.
struct FloorPage {
    // Single characters of one font and color: chars[i] stands at tops[i], so the two lists must
    // grow together.
    struct Glyphs {
        size_t font; // into FloorDocument::fonts
        Rgb color;
        std::vector<unsigned char> chars;
        QList<QPointF> tops; // of the character cells
    };
    // Serves as the key of the map of lines; the order by color, then width, then style has no
    // meaning beyond keeping equal pens together.
    struct Pen {
        Rgb color;
        int width;
        PenStyle style;
        auto key() const { return std::tie(color, width, style); }
        bool operator<(const Pen& o) const { return key() < o.key(); }
    };
    struct Shape {
        Pen pen;
        // Empty means the shape is not filled.
        std::optional<Rgb> brush;
        bool ellipse;
        QPolygon points; // the ellipse's box as two corners
    };
    struct Text {
        size_t font;
        Rgb color;
        QPoint top;
        QString text;
    };
    std::vector<Glyphs> glyphs;
    // Grouping by pen loses the order in which lines of different pens were drawn.
    std::map<Pen, QList<QLine>> lines;
    std::vector<std::pair<QRect, Rgb>> fills;
    std::vector<Shape> shapes;
    std::vector<Text> texts;
};

struct FloorDocument {
    // Shared by all pages and only ever appended to, so an index stored in a page stays good.
    std::vector<FontSpec> fonts;
    std::vector<FloorPage> pages;
};

// A canvas that keeps what is drawn on it as FloorPage items and the state they need.
class FloorCanvas : public Canvas {
public:
    FloorCanvas(FloorDocument& doc, FloorPage& page) : doc_(doc), page_(page) {}

    // Letter at 600 dots per inch: 8.5 x 600 by 11 x 600. PrintFloor sets the same resolution and
    // no margins, so captured coordinates are used there unscaled.
    CanvasSize pixelSize() const override { return {5100, 6600}; }
    int dpiY() const override { return 600; }
    // Only the low 24 bits of a color are kept, here and in the other setters, so that colors
    // differing only above them fall into one group.
    void setPen(Rgb color, int width, PenStyle style) override { s_.pen = {color & 0xFFFFFF, width, style}; }
    void setBrush(Rgb color) override { s_.brush = color & 0xFFFFFF; }
    void setNullBrush() override { s_.brush.reset(); }
    void setRasterMode(RasterMode) override {}
    RasterMode rasterMode() const override { return RasterMode::CopyPen; }
    void setBackgroundMode(BackgroundMode mode) override { s_.background = mode; }
    BackgroundMode backgroundMode() const override { return s_.background; }
    void setBackgroundColor(Rgb) override {}
    void setTextColor(Rgb color) override { s_.text = color & 0xFFFFFF; }
    void setFont(const FontSpec& font) override { s_.font = font; }
    const FontSpec& font() const override { return s_.font; }

    void drawLine(int x1, int y1, int x2, int y2) override
    {
        // A line with a null pen leaves no mark, so it is not kept.
        if (s_.pen.style != PenStyle::Null)
            page_.lines[s_.pen].append(QLine(x1, y1, x2, y2));
    }
    void drawPolygon(std::span<const CanvasPoint> points) override { shape(points, false); }
    void drawEllipse(int left, int top, int right, int bottom) override
    {
        const CanvasPoint box[] = {{left, top}, {right, bottom}};
        shape(box, true);
    }
    void drawRectangle(int left, int top, int right, int bottom) override
    {
        const CanvasPoint corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        shape(corners, false);
    }
    void fillRect(int x1, int y1, int x2, int y2, Rgb color) override
    {
        page_.fills.emplace_back(QRect(x1, y1, x2 - x1, y2 - y1), color & 0xFFFFFF);
    }
    // The far corner belongs to the box but not to fillRect's area: a box from 2 to 4 becomes a
    // fill from 2 to 5, three pixels wide.
    void fillBox(int x1, int y1, int x2, int y2, Rgb color) override { fillRect(x1, y1, x2 + 1, y2 + 1, color); }
    void fillPolygon(std::span<const CanvasPoint> points, Rgb color) override
    {
        // The fill borrows the current state, without outline and with its own brush, and puts it
        // back, so the caller's pen and brush survive.
        const State kept = s_;
        s_.pen.style = PenStyle::Null;
        s_.brush = color & 0xFFFFFF;
        shape(points, false);
        s_ = kept;
    }
    void setPixel(int x, int y, Rgb color) override { fillRect(x, y, x + 1, y + 1, color); }
    void drawPixels(int, int, int, int, std::span<const Rgb>) override {}
    void drawText(int x, int y, std::string_view text) override
    {
        const size_t font = fontIndex();
        // Only single characters are gathered into glyph groups; longer or empty text is kept
        // whole for the painter to lay out.
        if (text.size() != 1) {
            page_.texts.push_back({font, s_.text, QPoint(x, y), qt::FromAnsi(text)});
            return;
        }
        // The last group is the current one and is tried first, which spares the search while font
        // and color stay the same. Otherwise the matching group is moved to the end: with A, B, C
        // and a match on A, the order becomes B, C, A. A page thus holds at most one group for
        // each font and color.
        if (page_.glyphs.empty() || page_.glyphs.back().font != font || page_.glyphs.back().color != s_.text) {
            auto same = std::find_if(page_.glyphs.begin(), page_.glyphs.end(),
                                     [&](const FloorPage::Glyphs& g) { return g.font == font && g.color == s_.text; });
            if (same != page_.glyphs.end())
                std::rotate(same, same + 1, page_.glyphs.end());
            else
                page_.glyphs.push_back({font, s_.text, {}, {}});
        }
        page_.glyphs.back().chars.push_back(static_cast<unsigned char>(text[0]));
        page_.glyphs.back().tops.append(QPointF(x, y));
    }
    CanvasSize measureText(std::string_view text) const override
    {
        // A fixed size that ignores the font: three characters measure 180 x 120 dots.
        return {static_cast<int32_t>(text.size()) * 60, 120};
    }
    int drawWrappedText(int left, int top, int, std::string_view text) override
    {
        // Nothing is wrapped: the whole text goes down as one line, and the height returned is
        // that of one line.
        drawText(left, top, text);
        return 120;
    }
    void setClipRect(int, int, int, int) override {}
    void setClipPolygon(std::span<const CanvasPoint>) override {}
    void excludeClipRect(int, int, int, int) override {}
    void clearClip() override {}
    void save() override { saved_.push_back(s_); }
    void restore() override
    {
        // A restore without a matching save changes nothing.
        if (!saved_.empty()) {
            s_ = saved_.back();
            saved_.pop_back();
        }
    }

private:
    struct State {
        FloorPage::Pen pen{kBlack, 1, PenStyle::Solid};
        std::optional<Rgb> brush = kWhite;
        BackgroundMode background = BackgroundMode::Transparent;
        Rgb text = kBlack;
        FontSpec font;
    };
    // Finds the current font in the document's list or appends it. insert returns a valid position
    // even when the list moves in memory, so the subtraction below holds.
    size_t fontIndex()
    {
        auto it = std::find(doc_.fonts.begin(), doc_.fonts.end(), s_.font);
        if (it == doc_.fonts.end())
            it = doc_.fonts.insert(doc_.fonts.end(), s_.font);
        return static_cast<size_t>(it - doc_.fonts.begin());
    }
    void shape(std::span<const CanvasPoint> points, bool ellipse)
    {
        QPolygon poly;
        for (const CanvasPoint& p : points)
            poly.append(QPoint(p.x, p.y));
        page_.shapes.push_back({s_.pen, s_.brush, ellipse, poly});
    }

    FloorDocument& doc_;
    FloorPage& page_;
    State s_;
    std::vector<State> saved_;
};

// Gives the print job a capturing canvas for each page; what it captures stays in the
// FloorDocument after the sink is gone.
class FloorPages : public printing::PageSink {
public:
    explicit FloorPages(FloorDocument& doc) : doc_(doc) {}
    Canvas& beginPage() override
    {
        doc_.pages.emplace_back();
        // Adding a page may move the earlier ones in memory and leave the old canvas with a
        // dangling reference. It is replaced at once, so a canvas must not be used after the next
        // beginPage.
        canvas_ = std::make_unique<FloorCanvas>(doc_, doc_.pages.back());
        return *canvas_;
    }
    void replay(const QPicture&) override {}
    void endDocument() override { canvas_.reset(); }

private:
    FloorDocument& doc_;
    std::unique_ptr<FloorCanvas> canvas_;
};

// Takes the place of the real outputs during the capture. Each sink appends to the same document,
// so a second captured job would add its pages after the first's.
class FloorOutputs : public printing::PageOutputs {
public:
    explicit FloorOutputs(FloorDocument& doc) : doc_(doc) {}
    std::unique_ptr<printing::PageSink> printedPages(const qt::PaperSetup&, bool, const qt::PrintedDocument&) override
    {
        return std::make_unique<FloorPages>(doc_);
    }

private:
    FloorDocument& doc_;
};

QPen FloorPen(const FloorPage::Pen& p)
{
    if (p.style == PenStyle::Null)
        return Qt::NoPen;
    // Qt treats width 0 as a cosmetic pen that ignores scaling, so the width is raised to at least
    // 1.
    QPen pen(qt::ToQColor(p.color), std::max(p.width, 1));
    pen.setCapStyle(p.width <= 1 ? Qt::SquareCap : Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    // Every style other than Null and Dot is drawn solid.
    pen.setStyle(p.style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
    return pen;
}

// Where a character of a font is drawn from: its glyph in the font, or, for a character the
// font lacks, in the font the toolkit falls back to; placed at an offset from the pen position.
struct GlyphSource {
    size_t raw = 0; // into the list of raw fonts
    quint32 glyph = 0;
    QPointF offset;
};

// Lays the character out as a text of its own, so that Qt chooses the fallback font, then reads
// the glyph from the first run that has any. The raw font is looked up in, or added to, a list
// shared by all fonts, so two fonts with the same fallback get the same index.
GlyphSource FindGlyph(const QFont& font, unsigned char c, std::vector<QRawFont>& raw)
{
    QString text = qt::FromAnsi(std::string_view(reinterpret_cast<const char*>(&c), 1));
    // Text layout normally leaves a soft hyphen invisible; the plain hyphen U+2010 gives it a
    // glyph to draw.
    text.replace(QChar(0x00AD), QChar(0x2010));
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    GlyphSource found;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        if (run.glyphIndexes().isEmpty())
            continue;
        auto it = std::find(raw.begin(), raw.end(), run.rawFont());
        if (it == raw.end())
            it = raw.insert(raw.end(), run.rawFont());
        found.raw = static_cast<size_t>(it - raw.begin());
        found.glyph = run.glyphIndexes().first();
        // Layout positions are baselines measured from the top of the line. Taking off the ascent
        // leaves the shift from the baseline: with an ascent of 90, a glyph at (0, 90) gets the
        // offset (0, 0).
        found.offset = run.positions().first() - QPointF(0, line.ascent());
        break;
    }
    return found;
}

// The floor: the captured pages through a bare QPdfWriter, each kind of item in bulk.
void PrintFloor(const FloorDocument& doc, const std::filesystem::path& pdf)
{
    QPdfWriter writer(QString::fromStdString(pdf.string()));
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    std::vector<QFont> fonts;
    std::vector<qreal> ascents;
    for (const FontSpec& spec : doc.fonts) {
        fonts.push_back(qt::MakeQFont(spec));
        // Measured for the writer, so the ascents are in its 600 dpi units like the captured
        // positions.
        ascents.push_back(QFontMetricsF(fonts.back(), &writer).ascent());
    }
    std::vector<QRawFont> raw;
    // By font and character byte, filled on first use: FindGlyph runs once per pair in each print.
    // The table is local, so every timed floor pays for these lookups.
    std::vector<std::array<std::optional<GlyphSource>, 256>> sources(doc.fonts.size());
    struct Run {
        size_t raw;
        Rgb color;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    bool first = true;
    for (const FloorPage& page : doc.pages) {
        // The writer starts with its first page open, so a new one is asked for only from the
        // second page on.
        if (!first)
            writer.newPage();
        first = false;
        for (const auto& [rect, color] : page.fills)
            painter.fillRect(rect, qt::ToQColor(color));
        std::vector<Run> runs;
        for (const FloorPage::Glyphs& g : page.glyphs)
            for (size_t i = 0; i < g.chars.size(); ++i) {
                std::optional<GlyphSource>& source = sources[g.font][g.chars[i]];
                if (!source)
                    source = FindGlyph(fonts[g.font], g.chars[i], raw);
                // Grouped by the raw font actually used, so glyph groups of different fonts can
                // merge into one draw call.
                auto run = std::find_if(runs.begin(), runs.end(),
                                        [&](const Run& r) { return r.raw == source->raw && r.color == g.color; });
                if (run == runs.end())
                    run = runs.insert(runs.end(), Run{source->raw, g.color, {}, {}});
                run->glyphs.append(source->glyph);
                // From the top of the character cell to the baseline: a top at (100, 200), an
                // ascent of 90 and no offset give (100, 290).
                run->positions.append(g.tops[static_cast<qsizetype>(i)] + QPointF(0, ascents[g.font]) + source->offset);
            }
        for (const Run& r : runs) {
            QGlyphRun glyphs;
            glyphs.setRawFont(raw[r.raw]);
            glyphs.setGlyphIndexes(r.glyphs);
            glyphs.setPositions(r.positions);
            painter.setPen(qt::ToQColor(r.color));
            painter.drawGlyphRun(QPointF(0, 0), glyphs);
        }
        for (const auto& [pen, lines] : page.lines) {
            painter.setPen(FloorPen(pen));
            painter.drawLines(lines);
        }
        for (const FloorPage::Shape& s : page.shapes) {
            painter.setPen(FloorPen(s.pen));
            // The painter keeps its brush from shape to shape, so an unfilled one must set an
            // empty brush.
            painter.setBrush(s.brush ? QBrush(qt::ToQColor(*s.brush)) : QBrush());
            if (s.ellipse)
                painter.drawEllipse(QRect(s.points[0], s.points[1]));
            else
                painter.drawPolygon(s.points, Qt::OddEvenFill);
        }
        for (const FloorPage::Text& t : page.texts) {
            painter.setFont(fonts[t.font]);
            painter.setPen(qt::ToQColor(t.color));
            // drawText takes the baseline, while the captured point is the top of the text.
            painter.drawText(QPointF(t.top) + QPointF(0, ascents[t.font]), t.text);
        }
    }
    // Finishing the document here keeps the writing of the PDF within the timed call.
    painter.end();
}

// Sorts its own copy, so the caller's order is kept. An even count gives the mean of the middle
// two: 1, 2, 3, 4 gives 2.5. Needs at least one value.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The run's own scratch folder (made in main): two runs at once never write the same PDF.
std::filesystem::path Scratch;

// Runs the job once into the capture, untimed, then times the real job and the replay of the
// captured pages in each iteration.
void BM_PrintChartToPdf(benchmark::State& state)
{
    auto graph = MakeChart();
    ActiveGraph = graph.get();
    NoPrinter noPrinter;
    qt::PrintSystemScope printerScope(noPrinter);
    ScriptedFileDialogs dialogs;
    FileDialogsScope dialogsScope(dialogs);
    const std::filesystem::path pdf = Scratch / "print.pdf";
    const std::filesystem::path floorPdf = Scratch / "print-floor.pdf";
    printing::PrintDocument document({QPageSize(QPageSize::Letter), 600, QPageLayout::Portrait, {}});
    printing::PrintJobState job;
    FloorDocument floor;
    {
        // The capture is in force only within this block; the timed jobs after it go to the real
        // outputs.
        FloorOutputs capture(floor);
        printing::PageOutputsScope captureScope(capture);
        printing::iPrintDirect = -1;
        if (!printing::InitializeAndPrint(document, job, {})) {
            state.SkipWithError("the capture failed");
            return;
        }
    }
    std::vector<double> ours, floors;
    for (auto _ : state) {
        // The answer to the save dialog is set afresh for each job, before the clock starts.
        dialogs.answerSave(pdf);
        printing::iPrintDirect = -1;
        double start = bench::ThreadSeconds();
        if (!printing::InitializeAndPrint(document, job, {}))
            state.SkipWithError("the job failed");
        ours.push_back(bench::ThreadSeconds() - start);
        start = bench::ThreadSeconds();
        PrintFloor(floor, floorPdf);
        floors.push_back(bench::ThreadSeconds() - start);
    }
    // Dereferencing the minimum needs at least one pass, which the fixed iteration count provides.
    state.counters["ours_min_s"] = *std::min_element(ours.begin(), ours.end());
    state.counters["ours_median_s"] = Median(ours);
    state.counters["floor_min_s"] = *std::min_element(floors.begin(), floors.end());
    state.counters["floor_median_s"] = Median(floors);
    state.counters["x_floor"] = Median(ours) / Median(floors);
    state.counters["pages"] = job.iPageCount;
    // To be read beside the pages counter: the ratio compares like with like only where the two
    // agree.
    state.counters["floor_pages"] = static_cast<double>(floor.pages.size());
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(pdf)) / 1e6;
    state.counters["floor_MB"] = static_cast<double>(std::filesystem::file_size(floorPdf)) / 1e6;
    std::filesystem::remove(pdf);
    std::filesystem::remove(floorPdf);
    // Cleared while the graph still exists, as the graph is freed when this function returns.
    ActiveGraph = nullptr;
    pbUnRegisterInstance(kSlot);
}
// The library's own time covers both prints of an iteration; only the counters tell them apart.
BENCHMARK(BM_PrintChartToPdf)->Iterations(3)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    // The last argument 0 keeps a platform already chosen in the environment; the data and config
    // folders below are overwritten regardless.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The chart object keeps its recovery marker in the user's data folder, and the PDFs go there
    // too: one scratch folder per run, removed at the end.
    char scratch[] = "/tmp/gmh-bench-XXXXXX";
    // mkdtemp writes the real name over the X's, so this must be a writable array.
    if (!mkdtemp(scratch)) {
        std::perror("bench_printing: scratch folder");
        return 1;
    }
    // Set before the application and the chart exist, so that neither sees the user's own folders.
    setenv("XDG_DATA_HOME", scratch, 1);
    setenv("XDG_CONFIG_HOME", scratch, 1);
    Scratch = scratch;
    {
        // The block destroys the application before its folder is removed.
        QApplication app(argc, argv);
        // Qt's font database needs a running application, so the fonts are registered after it is
        // made.
        gmh::qt::RegisterSymbolFonts();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    // With an error code, remove_all does not throw on a failed deletion, and the exit code stays
    // 0.
    std::error_code ec;
    std::filesystem::remove_all(Scratch, ec);
    return 0;
}
