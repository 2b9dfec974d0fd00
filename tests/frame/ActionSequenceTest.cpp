// What a user sees after every action is the chart: seeded random sequences of user actions on a
// whole frame with one small chart window and its silhouette, every tool pressed through the
// toolbar model as a person presses it, the surface driven by mouse events. After every step the
// chart surface must equal a fresh full paint, the colour strip a fresh strip that frames the
// entry the tool draws with, the status line's used size a fresh recount and the silhouette a fresh silhouette. Halfway a save read back must
// equal the chart; then the program is quit and started again over the same user folders, which
// must give back every state the options file carries, and the chart is reopened from the recent
// files. A picture converted in the import window replaces the chart; closing the last chart
// window leaves the silhouette showing no chart, and File > New follows. At the end undoing every
// step must bring back the chart as it was saved (a whole-chart save or a conversion forgets the
// undo history, so the undo reaches back to it and no further). A failure names the seed and the
// steps up to it, so that the run can be repeated.
//
// A longer run: scripts/action-sequences.sh (seeds and steps from the environment).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "FrameFixture.h"
#include "chartwindow/ChartSurface.h"
#include "chartwindow/ColorBox.h"
#include "chartwindow/MouseState.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/SilhouetteWindow.h"
#include "chartwindow/StatusTexts.h"
#include "chartwindow/ZoomAndSize.h"
#include "colorkey/ChartMaintenance.h"
#include "colorkey/MergeDialog.h"
#include "controls/StatusLine.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/PrintSettings.h"
#include "document/UsedSize.h"
#include "document/ViewRecords.h"
#include "editing/ShiftBlock.h"
#include "engine/Engine.h"
#include "frame/ProgramStart.h"
#include "import/ImportWindow.h"
#include "platform/FileDialogs.h"
#include "platform/FixedText.h"
#include "settings/Options.h"
#include "settings/RecentFiles.h"
#include "support/TempDir.h"

using namespace gmh;
using chartwindow::ChartWindow;

namespace {

// What the chart holds, as a person would compare two charts: the stitched cells, the lines and
// the knots (each as a set: their order is not seen), and the key's entries.
std::vector<std::string> ChartContent(ChartWindow& w)
{
    CGMGraph& g = w.GMGraph();
    const ChartView& v = w.view();
    std::vector<std::string> out;
    for (int32_t r = 0; r < v.iBlackboardHeight; ++r)
        for (int32_t c = 0; c < v.iBlackboardWidth; ++c) {
            SymbolCell cell;
            pbGetSymbolArray(g.GraphHandle(), c, r, cell);
            if (!cell.isStitched())
                continue;
            std::ostringstream s;
            s << "cell " << c << "," << r << " shape " << int(cell.shape) << " parts " << int(cell.part[0]) << " "
              << int(cell.part[1]) << " " << int(cell.part[2]) << " " << int(cell.part[3]);
            out.push_back(s.str());
        }
    std::vector<std::string> lines;
    for (int32_t i = 0; i <= g.iCountLines(); ++i) {
        LineRecord l;
        pbGetLineArray(g.GraphHandle(), i, l);
        std::ostringstream s;
        s << "line " << l.start.column << "," << l.start.row << "/" << int(l.start.anchor) << " - " << l.end.column
          << "," << l.end.row << "/" << int(l.end.anchor) << " entry " << l.keyLine;
        lines.push_back(s.str());
    }
    for (int32_t i = 0; i <= g.iCountSpecials(); ++i) {
        const SpecialRecord k = g.GetSpecial(i);
        std::ostringstream s;
        s << "knot " << k.position.column << "," << k.position.row << "/" << int(k.position.anchor) << " symbol "
          << int(k.symbol);
        lines.push_back(s.str());
    }
    std::sort(lines.begin(), lines.end());
    out.insert(out.end(), lines.begin(), lines.end());
    const CColorKey& key = g.ColorKey();
    for (int32_t e = 0; e <= key.NoOfSymbols(); ++e) {
        const ColorKeyColor f = key.GetSymbolFloss(e);
        std::ostringstream s;
        s << "symbol entry " << e << " glyph " << key.ChartSymbol(e) << " floss "
          << FixedBytesToTrimmed(std::span<const uint8_t>(f.number, sizeof f.number)) << " rgb " << f.red << ","
          << f.green << "," << f.blue;
        out.push_back(s.str());
    }
    for (int32_t e = 0; e <= key.NoOfLines(); ++e) {
        const ColorKeyColor f = key.GetLineFloss(e);
        std::ostringstream s;
        s << "line entry " << e << " style " << key.GetKeyLine(e).style << " floss "
          << FixedBytesToTrimmed(std::span<const uint8_t>(f.number, sizeof f.number));
        out.push_back(s.str());
    }
    return out;
}

// What the options file carries from one run into the next: the program's options and recent
// files, the palette chart in effect and what a chart window reads of it.
std::vector<std::string> OptionsState(ChartWindow& w)
{
    std::vector<std::string> out;
    const auto add = [&](const char* name, const auto& value) {
        std::ostringstream s;
        s << name << " " << value;
        out.push_back(s.str());
    };
    add("floss sort", settings::iFlossSort);
    add("floss company", settings::sFlossCompany);
    add("frame window state", settings::iParentWindowState);
    add("text font", settings::sTextFont);
    add("palette option", settings::sPaletteGraph);
    add("palette in effect", Utf8ToUpper(settings::sPaletteChart));
    add("one end in", settings::iOneEndIn);
    add("paste style", settings::iPasteStyle);
    add("show length", settings::iShowLength);
    add("special print", settings::iTranspSpcl);
    for (size_t i = 0; i < settings::iStatusShown.size(); ++i)
        add(("status " + std::to_string(i)).c_str(), settings::iStatusShown[i]);
    for (const std::string& file : settings::RecentFiles())
        add("recent file", file);
    const ChartView& d = DefaultView;
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, int32_t>>{
             {"undo size", d.iUndoSize}, {"strands symbols", d.iStrandsSymbols}, {"strands lines", d.iStrandsLines},
             {"board height", d.iBlackboardHeight}, {"board width", d.iBlackboardWidth},
             {"thread count", d.iThreadCount}, {"aspect height", d.iAspectHeight}, {"aspect width", d.iAspectWidth},
             {"fabric", d.lFabricColor}, {"grid view", d.iGridStyle}, {"symbol view", d.iSymbolView},
             {"zoom", d.iZoom}, {"line view", d.iLineView}, {"special view", d.iSpecialView}})
        add(name, value);
    const ChartView& v = w.view();
    add("window tool", v.iTool);
    add("window line width", v.iLineWidth);
    add("window fabric", v.lFabricColor);
    add("window fabric name", FixedBytesToTrimmed(v.FabricEntry.shortName));
    const auto* print = reinterpret_cast<const uint8_t*>(&PrintSettings.at(size_t(w.iInstance)));
    std::ostringstream bytes;
    for (size_t i = 0; i < sizeof(PrintSettingsRecord); ++i)
        bytes << ' ' << int(print[i]);
    add("window print settings", bytes.str());
    return out;
}

