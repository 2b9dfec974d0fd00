#pragma once
// The toolbar layout file (GMHome5.Atb): a readable UTF-8 text of our own.
//
//   # a comment line
//   GMHomeToolbarLayout 1                first line that is not a comment or blank
//   allowallup "Library"                 a group whose pressed tool a click releases again
//   menubar                              the menus of the menu bar, in order:
//     item mnuFile
//   tool mnuFile menu                    a tool: id and kind (button, state, menu)
//     caption "&File"
//     item ToolNew                       menu tools list their entries;
//     separator                          a separator stands before the next item
//     item ToolSave
//   tool ToolNew button
//     caption "&New"
//     description "start a new graph"    shown in the status bar
//     tooltip "new"
//     icon document-new new.svg          theme names and shipped icon files, first found wins
//   toolbar Standard                     a toolbar: name, then its caption and items
//     caption "Standard"
//     item ToolNew
//
// Further tool lines: group "name", state N, enabled 0|1, visible 0|1, style N, option 0|1,
// dropdown 0|1, picture "file". Words are bare or in double quotes (with \" \\ \n escapes);
// indentation means nothing. A file that breaks any of this, names a tool that does not
// exist, nests a menu inside itself or has an empty menu bar is refused as a whole.
#include <QString>
#include <cstddef>

#include "controls/ToolBarControl.h"

namespace gmh::controls {

class LayoutFile {
public:
    static constexpr int kInvalidFormat = 321; // "Invalid file format"
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

    // The layout in `text`, its tools made for `control` (not yet part of it); RuntimeError
    // kInvalidFormat with the line number when the text is damaged.
    static ToolBarLayout parse(ToolBarControl& control, const QString& text);
    static QString write(const ToolBarLayout& layout);
};

} // namespace gmh::controls
