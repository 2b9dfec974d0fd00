/*
 * Builds the ordered table of cases once and searches it for the first case that accepts an id.
 * Small builder functions fill in the rows, setting the kind, the exact ids or the ends of a
 * range. The position the search returns is also the index of the case's body in the dispatcher,
 * so table order decides both which case wins and where its body is kept.
 */
#include "frame/CommandVocabulary.h"

#include <initializer_list>

namespace gmh::frame {

namespace {

// The kind stays at its default, Command. The list must hold at least one id, since the first
// becomes the key and key() reads it without a check.
CommandCase command(std::initializer_list<const char*> ids)
{
    CommandCase c;
    for (const char* id : ids)
        c.labels.push_back(QString::fromLatin1(id));
    return c;
}

// Such a row still has a use: the id is found and ends there, and an attempt to register a body
// under it throws.
CommandCase noAction(const char* id)
{
    CommandCase c = command({id});
    c.kind = CaseKind::NoAction;
    return c;
}

// The kind passed in decides what the dispatcher itself does on the click; like a case without
// action, the row takes no body.
CommandCase menuTitle(const char* id, CaseKind kind)
{
    CommandCase c = command({id});
    c.kind = kind;
    return c;
}

// Stores the first id as the only label, which makes it both the key and the lower bound. Setting
// the last id is what turns the case into a range, so it must not be empty.
CommandCase range(const char* first, const char* last)
{
    CommandCase c = command({first});
    c.rangeLast = QString::fromLatin1(last);
    return c;
}

// A family can register a command only if its key has a row here. The dispatcher sizes its list
// from this table and looks positions up at run time, so a row may be inserted anywhere, provided
// no earlier row already matches its ids; otherwise the new row would never run.
std::vector<CommandCase> buildVocabulary()
{
    // The two kinds differ in the argument the dispatcher hands to ClearStates: true for keep,
    // false for release.
    constexpr CaseKind keep = CaseKind::ClearStatesKeepSelect;
    constexpr CaseKind release = CaseKind::ClearStatesReleaseSelect;
    return {
        // File
        menuTitle("mnuFile", keep),
        command({"ToolNew"}),
        command({"ToolOpen"}),
        command({"ToolClose"}),
        command({"ToolSave"}),
        command({"ToolSaveAs"}),
        command({"ToolImport"}),
        command({"ToolPrintGraph"}),
        command({"ToolPrintPreview"}),
        command({"ToolPrintChart"}),
        noAction("ToolPrintSetup"),
        command({"ToolDeleteFile"}),
        noAction("ToolRecover"),
        command({"ToolRecoverRevert"}),
        command({"ToolRecoverFromBackup"}),
        command({"ToolRecoverFromSnapshot"}),
        command({"ToolLast1"}),
        command({"ToolLast2"}),
        command({"ToolLast3"}),
        command({"ToolLast4"}),
        command({"ToolLast5"}),
        command({"ToolExit"}),
        // Edit
        menuTitle("mnuEdit", keep),
        command({"ToolUndo"}),
        command({"ToolRedo"}),
        command({"ToolCut"}),
        command({"ToolCopy"}),
        command({"ToolPaste"}),
        command({"ToolReusePattern"}),
        noAction("ToolPastePattern"),
        range("ToolPaste00", "ToolPaste99"),
        command({"ToolSelectPatternLib"}),
        command({"ToolDelete"}),
        command({"ToolSelect"}),
        command({"ToolSelectAll"}),
        command({"ToolFlipH"}),
        command({"ToolFlipV"}),
        command({"ToolRotate"}),
        noAction("ToolFlipCopy"),
        command({"ToolFlipCopyT"}),
        command({"ToolFlipCopyB"}),
        command({"ToolFlipCopyL"}),
        command({"ToolFlipCopyR"}),
        command({"ToolFill"}),
        command({"ToolFlood"}),
        command({"ToolEditLine"}),
        command({"ToolContext"}),
        command({"ToolPreferences"}),
        command({"ToolProperties"}),
        // View
        menuTitle("mnuView", release),
        command({"ToolViewSymbols"}),
        command({"ToolViewGrid"}),
        noAction("ToolGridColors"),
        command({"ToolViewLines"}),
        noAction("ToolLineWidth"),
        command({"ToolLineWidth1"}),
        command({"ToolLineWidth2"}),
        command({"ToolLineWidth3"}),
        command({"ToolLineWidth4"}),
        command({"ToolLineWidth5"}),
        // The French Knots submenu head of the layout, and the id older layouts gave it.
        noAction("ToolViewSpecials"),
        noAction("ToolViewSpecial"),
        command({"ToolZoomIn"}),
        command({"ToolZoomOut"}),
        command({"ToolZoom"}),
        command({"ToolViewSilhouette"}),
        command({"ToolViewStatus"}),
        noAction("ToolStatusOptions"),
        command({"ToolRuler"}),
        command({"ToolShowCenter"}),
        command({"ToolFabric"}),
        command({"ToolRedraw"}),
        // Key
        noAction("mnuChart"),
        command({"ToolChangeColorChart"}),
        command({"ToolIdentify"}),
        command({"ToolShowSymbol"}),
        command({"ToolChartMerge"}),
        command({"ToolRemoveDuplicates"}),
        command({"ToolRemoveUnused"}),
        command({"ToolRemoveUnusedLines"}),
        noAction("ToolSelectFlossTable"),
        range("TT00", "TT19"),
        command({"ToolEditFlossTable"}),
        command({"ToolSaveAsPalette"}),
        noAction("ToolClearColorChart"),
        command({"ToolClearChartAll"}),
        command({"ToolClearChartSymbols"}),
        command({"ToolClearChartLines"}),
        noAction("ToolSortColorKey"),
        command({"ToolNoSort"}),
        command({"ToolSortByNumber"}),
        command({"ToolSortByFamily"}),
        command({"ToolSortByShortName"}),
        command({"ToolSortByLongName"}),
        // Stitches
        menuTitle("mnuStitches", release),
        command({"ToolFull", "ToolDiagHalf", "ToolVHHalf", "ToolDiagQtr", "ToolVHQtr", "ToolSpecial"}),
        command({"ToolLines", "ToolSticky"}),
        // Tools
        menuTitle("mnuTools", release),
        command({"ToolText"}),
        noAction("ToolInsertDelete"),
        command({"ToolShift"}),
        command({"ToolResize"}),
        command({"ToolCalculator"}),
        command({"ToolAroundSameSymbol"}),
        command({"ToolAroundAllSymbols"}),
        // Library
        noAction("mnuLibrary"),
        command({"ToolUseAsFontLibrary"}),
        command({"ToolUseAsPatternLibrary"}),
        command({"ToolLibraryProperties"}),
        noAction("ToolCellProperties"),
        command({"ToolEditPatternList"}),
        command({"ToolNameAPattern"}),
        // Window
        noAction("mnuWindow"),
        command({"ToolCascade"}),
        command({"ToolTileHorizontal"}),
        command({"ToolTileVertical"}),
        // Help
        noAction("mnuHelp"),
        command({"ToolHelpContents"}),
        command({"ToolHelpSearch"}),
        command({"ToolHelpTechnicalSupport"}),
        command({"ToolHelpAbout"}),
        noAction("ToolGMWeb"),
        command({"ToolWebCustomer"}),
        command({"ToolWebHome"}),
        // The view families of the submenus and popup menus
        command({"ToolSpecialsWhite"}),
        command({"ToolSpecialsBlack"}),
        command({"ToolSpecialsColor"}),
        command({"ToolSpecialsStitches"}),
        command({"ToolSpecialsOff"}),
        command({"ToolLinesStyles"}),
        command({"ToolLinesColor"}),
        command({"ToolLinesWhite"}),
        command({"ToolLinesBlack"}),
        command({"ToolLinesOff"}),
        command({"ToolSymbolsSymbols"}),
        command({"ToolSymbolsColor"}),
        command({"ToolSymbolsStitches"}),
        command({"ToolSymbolsBlocks"}),
        command({"ToolSymbolsOff"}),
        command({"ToolGridStyleFull"}),
        command({"ToolGridStyleThin"}),
        command({"ToolGridStyleCounting"}),
        command({"ToolGridStyleDotted"}),
        command({"ToolGridStyleOff"}),
        command({"ToolStatusDrawingColor"}),
        command({"ToolStatusGraphSize"}),
        command({"ToolStatusCursorLocation"}),
        command({"ToolStatusFabricColor"}),
        command({"ToolStatusZoomLevel"}),
        command({"ToolStatusBlackboardLocation"}),
        command({"ToolStatusIdentifyColor"}),
        command({"ToolZoom1"}),
        command({"ToolZoom2"}),
        command({"ToolZoom3"}),
        command({"ToolZoom4"}),
        command({"ToolZoom5"}),
        command({"ToolZoom6"}),
        command({"ToolZoom7"}),
        command({"ToolZoom8"}),
        command({"ToolZoom9"}),
    };
}

} // namespace

// Ranges compare text, not numbers, and both ends belong to them. "ToolPaste07" lies inside, but
// so does "ToolPaste5", because 5 sorts between 0 and 9 at that position. "ToolPaste" is shorter
// than the first id and sorts before it, and "ToolPastePattern" sorts after "ToolPaste99" because
// P comes after 9. Likewise "TT150" falls inside "TT00" to "TT19", while "TT5" does not.
bool CommandCase::matches(const QString& id) const
{
    // A range looks at its first label alone; further labels would be ignored.
    if (!rangeLast.isEmpty())
        return QString::compare(id, labels.front(), Qt::CaseSensitive) >= 0 &&
               QString::compare(id, rangeLast, Qt::CaseSensitive) <= 0;
    for (const QString& label : labels)
        if (id == label)
            return true;
    return false;
}

// Built on the first call and kept until the program ends, so references to it and its rows stay
// valid. The dispatcher depends on size and order being the same on each call, which is why the
// table is handed out as const.
const std::vector<CommandCase>& CommandVocabulary()
{
    static const std::vector<CommandCase> vocabulary = buildVocabulary();
    return vocabulary;
}

// Searches from the front and stops at the first match, so an exact row placed before a range
// takes its id away from that range. "TT20" sorts after "TT19" and has no row of its own, so it
// gives -1, on which the dispatcher runs no case.
int FindCommandCase(const QString& id)
{
    const std::vector<CommandCase>& cases = CommandVocabulary();
    for (size_t i = 0; i < cases.size(); ++i)
        if (cases[i].matches(id))
            return static_cast<int>(i);
    return -1;
}

} // namespace gmh::frame