std::string FirstDifference(const std::vector<std::string>& want, const std::vector<std::string>& got)
{
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string a = i < want.size() ? want[i] : "(nothing)";
        const std::string b = i < got.size() ? got[i] : "(nothing)";
        if (a != b)
            return "expected " + a + ", found " + b;
    }
    return {};
}

std::string ImageDifference(const QImage& shown, const QImage& fresh)
{
    if (shown.size() != fresh.size())
        return "size " + std::to_string(shown.width()) + "x" + std::to_string(shown.height()) + " instead of " +
               std::to_string(fresh.width()) + "x" + std::to_string(fresh.height());
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = fresh.convertToFormat(QImage::Format_RGB32);
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (differing++ == 0)
                    firstX = x, firstY = y;
            }
    if (differing == 0)
        return {};
    return std::to_string(differing) + " pixels differ, the first at (" + std::to_string(firstX) + ", " +
           std::to_string(firstY) + ")";
}

// One action of the table: its name, how often it is drawn, and what it does (told back with its
// random choices, so that a failing run reads as the steps a person took).
struct Action {
    const char* name;
    int weight;
    // False for actions that must leave the chart as it was (views, selections, copies).
    bool changesChart;
    // False for actions that press no tool (mouse on the surface, scroll bars).
    bool commandClick;
    std::function<std::string(std::mt19937&)> run;
};

class ActionSequence : public test::FrameFixture {
protected:
    void SetUp() override
    {
        undoSize_ = DefaultView.iUndoSize;
        // The frame as the program starts it, with the chart window its load opens.
        frame_ = frame::StartProgram({QStringLiteral("gmhome")});
        startedUndoSize_ = DefaultView.iUndoSize;
        // Room for every step of a sequence, so that undoing all of them reaches back to the
        // save: the start took the undo size of the options (99 entries, fewer than the cells of
        // a hundred strokes), and the still empty chart takes the larger ring.
        DefaultView.iUndoSize = 999;
        w_ = chartwindow::ActiveChartWindow();
        if (!w_)
            w_ = open();
        ASSERT_NE(w_, nullptr);
        w_->GMGraph().InitVariables(w_->iInstance, DefaultView.iUndoSize);
        showAsTested();
        giveKey();
        // A few stitches of the first chart, so that erasing, selecting and flipping find some.
        for (int i = 0; i < 6; ++i)
            pbSetSymbolArray(w_->GMGraph().GraphHandle(), 2 + i, 3 + (i % 3), SymbolCell{1, {uint8_t(1 + i % 4), 0, 0, 0}});
        w_->view().iSymbolMode = -1;
        int32_t entry = 0;
        w_->SetActiveSymbol(entry);
        bars().userClick("ToolFull");
        showSilhouette();
        undoneTo_ = ChartContent(*w_);
    }
    // The key the actions draw with, on a chart that starts with none: four colours (the default
    // symbol among them, which the knot tool would otherwise add outside the undo) and two line
    // colours.
    void giveKey()
    {
        CColorKey& key = w_->GMGraph().ColorKey();
        const int glyphs[] = {30, 12, 75, 110}; // X, D, a letter, the default symbol
        const int colours[][3] = {{200, 30, 30}, {30, 140, 40}, {40, 60, 210}, {230, 180, 20}};
        for (int e = 0; e < 4; ++e) {
            KeySymbol s;
            s.glyph = glyphs[e];
            key.AddSymbolKey(s);
            ColorKeyColor f = key.GetSymbolFloss(e);
            StringToFixedBytes(f.company, "DMC");
            StringToFixedBytes(f.number, std::to_string(300 + e));
            f.red = colours[e][0], f.green = colours[e][1], f.blue = colours[e][2];
            f.rgb = f.red | f.green << 8 | f.blue << 16;
            key.SetSymbolFloss(e, f);
        }
        for (int style : {0, 3}) {
            key.AddLineKey(KeyLine{style, 1.0f, 1.0f});
            ColorKeyColor f = key.GetLineFloss(key.NoOfLines());
            f.red = 20, f.green = 20, f.blue = 20;
            key.SetLineFloss(key.NoOfLines(), f);
        }
    }
    // The chart window at the size the actions expect.
    void showAsTested()
    {
        w_->parentWidget()->resize(520, 420);
        QCoreApplication::processEvents();
    }
    void showSilhouette()
    {
        bars().userClick("ToolViewSilhouette");
        ASSERT_NE(chartwindow::Silhouette(), nullptr);
        chartwindow::RecalcGraphSize();
        bars().userClick("ToolRedraw");
    }
    void TearDown() override
    {
        if (imports::LoadedImportWindow())
            imports::UnloadImportWindow();
        chartwindow::iMouseDown = chartwindow::iLineStarted = chartwindow::iStickyChain = 0;
        ShiftRows = ShiftColumns = 0;
        FrameFixture::TearDown();
        chartwindow::UnloadSilhouette();
        DefaultView.iUndoSize = undoSize_;
    }

