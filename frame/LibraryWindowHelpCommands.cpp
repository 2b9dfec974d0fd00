// The Library menu (the active chart as a font or pattern library, and the dialogs that edit
// either kind), the Window menu's arrangements and the Help menu.
#include <QMdiArea>
#include <QPushButton>

#include "chartwindow/ChartWindow.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "frame/AboutBox.h"
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"
#include "frame/HelpWindow.h"
#include "frame/MainFrame.h"
#include "frame/WebPages.h"
#include "frame/WindowArrangement.h"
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
    c.window.setFocus();
    c.window.GraphPaint();
}

void nameAPattern(CommandContext& c)
{
    if (refusedUnlessPatternLibrary(c))
        return;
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
    d.RegisterCommand("ToolEditPatternList", editPatternList);
    d.RegisterCommand("ToolNameAPattern", nameAPattern);
    wireWindowArrangements(d);
    wireHelp(d);
}

} // namespace gmh::frame
