// The Library menu (the active chart as a font or pattern library, and the dialogs that edit
// either kind), the Window menu's arrangements and the Help menu.
#include <QMdiArea>
#include <QPushButton>

#include "chartwindow/ChartWindow.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "editing/NamedPatterns.h"
#include "frame/AboutBox.h"
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"
#include "frame/HelpWindow.h"
#include "frame/LibraryCharts.h"
#include "frame/MainFrame.h"
#include "frame/PatternListDialog.h"
#include "frame/WebPages.h"
#include "frame/WindowArrangement.h"
#include "import/FontLibraryOptions.h"
#include "platform/Prompt.h"
#include "settings/Options.h"

namespace gmh::frame {

namespace {

ChartHeader& headerOf(const CommandContext& c)
{
    return ChartHeaders[static_cast<size_t>(c.iInstance)];
}

// The pattern commands work only on a pattern library; the message says so and ends them.
bool refusedUnlessPatternLibrary(const CommandContext& c)
{
    if (headerOf(c).iLibraryKind == 2)
        return false;
    CurrentPrompt().message("This is not a Pattern Library");
    return true;
}

void editPatternList(CommandContext& c)
{
    if (refusedUnlessPatternLibrary(c))
        return;
    if (c.window.GMGraph().iCountPatterns() < 0) {
        CurrentPrompt().message("No Patterns have been defined");
        return;
    }
    ShowPatternList(c.window.GMGraph(), c.window.view(), &c.frame);
    c.window.setFocus();
    c.window.GraphPaint();
}

void nameAPattern(CommandContext& c)
{
    if (refusedUnlessPatternLibrary(c))
        return;
    NameAPattern(c.window.GMGraph(), c.window.view(), c.window.edit());
    c.window.GraphPaint();
}

// Releasing either library tool makes the chart an ordinary one again. The kind is saved with
// the chart, so a change of it is a change of the chart.
void releaseLibrary(CommandContext& c)
{
    ChartHeader& header = headerOf(c);
    if (header.iLibraryKind != 0)
        c.window.view().iModified = -1;
    header.iLibraryKind = 0;
}

void useAsFontLibrary(CommandContext& c)
{
    if (c.tool.ToolState() == 1) {
        UseAsFontLibrary(c.iInstance);
        int32_t tooSmall = 0;
        CheckLibrarySize(c.iInstance, tooSmall);
        if (tooSmall != 0) {
            // Releasing the tool runs this command again, which unmarks the chart and repaints.
            c.tool.setToolState(0);
            return;
        }
    } else {
        releaseLibrary(c);
    }
    c.window.GraphPaint();
}

void useAsPatternLibrary(CommandContext& c)
{
    if (c.tool.ToolState() == 1)
        UseAsPatternLibrary(c.iInstance);
    else
        releaseLibrary(c);
    c.window.GraphPaint();
}

void showAbout(CommandContext& c)
{
    GMXAbout about({}, &c.frame);
    about.okButton()->setVisible(true);
    about.exec();
}

void wireWindowArrangements(CommandDispatcher& d)
{
    for (const auto& [id, arrangement] : {std::pair{"ToolCascade", Arrangement::Cascade},
                                          std::pair{"ToolTileHorizontal", Arrangement::TileHorizontal},
                                          std::pair{"ToolTileVertical", Arrangement::TileVertical}})
        d.RegisterCommand(id, [arrangement](CommandContext& c) { ArrangeChartWindows(*c.frame.mdiArea(), arrangement); });
}

void wireHelp(CommandDispatcher& d)
{
    d.RegisterCommand("ToolHelpContents", [](CommandContext&) { HelpContents(); });
    d.RegisterCommand("ToolHelpSearch", [](CommandContext&) { HelpSearch(); });
    d.RegisterCommand("ToolHelpTechnicalSupport", [](CommandContext&) { HelpOnKeyword("Technical Support"); });
    d.RegisterCommand("ToolHelpAbout", showAbout);
    d.RegisterCommand("ToolWebCustomer", [](CommandContext&) { OpenWebPage(settings::sCustomerPage); });
    d.RegisterCommand("ToolWebHome", [](CommandContext&) { OpenWebPage(settings::sHomePage); });
}

} // namespace

void WireLibraryWindowHelpCommands(CommandDispatcher& d)
{
    d.RegisterCommand("ToolUseAsFontLibrary", useAsFontLibrary);
    d.RegisterCommand("ToolUseAsPatternLibrary", useAsPatternLibrary);
    d.RegisterCommand("ToolLibraryProperties", [](CommandContext& c) { imports::ShowFontLibraryOptions(&c.frame); });
    d.RegisterCommand("ToolEditPatternList", editPatternList);
    d.RegisterCommand("ToolNameAPattern", nameAPattern);
    wireWindowArrangements(d);
    wireHelp(d);
}

} // namespace gmh::frame