    // --- The user's hands -------------------------------------------------------------------------
    QWidget& surface() { return w_->Graph(); }
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent e(type, at, surface().mapToGlobal(at), button, held, mods);
        QCoreApplication::sendEvent(&surface(), &e);
    }
    void drag(const std::vector<QPointF>& path, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, path.front(), Qt::LeftButton, Qt::LeftButton, mods);
        for (size_t i = 1; i < path.size(); ++i)
            send(QEvent::MouseMove, path[i], Qt::NoButton, Qt::LeftButton, mods);
        send(QEvent::MouseButtonRelease, path.back(), Qt::LeftButton, Qt::NoButton, mods);
    }
    void click(QPointF at) { drag({at}); }
    void key(int qtKey, const QString& text)
    {
        QKeyEvent e(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&surface(), &e);
    }
    void press(const char* id) { bars().userClick(QString::fromLatin1(id)); }
    // A person picks a mode tool that is not pressed yet: a second click on some lets them up.
    void pressDown(const char* id)
    {
        if (tool(id).ToolState() != 1)
            press(id);
    }
    // Runs a tool whose dialog is modal, doing `act` on the dialog once it shows.
    template <class Dialog>
    bool withDialog(const char* id, std::function<void(Dialog&)> act)
    {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
                shown = true;
                act(*d);
            }
        });
        press(id);
        QCoreApplication::processEvents();
        return shown;
    }

    // A random visible cell of the surface (kept off the last partly shown column and row).
    struct Cell {
        int column, row;
    };
    Cell randomCell(std::mt19937& rng)
    {
        const ChartView& v = w_->view();
        const int cols = std::max(1, std::min<int>(v.iVisibleCols, surface().width() / std::max(1, v.iCellWidth)) - 1);
        const int rows = std::max(1, std::min<int>(v.iVisibleRows, surface().height() / std::max(1, v.iCellHeight)) - 1);
        return {int(rng() % unsigned(cols)), int(rng() % unsigned(rows))};
    }
    QPointF inCell(Cell c, std::mt19937& rng)
    {
        const ChartView& v = w_->view();
        const int cw = std::max(1, v.iCellWidth), ch = std::max(1, v.iCellHeight);
        return {c.column * cw + 1.0 + double(rng() % unsigned(std::max(1, cw - 2))),
                c.row * ch + 1.0 + double(rng() % unsigned(std::max(1, ch - 2)))};
    }
    QPointF corner(Cell c)
    {
        const ChartView& v = w_->view();
        return {double(c.column * v.iCellWidth), double(c.row * v.iCellHeight)};
    }
    static std::string at(Cell c) { return "(" + std::to_string(c.column) + "," + std::to_string(c.row) + ")"; }
    std::string pickColour(std::mt19937& rng)
    {
        const int32_t upper = w_->GMGraph().ColorKey().NoOfSymbols();
        if (upper < 0)
            return " no colour";
        int32_t entry = int32_t(rng() % unsigned(upper + 1));
        w_->SetActiveSymbol(entry);
        return " colour " + std::to_string(entry);
    }
    std::string stroke(std::mt19937& rng, const char* tool)
    {
        pressDown(tool);
        std::string said = std::string(tool) + pickColour(rng);
        Cell c = randomCell(rng);
        std::vector<QPointF> path{inCell(c, rng)};
        said += " " + at(c);
        for (int n = int(rng() % 3); n > 0; --n) {
            c.column = std::max(0, c.column + int(rng() % 3) - 1);
            c.row = std::max(0, c.row + int(rng() % 3) - 1);
            path.push_back(inCell(c, rng));
            said += " " + at(c);
        }
        drag(path);
        return said;
    }
    std::string selectDrag(std::mt19937& rng)
    {
        // Esc drops a selection shown, so that the drag makes a new one instead of moving it.
        if (w_->edit().iSelBox != 0)
            key(Qt::Key_Escape, QString(QChar(27)));
        pressDown("ToolSelect");
        const Cell a = randomCell(rng), b = randomCell(rng);
        const Cell from{std::min(a.column, b.column), std::min(a.row, b.row)};
        const Cell to{std::max(a.column, b.column) + 1, std::max(a.row, b.row) + 1};
        drag({corner(from), (corner(from) + corner(to)) / 2, corner(to)});
        return "select " + at(from) + "-" + at(to);
    }
    std::string blockDrag(std::mt19937& rng, Qt::KeyboardModifiers mods)
    {
        std::string said = selectDrag(rng);
        const EditState& e = w_->edit();
        if (e.iSelBox == 0)
            return said + ", nothing selected";
        const QPointF inside((e.iSelX1 + e.iSelX2) / 2.0, (e.iSelY1 + e.iSelY2) / 2.0);
        const Cell to = randomCell(rng);
        drag({inside, inCell(to, rng)}, mods);
        return said + (mods ? ", copied to " : ", moved to ") + at(to);
    }
    std::string withSelection(std::mt19937& rng, const char* tool)
    {
        std::string said = selectDrag(rng) + ", ";
        press(tool);
        return said + tool;
    }

    // Properties with the board size typed in, and OK.
    std::string boardSize(int cols, int rows)
    {
        withDialog<QDialog>("ToolProperties", [&](QDialog& d) {
            const auto type = [&](const char* name, int value) {
                auto* e = d.findChild<QLineEdit*>(name);
                e->setFocus();
                e->selectAll();
                QTest::keyClick(e, Qt::Key_Backspace);
                QTest::keyClicks(e, QString::number(value));
            };
            d.activateWindow();
            [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&d);
            type("Text10", rows);
            type("Text11", cols);
            QTest::mouseClick(d.findChild<QPushButton*>("OK"), Qt::LeftButton);
        });
        return "ToolProperties blackboard " + std::to_string(cols) + " x " + std::to_string(rows);
    }

    std::vector<Action> actions()
    {
        std::vector<Action> a;
        for (const char* shape : {"ToolFull", "ToolDiagHalf", "ToolVHHalf", "ToolDiagQtr", "ToolVHQtr"})
            a.push_back({shape, 4, true, false, [this, shape](std::mt19937& rng) { return stroke(rng, shape); }});
        a.push_back({"line", 3, true, false, [this](std::mt19937& rng) {
                         pressDown("ToolLines");
                         const Cell s = randomCell(rng), e = randomCell(rng);
                         drag({corner(s), (corner(s) + corner(e)) / 2, corner(e)});
                         return "ToolLines " + at(s) + "-" + at(e);
                     }});
        a.push_back({"sticky line", 2, true, false, [this](std::mt19937& rng) {
                         pressDown("ToolSticky");
                         std::string said = "ToolSticky";
                         for (int n = 2 + int(rng() % 2); n > 0; --n) {
                             const Cell c = randomCell(rng);
                             click(corner(c));
                             said += " " + at(c);
                         }
                         if (rng() % 2) {
                             key(Qt::Key_Escape, QString(QChar(27)));
                             said += " Esc";
                         }
                         return said;
                     }});
        a.push_back({"knot", 2, true, false, [this](std::mt19937& rng) {
                         pressDown("ToolSpecial");
                         const Cell c = randomCell(rng);
                         click(inCell(c, rng));
                         return "ToolSpecial " + at(c);
                     }});
        a.push_back({"erase", 3, true, false, [this](std::mt19937& rng) { return stroke(rng, "ToolDelete"); }});
        a.push_back({"fill", 2, true, true, [this](std::mt19937& rng) { return withSelection(rng, "ToolFill"); }});
        a.push_back({"flood fill", 1, true, false, [this](std::mt19937& rng) {
                         pressDown("ToolFlood");
                         std::string said = "ToolFlood" + pickColour(rng);
                         const Cell c = randomCell(rng);
                         click(inCell(c, rng));
                         return said + " " + at(c);
                     }});
        a.push_back({"select", 3, false, false, [this](std::mt19937& rng) { return selectDrag(rng); }});
        a.push_back({"move block", 2, true, false, [this](std::mt19937& rng) { return blockDrag(rng, Qt::NoModifier); }});
        a.push_back({"block copy", 2, true, false, [this](std::mt19937& rng) { return blockDrag(rng, Qt::ControlModifier); }});
        a.push_back({"copy", 2, false, true, [this](std::mt19937& rng) { return withSelection(rng, "ToolCopy"); }});
        a.push_back({"paste", 2, true, true, [this](std::mt19937& rng) {
                         press("ToolPaste");
                         // Nothing to place (an empty clipboard, or the press let the tool up):
                         // a click now would be a stroke of the drawing tool, not a paste.
                         if (w_->edit().iPastePending == 0)
                             return std::string("ToolPaste, nothing to place");
                         const Cell c = randomCell(rng);
                         send(QEvent::MouseMove, inCell(c, rng), Qt::NoButton, Qt::NoButton);
                         click(inCell(c, rng));
                         return "ToolPaste at " + at(c);
                     }});
        for (const char* turn : {"ToolFlipH", "ToolFlipV", "ToolRotate"})
            a.push_back({turn, 1, true, true, [this, turn](std::mt19937& rng) {
                             if (rng() % 2)
                                 return withSelection(rng, turn);
                             press(turn);
                             return std::string(turn) + " (whole chart)";
                         }});
        for (const char* side : {"ToolFlipCopyL", "ToolFlipCopyR", "ToolFlipCopyT", "ToolFlipCopyB"})
            a.push_back({side, 1, true, true, [this, side](std::mt19937& rng) { return withSelection(rng, side); }});
        a.push_back({"shift", 1, true, true, [this](std::mt19937& rng) {
                         const char* ways[] = {"Up", "Down", "Left", "Right"};
                         const char* way = ways[rng() % 4];
                         withDialog<QDialog>("ToolShift", [way](QDialog& d) {
                             QTest::mouseClick(d.findChild<QPushButton*>(way), Qt::LeftButton);
                             QTest::mouseClick(d.findChild<QPushButton*>("OK"), Qt::LeftButton);
                         });
                         return std::string("ToolShift ") + way + " OK";
                     }});
        a.push_back({"key editor OK", 1, true, true, [this](std::mt19937&) {
                         const bool shown = withDialog<colorkey::ChartMaintenance>(
                             "ToolChangeColorChart", [](colorkey::ChartMaintenance& d) {
                                 QTest::mouseClick(d.findChild<QPushButton*>("OK"), Qt::LeftButton);
                             });
                         return std::string("ToolChangeColorChart OK") + (shown ? "" : " (no dialog)");
                     }});
        a.push_back({"clear key", 1, true, true, [this](std::mt19937& rng) {
                         const char* which[] = {"ToolClearChartAll", "ToolClearChartSymbols", "ToolClearChartLines"};
                         const char* id = which[rng() % 3];
                         press(id);
                         return std::string(id);
                     }});
        a.push_back({"merge", 1, true, true, [this](std::mt19937& rng) {
                         const int32_t upper = w_->GMGraph().ColorKey().NoOfSymbols();
                         const int32_t from = upper < 1 ? 0 : int32_t(rng() % unsigned(upper + 1));
                         const int32_t to = upper < 1 ? 0 : (from + 1 + int32_t(rng() % unsigned(upper))) % (upper + 1);
                         const auto centre = [](int32_t i) {
                             const CanvasPoint o = colorkey::MergeCellOrigin(i);
                             return std::pair<int, int>{o.x + 9, o.y + 9};
                         };
                         withDialog<colorkey::MergeSymbols>("ToolChartMerge", [&](colorkey::MergeSymbols& d) {
                             d.FromReleased(centre(from).first, centre(from).second);
                             d.ToReleased(centre(to).first, centre(to).second);
                             d.MergeClicked();
                             d.OkClicked();
                         });
                         return "ToolChartMerge " + std::to_string(from) + " into " + std::to_string(to);
                     }});
        a.push_back({"blackboard size", 1, true, true, [this](std::mt19937& rng) {
                         // Only larger: a smaller board would cut stitches that no undo brings back.
                         return boardSize(w_->view().iBlackboardWidth + int(rng() % 20),
                                          w_->view().iBlackboardHeight + int(rng() % 20));
                     }});
        a.push_back({"undo", 4, true, true, [this](std::mt19937&) {
                         press("ToolUndo");
                         return std::string("ToolUndo");
                     }});
        for (const char* zoom : {"ToolZoomIn", "ToolZoomOut"})
            a.push_back({zoom, 2, false, true, [this, zoom](std::mt19937&) {
                             press(zoom);
                             return std::string(zoom);
                         }});
        a.push_back({"scroll", 2, false, false, [this](std::mt19937& rng) {
                         QScrollBar& bar = rng() % 2 ? w_->HScroll1() : w_->VScroll1();
                         const int to = std::min(bar.maximum(), int(rng() % 12));
                         bar.setValue(to);
                         return std::string(&bar == &w_->HScroll1() ? "scroll across to " : "scroll down to ") +
                                std::to_string(to);
                     }});
        for (const char* type : {"ToolSymbolsSymbols", "ToolSymbolsBlocks", "ToolSymbolsStitches"})
            a.push_back({type, 1, false, true, [this, type](std::mt19937&) {
                             press(type);
                             return std::string(type);
                         }});
        a.push_back({"line view", 2, false, true, [this](std::mt19937& rng) {
                         const char* views[] = {"ToolLinesStyles", "ToolLinesColor", "ToolLinesWhite", "ToolLinesBlack",
                                                "ToolLinesOff"};
                         const char* view = views[rng() % 5];
                         press(view);
                         return std::string(view);
                     }});
        a.push_back({"redraw", 1, false, true, [this](std::mt19937&) {
                         press("ToolRedraw");
                         return std::string("ToolRedraw");
                     }});
        a.push_back({"import convert", 1, true, true, [this](std::mt19937& rng) { return importConvert(rng); }});
        a.push_back({"close last window", 1, true, true, [this](std::mt19937&) { return closeLastWindow(); }});
        return a;
    }

    // Import > Open a picture of four colours > Convert, the import window left open as a person
    // leaves it. The conversion forgets the undo history: `undoneTo_` becomes the converted chart.
    std::string importConvert(std::mt19937& rng)
    {
        const int width = 4 + int(rng() % 40), height = 4 + int(rng() % 30);
        const QRgb colours[] = {0xFFC81E1Eu, 0xFF1E8C28u, 0xFF283CD2u, 0xFFFFFFFFu};
        QImage picture(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, colours[(x / 3 + y / 2 + int(rng() % 2)) % 4]);
        const std::filesystem::path file = dir_ / "Picture.png";
        picture.save(QString::fromStdString(file.string()));
        std::string said = "ToolImport, Open a picture of " + std::to_string(width) + " x " + std::to_string(height);
        press("ToolImport");
        imports::Import2* window = imports::LoadedImportWindow();
        if (!window)
            return said + ", no import window";
        dialogs_.answerOpen(file);
        window->FileItem(0);
        if (w_->view().iModified != 0)
            prompt_.answer(MsgResult::No); // to "Save changes to: "
        window->FileItem(4);
        if (w_->GMGraph().ChartName() != "untitled")
            pending_ += "\n  the conversion did not replace the chart: " + prompt_.lastText();
        undoneTo_ = ChartContent(*w_);
        return said + ", Convert";
    }

    // File > Close on every chart window in turn (their changes not saved) until none is left: the
    // silhouette, still open, must show no chart. Then File > New, with the key the actions draw with.
    std::string closeLastWindow()
    {
        const auto open = [] {
            std::vector<ChartWindow*> windows;
            for (ChartWindow* w : chartwindow::ChartWindows)
                if (w)
                    windows.push_back(w);
            return windows;
        };
        for (ChartWindow* w : open()) {
            frame_->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
            if (chartwindow::ActiveChartWindow() != w)
                break;
            if (w->view().iModified != 0)
                prompt_.answer(MsgResult::No); // to "Save changes to: "
            press("ToolClose");
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (const std::vector<ChartWindow*> left = open(); !left.empty()) {
            pending_ += "\n  a chart window did not close: " + prompt_.lastText();
            w_ = left.front();
            return "ToolClose";
        }
        w_ = nullptr;
        pending_ += silhouetteFaults();
        press("ToolNew");
        w_ = chartwindow::ActiveChartWindow();
        if (!w_) {
            pending_ += "\n  File > New opened no chart window: " + prompt_.lastText();
            return "ToolClose (the last window), ToolNew";
        }
        w_->GMGraph().InitVariables(w_->iInstance, DefaultView.iUndoSize);
        giveKey();
        showAsTested();
        press("ToolRedraw");
        undoneTo_ = ChartContent(*w_);
        return "ToolClose (the last window), ToolNew";
    }

    // --- What is seen against what the chart says ------------------------------------------------
    std::string screenFaults(const Action* done)
    {
        std::string faults = std::exchange(pending_, {});
        const auto fault = [&](const std::string& what) { faults += "\n  " + what; };
        using namespace chartwindow;
        if (!w_)
            return faults + "\n  no chart window to check";
        if (done && done->commandClick && (iStickyChain != 0 || iLineStarted != 0))
            fault("a line is still pending after a command");

        // Status line and the header against a fresh recount of the used size.
        const size_t slot = size_t(w_->iInstance);
        ChartView fresh = ChartViews[slot];
        ChartHeader header = ChartHeaders[slot];
        RecalcUsedSize(w_->GMGraph(), fresh, header);
        const QString shownSize = w_->StatusLine().caption(1);
        if (shownSize != GraphSizeText(fresh))
            fault("status line shows " + shownSize.toStdString() + ", a recount gives " +
                  GraphSizeText(fresh).toStdString());
        if (ChartHeaders[slot].iSavedWidth != header.iSavedWidth ||
            ChartHeaders[slot].iSavedHeight != header.iSavedHeight)
            fault("header's used size " + std::to_string(ChartHeaders[slot].iSavedWidth) + "x" +
                  std::to_string(ChartHeaders[slot].iSavedHeight) + ", a recount gives " +
                  std::to_string(header.iSavedWidth) + "x" + std::to_string(header.iSavedHeight));

        // The surface against a fresh full paint (which shows the band of a pending line).
        const QImage shown = w_->Graph().visibleImage().copy();
        w_->GraphPaint();
        if (const std::string d = ImageDifference(shown, w_->Graph().visibleImage()); !d.empty()) {
            fault("chart surface against a fresh paint: " + d);
            keepPictures("surface", shown, w_->Graph().visibleImage());
        }

        const QImage strip = w_->ColorBox().picture().copy();
        w_->ColorBoxPaint();
        if (const std::string d = ImageDifference(strip, w_->ColorBox().picture()); !d.empty())
            fault("colour strip against a fresh strip: " + d);
        if (const std::string d = framedEntryFault(strip); !d.empty())
            fault("colour strip: " + d);

        faults += silhouetteFaults();

        for (size_t i = asked_; i < prompt_.asked().size(); ++i)
            if (prompt_.asked()[i].text.find("rror") != std::string::npos)
                fault("the program said: " + prompt_.asked()[i].text);
        asked_ = prompt_.asked().size();
        return faults;
    }

    // The silhouette against one opened afresh: prepared from the window's view (its board size,
    // its line view) and drawn, as View > Silhouette does. With no chart window open it shows no
    // chart: every pixel blank white.
    std::string silhouetteFaults()
    {
        using namespace chartwindow;
        SilhouetteWindow* s = Silhouette();
        if (!s)
            return "\n  the silhouette window has gone";
        std::string faults;
        const QImage silhouette = s->Condensed().image().copy();
        const QSize shownSize = s->size();
        PrepareSilhouetteView();
        DrawSilhouette();
        if (s->size() != shownSize)
            faults += "\n  silhouette window " + std::to_string(shownSize.width()) + "x" +
                      std::to_string(shownSize.height()) + ", a fresh one " + std::to_string(s->width()) + "x" +
                      std::to_string(s->height());
        if (const std::string d = ImageDifference(silhouette, s->Condensed().image()); !d.empty()) {
            faults += "\n  silhouette against a fresh silhouette: " + d;
            keepPictures("silhouette", silhouette, s->Condensed().image());
        }
        if (!ActiveChartWindow()) {
            QImage blank(silhouette.size(), QImage::Format_RGB32);
            blank.fill(Qt::white);
            if (const std::string d = ImageDifference(silhouette, blank); !d.empty()) {
                faults += "\n  silhouette with no chart window against a blank one: " + d;
                keepPictures("silhouette-no-chart", silhouette, blank);
            }
        }
        return faults;
    }

    // The strip frames the cell that shows the entry the tool draws with (when it draws with an
    // entry of the mode's part of the key).
    std::string framedEntryFault(const QImage& strip)
    {
        const ChartView& v = w_->view();
        const CColorKey& key = w_->GMGraph().ColorKey();
        const bool symbols = v.iSymbolMode == -1;
        if (v.iActiveEntry < 0 || (symbols ? key.SortSymbol(v.iActiveEntry) : key.SortLine(v.iActiveEntry)) < 0)
            return {};
        const auto black = [&](int x) { return strip.pixelColor(x, 10) == QColor(Qt::black); };
        std::vector<int32_t> shown;
        for (int cell = 0; chartwindow::kColorBoxFirstCellX + chartwindow::kColorBoxCellPitch * cell + 17 < strip.width(); ++cell) {
            const int x = chartwindow::kColorBoxFirstCellX + chartwindow::kColorBoxCellPitch * cell;
            if (black(x - 2) && black(x + 17))
                shown.push_back(symbols ? key.ReverseSortSymbol(v.iBoxFirst + cell) : key.ReverseSortLine(v.iBoxFirst + cell));
        }
        if (shown == std::vector<int32_t>{v.iActiveEntry})
            return {};
        std::string framed;
        for (int32_t e : shown)
            framed += " " + std::to_string(e);
        return "the tool draws with entry " + std::to_string(v.iActiveEntry) + ", the framed cells show entries" +
               (framed.empty() ? " (none)" : framed);
    }

    // Saves the whole chart under a new name and opens it again in a second window: both must
    // hold the same chart. Returns what differs. A save forgets the undo history: `undoneTo_`
    // becomes the chart as saved.
    std::string saveReadBack()
    {
        const std::vector<std::string> now = ChartContent(*w_);
        saved_ = false;
        if (w_->GMGraph().ColorKey().NoOfSymbols() < 0 && w_->GMGraph().ColorKey().NoOfLines() < 0)
            return {}; // nothing a save would write
        dialogs_.answerSave(dir_ / "Sequence.gmx");
        // With a selection shown, a person saving the whole chart answers No to "Save selected area?".
        if (w_->edit().iSelBox != 0)
            prompt_.answer(MsgResult::No);
        press("ToolSaveAs");
        undoneTo_ = now;
        saved_ = w_->view().iModified == 0;
        dialogs_.answerOpen(dir_ / "Sequence.GMX");
        press("ToolOpen");
        ChartWindow* other = chartwindow::ActiveChartWindow();
        if (!other || other == w_)
            return "the saved chart did not open: " + prompt_.lastText();
        const std::string d = FirstDifference(now, ChartContent(*other));
        other->view().iModified = 0;
        other->parentWidget()->close();
        QCoreApplication::processEvents();
        w_->parentWidget()->setFocus();
        chartwindow::SetActiveChartWindow(w_);
        return d;
    }

    // File > Exit, a new start over the same user folders, and the saved chart reopened as the
    // first recent file; with nothing saved (a chart without a key), the chart the start opens.
    // Returns what differs: the options state across the restart, or the reopened chart against
    // the saved one.
    std::string quitAndStartAgain()
    {
        // The test's larger undo ring is no option of the user's.
        DefaultView.iUndoSize = startedUndoSize_;
        const std::vector<std::string> before = OptionsState(*w_);
        if (w_->view().iModified != 0)
            prompt_.answer(MsgResult::No); // to "Save changes": what a save would not write
        press("ToolExit");
        QCoreApplication::processEvents();
        if (frame_->isVisible())
            return "the program did not end: " + prompt_.lastText();
        frame_.reset();
        w_ = nullptr;
        frame_ = frame::StartProgram({QStringLiteral("gmhome")});
        startedUndoSize_ = DefaultView.iUndoSize;
        ChartWindow* started = chartwindow::ActiveChartWindow();
        if (!started)
            return "the new start opened no chart window: " + prompt_.lastText();
        if (const std::string d = FirstDifference(before, OptionsState(*started)); !d.empty())
            return "the options across the restart: " + d;
        DefaultView.iUndoSize = 999;
        if (saved_) {
            press("ToolLast1");
            w_ = chartwindow::ActiveChartWindow();
            if (!w_ || w_ == started)
                return "the recent chart did not open: " + prompt_.lastText();
        } else {
            w_ = started;
            w_->GMGraph().InitVariables(w_->iInstance, DefaultView.iUndoSize);
            giveKey();
            undoneTo_ = ChartContent(*w_);
        }
        showAsTested();
        showSilhouette();
        return FirstDifference(undoneTo_, ChartContent(*w_));
    }

    // Runs `steps` actions drawn with `seed`, checking after each; then the save and the undo.
    void runSequence(unsigned seed, int steps, const std::vector<std::string>& leftOut = {})
    {
        std::vector<Action> table = actions();
        std::erase_if(table, [&](const Action& a) {
            return std::find(leftOut.begin(), leftOut.end(), a.name) != leftOut.end();
        });
        std::vector<int> weights;
        for (const Action& a : table)
            weights.push_back(a.weight);
        seed_ = seed;
        std::mt19937 rng(seed);
        std::discrete_distribution<int> pick(weights.begin(), weights.end());
        std::string done;
        const auto failed = [&](const std::string& faults) {
            return "seed " + std::to_string(seed) + ", steps so far:" + done + "\nfaults:" + faults;
        };
        asked_ = prompt_.asked().size();
        ASSERT_EQ(screenFaults(nullptr), "") << "before the first step";
        for (int step = 1; step <= steps; ++step) {
            step_ = step;
            const Action& a = table[size_t(pick(rng))];
            const std::vector<std::string> before = a.changesChart ? std::vector<std::string>{} : ChartContent(*w_);
            done += "\n  " + std::to_string(step) + ": " + a.run(rng) + " [" + a.name + "]";
            std::string faults = screenFaults(&a);
            if (!a.changesChart)
                if (const std::string d = FirstDifference(before, ChartContent(*w_)); !d.empty())
                    faults += "\n  the chart changed: " + d;
            if (survey_) {
                survey(a.name, faults, done);
                // Each fault is told once, at the action that made it: the next step starts clean.
                chartwindow::RecalcGraphSize();
                chartwindow::iStickyChain = chartwindow::iLineStarted = 0;
                w_->GraphPaint();
                continue;
            }
            ASSERT_EQ(faults, "") << failed(faults);
            if (step == steps / 2) {
                const std::string readBack = saveReadBack();
                done += "\n  Save As, read back";
                ASSERT_EQ(readBack, "") << failed("\n  the saved chart read back: " + readBack);
                const std::string restarted = quitAndStartAgain();
                done += saved_ ? "\n  File > Exit, start again, reopen the chart" : "\n  File > Exit, start again";
                ASSERT_EQ(restarted, "") << failed("\n  quit and start again: " + restarted);
                ASSERT_EQ(screenFaults(nullptr), "") << failed("\n  after the new start");
            }
        }
        if (survey_)
            return;

        // Undo until the program has nothing left to undo; every step of it is checked too.
        Action undo{"undo", 0, true, true, {}};
        for (int n = 0; n < 2000; ++n) {
            const size_t asked = prompt_.asked().size();
            press("ToolUndo");
            if (prompt_.asked().size() > asked && prompt_.lastText() == "No actions available to undo")
                break;
            done += "\n  undo";
            const std::string faults = screenFaults(&undo);
            ASSERT_EQ(faults, "") << failed(faults);
        }
        ASSERT_EQ(FirstDifference(undoneTo_, ChartContent(*w_)), "") << failed("\n  undoing every step");
    }

    // With GMH_SEQUENCE_SURVEY set a run goes on past faults and prints each kind of fault the
    // first time it is seen, with the steps that led to it.
    void survey(const std::string& action, const std::string& faults, const std::string& done)
    {
        std::istringstream lines(faults);
        for (std::string line; std::getline(lines, line);) {
            if (line.empty())
                continue;
            const std::string kind = action + ":" + line.substr(0, line.find_first_of("0123456789:"));
            if (!seen_.insert(kind).second)
                continue;
            size_t tail = done.size();
            for (int n = 0; n < 3 && tail != std::string::npos && tail > 0; ++n)
                tail = done.rfind('\n', tail - 1);
            tail = tail == std::string::npos ? 0 : tail;
            std::printf("FAULT [%s]%s\n  seed %u after:%s\n", action.c_str(), line.c_str(), seed_, done.substr(tail).c_str());
        }
    }

    // The two pictures of a differing surface or silhouette, for a person to look at (GMH_SEQUENCE_PICTURES).
    void keepPictures(const std::string& what, const QImage& shown, const QImage& fresh)
    {
        const char* folder = std::getenv("GMH_SEQUENCE_PICTURES");
        if (!folder)
            return;
        const std::string base = std::string(folder) + "/" + std::to_string(seed_) + "-" + std::to_string(step_) + "-" + what;
        shown.save(QString::fromStdString(base + "-shown.png"));
        fresh.save(QString::fromStdString(base + "-fresh.png"));
    }

    int step_ = 0;
    const bool survey_ = std::getenv("GMH_SEQUENCE_SURVEY") != nullptr;
    std::set<std::string> seen_;
    unsigned seed_ = 0;
    ChartWindow* w_ = nullptr;
    // What undoing every step must bring back: the first chart, or the chart as last saved.
    std::vector<std::string> undoneTo_;
    size_t asked_ = 0;
    int32_t undoSize_ = 99;
    // The undo size the last start read from the options.
    int32_t startedUndoSize_ = 99;
    // The last save and read-back saved the chart.
    bool saved_ = false;
    // Faults an action found in a state that the check after it no longer sees (the silhouette
    // while no chart window was open, a conversion that did not happen).
    std::string pending_;
    test::TempDir dir_;
    ScriptedFileDialogs dialogs_;
    FileDialogsScope dialogsScope_{dialogs_};
};

