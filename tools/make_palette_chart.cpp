// Writes the palette chart the program ships: a chart file holding only a color key, here an
// empty one, from which every new untitled chart takes its starting key until the user saves a
// palette of their own. Written by the program's own chart writer.
//   make_palette_chart <output file>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "document/ChartFiles.h"
#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "platform/FileIO.h"
#include "platform/FixedText.h"
#include "platform/RuntimeError.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_palette_chart <output file>\n");
        return 2;
    }
    const fs::path out = argv[1];
    // The writer puts a palette chart into the per-user data folder: point that at a scratch folder.
    const fs::path scratch = out.parent_path() / "palette-scratch";
    std::error_code ec;
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    try {
        constexpr int32_t slot = 11;
        gmh::ChartView& view = gmh::ChartViews[slot];
        view.iBlackboardWidth = view.iBlackboardHeight = 10;
        view.iCellWidth = view.iCellHeight = 10;
        view.iUsedLeft = -1;
        int32_t handle = slot;
        gmh::pbRegister(handle, 1999, view);
        bool written = false;
        {
            gmh::CGMGraph graph;
            graph.InitVariables(slot, -1);
            graph.setChartName("PALETTE");
            gmh::SetActiveGraph(&graph);
            written = gmh::SaveChart(slot, scratch, false, true, "PALETTE");
            gmh::SetActiveGraph(nullptr);
        }
        gmh::pbUnRegisterInstance(handle);
        const fs::path made = gmh::FindCaseInsensitive(scratch / "GMHome", "PALETTE.GMX");
        if (!written || made.empty()) {
            std::fprintf(stderr, "make_palette_chart: the palette chart was not written\n");
            return 1;
        }
        gmh::WriteFileAtomically(out, gmh::ReadWholeFile(made));
    } catch (const gmh::RuntimeError& e) {
        std::fprintf(stderr, "make_palette_chart: %s\n", e.description().c_str());
        return 1;
    }
    fs::remove_all(scratch, ec);
    return 0;
}
