/*
 * Pins down the tools, menus, groups and toolbars that a newly built tool bar control contains.
 * Each test builds its own control and compares what it reports with literal tables, so the tests
 * share no state and can run in any order. Menus are flattened to text by a recursive helper,
 * which puts order, separators and nesting into one comparison. The group and toolbar tests
 * instead walk the list of all tools and collect sets from it, so a tool added to the control
 * without updating the tables can make them fail.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <map>

#include "controls/ToolBarControl.h"
#include "support/QtPrint.h"

using gmh::controls::ToolBarControl;
using gmh::controls::ToolKind;

namespace {

// A menu's entries as text: ids, "-" for a separator, a submenu's entries in brackets.
QString describe(const ToolBarControl& control, const QString& menu)
{
    // Walks the entries in order and calls itself for an entry whose tool is a menu, so nested
    // menus appear in brackets after their id, as in "ToolRecover [ToolRecoverRevert ...]". It
    // relies on no menu containing itself, directly or through a submenu, because nothing else
    // would end the recursion.
    QStringList parts;
    for (const auto& e : control.Tools().Item(menu).entries()) {
        // A separator is not an entry of its own but a flag on the entry that follows it, so the
        // dash is written before that entry's id.
        if (e.separatorBefore)
            parts << "-";
        const auto& tool = control.Tools().Item(e.id);
        parts << (tool.kind() == ToolKind::Menu ? e.id + " [" + describe(control, e.id) + "]" : e.id);
    }
    return parts.join(' ');
}

TEST(BuiltInToolSet, MenuBarHoldsTheNineMenusInOrder)
{
    ToolBarControl control;
    // Joining id and caption into one string checks the order, the number of menus and the
    // captions together. The ampersand marks the access key, so its position is part of the
    // expected text.
    QStringList bar;
    for (const auto& e : control.menuBar())
        bar << e.id + "=" + control.Tools().Item(e.id).ToolCaption();
    EXPECT_EQ(bar.join(' '), "mnuFile=&File mnuEdit=&Edit mnuView=&View mnuChart=&Key mnuStitches=&Stitches "
                             "mnuTools=&Tools mnuLibrary=&Library mnuWindow=&Window mnuHelp=&Help");
}

TEST(BuiltInToolSet, MenusListTheirEntriesSeparatorsAndSubmenus)
{
    ToolBarControl control;
    // The map is sorted by menu id, which affects only the order in which menus are checked; the
    // order inside each string is what counts. Besides the nine menus of the bar it covers four
    // that are not on it: mnuSymbols, mnuGridStyle, mnuLines and mnuZoom. Entries refer to tools
    // by id, so one tool can stand in several menus, as ToolText does under both mnuTools and
    // mnuLibrary.
    const std::map<QString, QString> menus{
        {"mnuFile", "ToolNew ToolOpen ToolClose ToolSave ToolSaveAs - ToolPrintGraph ToolPrintPreview ToolPrintChart - "
                    "ToolImport - ToolRecover [ToolRecoverRevert ToolRecoverFromBackup ToolRecoverFromSnapshot] "
                    "ToolDeleteFile ToolExit - ToolLast1 ToolLast2 ToolLast3 ToolLast4 ToolLast5"},
        {"mnuEdit", "ToolUndo - ToolCut ToolCopy ToolPaste ToolDelete - ToolSelect ToolSelectAll - ToolFlipH ToolFlipV "
                    "ToolRotate ToolFlipCopy [ToolFlipCopyT ToolFlipCopyB ToolFlipCopyL ToolFlipCopyR] - ToolFill "
                    "ToolFlood - ToolEditLine - ToolProperties ToolPreferences"},
        {"mnuView", "ToolViewSymbols ToolViewGrid ToolViewLines ToolLineWidth [ToolLineWidth1 ToolLineWidth2 "
                    "ToolLineWidth3 ToolLineWidth4 ToolLineWidth5] ToolViewSpecials [ToolSpecialsWhite ToolSpecialsBlack "
                    "ToolSpecialsColor ToolSpecialsStitches ToolSpecialsOff] - ToolZoomIn ToolZoomOut ToolZoom - "
                    "ToolViewSilhouette ToolViewStatus ToolStatusOptions [ToolStatusDrawingColor ToolStatusGraphSize "
                    "ToolStatusCursorLocation ToolStatusFabricColor ToolStatusZoomLevel ToolStatusBlackboardLocation "
                    "ToolStatusIdentifyColor] ToolShowCenter ToolFabric ToolRedraw"},
        {"mnuChart", "ToolChangeColorChart ToolIdentify ToolChartMerge ToolRemoveDuplicates ToolRemoveUnused "
                     "ToolRemoveUnusedLines ToolSelectFlossTable [TT00 TT01] ToolEditFlossTable ToolSaveAsPalette "
                     "ToolClearColorChart [ToolClearChartAll ToolClearChartSymbols ToolClearChartLines] ToolSortColorKey "
                     "[ToolNoSort ToolSortByNumber ToolSortByFamily ToolSortByShortName ToolSortByLongName]"},
        {"mnuStitches", "ToolFull ToolDiagHalf ToolVHHalf ToolDiagQtr ToolVHQtr ToolSpecial ToolLines ToolSticky"},
        {"mnuTools", "ToolText ToolShift ToolResize ToolCalculator ToolAutoBackstitch [ToolAroundSameSymbol "
                     "ToolAroundAllSymbols]"},
        {"mnuLibrary", "ToolUseAsFontLibrary ToolUseAsPatternLibrary - ToolLibraryProperties ToolText - "
                       "ToolEditPatternList ToolNameAPattern - ToolReusePattern ToolPastePattern [ToolPaste00] "
                       "ToolSelectPatternLib"},
        {"mnuWindow", "ToolCascade ToolTileHorizontal ToolTileVertical"},
        {"mnuHelp", "ToolHelpContents ToolHelpSearch - ToolHelpTechnicalSupport ToolGMWeb [ToolWebCustomer ToolWebHome] "
                    "- ToolHelpAbout"},
        {"mnuSymbols", "ToolSymbolsSymbols ToolSymbolsColor ToolSymbolsStitches ToolSymbolsBlocks ToolSymbolsOff"},
        {"mnuGridStyle", "ToolGridStyleFull ToolGridStyleThin ToolGridStyleCounting ToolGridStyleDotted ToolGridStyleOff"},
        {"mnuLines", "ToolLinesStyles ToolLinesColor ToolLinesWhite ToolLinesBlack ToolLinesOff"},
        {"mnuZoom", "ToolZoom1 ToolZoom2 ToolZoom3 ToolZoom4 ToolZoom5 ToolZoom6 ToolZoom7 ToolZoom8 ToolZoom9"},
    };
    // The expectation does not stop the loop, so one run reports every menu that differs, each
    // with its id.
    for (const auto& [menu, expected] : menus)
        EXPECT_EQ(describe(control, menu), expected) << menu.toStdString();
}

TEST(BuiltInToolSet, CaptionsOfToolsThatAreEasyToMistype)
{
    ToolBarControl control;
    // The captions are compared with their ampersands, so "E&xit" and "&Exit" would differ. Some
    // of these tools, such as ToolRuler and ToolPasteFile, appear in none of the menus listed
    // above and are reached here by id alone.
    const std::map<QString, QString> captions{
        {"ToolSaveAs", "Save &As"}, {"ToolPrintPreview", "Print Pre&view"}, {"ToolPrintChart", "Print Color &Key"},
        {"ToolImport", "I&mport"}, {"ToolExit", "E&xit"}, {"ToolLast5", "Last Accessed &5"},
        {"ToolProperties", "Chart P&roperties"}, {"ToolPreferences", "&Preferences..."}, {"ToolLineWidth3", "&3"},
        {"ToolSymbolsColor", "Color Symbols"}, {"ToolText", "Chart &Text"}, {"ToolResize", "S&cale Chart"},
        {"ToolHelpTechnicalSupport", "Obtaining &Technical Support"}, {"ToolGMWeb", "Gridmoor on the &Web"},
        {"ToolHelpAbout", "&About Gridmoor"}, {"ToolPaste00", "Paste Entire File"}, {"TT00", "DMC"},
        {"TT01", "Custom"}, {"ToolZoom9", "9"}, {"mnuGridStyle", "GridStyle"}, {"ToolPasteFile", "Paste From File"},
        {"ToolRuler", "Ruler"}, {"ToolStatusZoomLevel", "Zoom Level"}, {"ToolVHQtr", "Vert/Horiz Quarter"},
    };
    for (const auto& [id, caption] : captions)
        EXPECT_EQ(control.Tools().Item(id).ToolCaption(), caption) << id.toStdString();
}

TEST(BuiltInToolSet, GroupsHoldStateButtonsOnly)
{
    ToolBarControl control;
    // Maps each group name to the ids of its tools, in the order in which the control lists them.
    // The comparison of the Fill group below depends on that order.
    std::map<QString, QStringList> groups;
    for (const auto* tool : control.Tools().all()) {
        // An empty group name means the tool belongs to no group; without this skip all such tools
        // would gather under an empty key and be held to the state-button rule.
        if (tool->ToolGroup().isEmpty())
            continue;
        groups[tool->ToolGroup()] << tool->ToolID();
        EXPECT_EQ(tool->kind(), ToolKind::StateButton) << tool->ToolID().toStdString();
    }
    const std::map<QString, int> sizes{{"StitchType", 8}, {"Fill", 2}, {"Library", 2}, {"FlossTable", 2},
                                       {"KeySort", 5}, {"AutoBS", 2}, {"Specials", 5}, {"GridStyle", 5},
                                       {"Symbols", 5}, {"Lines", 5}, {"Zoom", 9}, {"LineWidth", 5}};
    // The number of groups is compared first and is fatal. Together with the sizes below it rules
    // out an unexpected group: with twelve on both sides, an extra one would mean that an expected
    // one is missing, and looking that one up yields an empty list of size 0, which fails.
    ASSERT_EQ(groups.size(), sizes.size());
    for (const auto& [group, size] : sizes)
        EXPECT_EQ(groups[group].size(), size) << group.toStdString();
    EXPECT_EQ(groups["Fill"], (QStringList{"ToolFill", "ToolFlood"}));
    // Just three of the twelve groups are reported here, and the list is compared in order. A new
    // group of this sort has to be added to this list as well as to the sizes.
    EXPECT_EQ(control.allUpGroups(), (QStringList{"Fill", "Library", "AutoBS"}));
}

TEST(BuiltInToolSet, ToolbarsHoldTheToolsWithTooltipsAndTheFourDropDowns)
{
    ToolBarControl control;
    // A set, so a tool that stands on several toolbars is counted once; the 36 below is the number
    // of different tools, not of buttons.
    QSet<QString> onBars;
    for (const auto& bar : control.toolBars())
        for (const auto& e : bar.entries)
            onBars << e.id;
    // Gathered from all tools, not just those on toolbars, so that the two sets come from
    // independent sources and can be checked against each other.
    QSet<QString> described;
    QSet<QString> dropDowns;
    for (const auto* tool : control.Tools().all()) {
        if (!tool->description().isEmpty())
            described << tool->ToolID();
        if (tool->dropDown())
            dropDowns << tool->ToolID();
    }
    EXPECT_EQ(onBars.size(), 36);
    // Holds in both directions: each tool on a toolbar needs a description, and a tool with a
    // description must be on a toolbar. Adding one without the other breaks this check, and adding
    // both changes the count above.
    EXPECT_EQ(onBars, described);
    EXPECT_EQ(dropDowns, (QSet<QString>{"ToolViewGrid", "ToolViewSymbols", "ToolViewLines", "ToolZoom"}));
    // Tooltip and description are separate texts: this drop-down has no tooltip at all, while the
    // checks below read a description from one tool and short tooltips from others.
    EXPECT_TRUE(control.Tools().Item("ToolViewGrid").toolTip().isEmpty());
    EXPECT_EQ(control.Tools().Item("ToolFabric").description(), "change the fabric color (background)");
    EXPECT_EQ(control.Tools().Item("ToolSpecial").toolTip(), "French knots");
    EXPECT_EQ(control.Tools().Item("ToolDiagQtr").toolTip(), "diag. quarter");
}

} // namespace