class ActionSequenceSeeds : public ActionSequence, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override { ActionSequence::SetUp(); }
    void TearDown() override { ActionSequence::TearDown(); }
};

// Actions whose screen still falls behind the chart on main; they stay in the longer run and
// come back here as their repaints, recounts and releases are mended.
const std::vector<std::string> kAwaitingMends = {};

TEST_P(ActionSequenceSeeds, WhatIsShownIsTheChartAfterEveryStep)
{
    runSequence(GetParam(), 200, kAwaitingMends);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, ActionSequenceSeeds, ::testing::Values(1u, 2u, 3u));

// A whole-chart flip, Properties with another board size, and Undo: the undo gives the board
// its size before the flip back. After every step the silhouette and the rest of the screen are
// checked as in the sequences, the silhouette against one opened afresh, size and picture.
struct BoardChange {
    const char* name;
    int addCols, addRows;
};

void PrintTo(const BoardChange& change, std::ostream* os) { *os << change.name; }

class BoardSizeUndone : public ActionSequence, public ::testing::WithParamInterface<BoardChange> {
protected:
    void SetUp() override { ActionSequence::SetUp(); }
    void TearDown() override { ActionSequence::TearDown(); }
};

TEST_P(BoardSizeUndone, TheSilhouetteFollowsTheBoardEveryStep)
{
    const int cols = w_->view().iBlackboardWidth, rows = w_->view().iBlackboardHeight;
    std::string done;
    const auto check = [&](const std::string& step) {
        done += "\n  " + step;
        const std::string faults = screenFaults(nullptr);
        EXPECT_EQ(faults, "") << "steps:" << done;
    };
    press("ToolFlipH");
    check("ToolFlipH (whole chart)");
    check(boardSize(cols + GetParam().addCols, rows + GetParam().addRows));
    press("ToolUndo");
    check("ToolUndo");
    EXPECT_EQ(w_->view().iBlackboardWidth, cols);
    EXPECT_EQ(w_->view().iBlackboardHeight, rows);
}

INSTANTIATE_TEST_SUITE_P(Changes, BoardSizeUndone,
                         ::testing::Values(BoardChange{"Larger", 100, 130}, BoardChange{"Smaller", -100, -60},
                                           BoardChange{"WiderOnly", 40, 0}, BoardChange{"SameSize", 0, 0}),
                         [](const ::testing::TestParamInfo<BoardChange>& info) { return info.param.name; });

// The longer run of scripts/action-sequences.sh: GMH_SEQUENCE_SEED (first seed),
// GMH_SEQUENCE_COUNT (sequences) and GMH_SEQUENCE_STEPS (steps each) from the environment.
TEST_F(ActionSequence, DISABLED_SeedsFromTheEnvironment)
{
    const auto number = [](const char* name, unsigned fallback) {
        const char* v = std::getenv(name);
        return v ? unsigned(std::strtoul(v, nullptr, 10)) : fallback;
    };
    const unsigned seed = number("GMH_SEQUENCE_SEED", 100);
    const unsigned count = number("GMH_SEQUENCE_COUNT", 10);
    const int steps = int(number("GMH_SEQUENCE_STEPS", 200));
    for (unsigned s = seed; s < seed + count; ++s) {
        runSequence(s, steps);
        if (HasFatalFailure())
            return;
        TearDown();
        SetUp();
    }
}

} // namespace
