/*
 * Maps tool ids to standard keys in a fixed table and resolves a tool's row into key sequences
 * when asked. The table holds symbolic keys rather than sequences, so the platform's bindings are
 * looked up on each call.
 */
#include "frame/CommandKeys.h"

namespace gmh::frame {

const std::vector<CommandKey>& CommandKeys()
{
    using K = QKeySequence;
    static const std::vector<CommandKey> keys = {
        // File
        {"ToolNew", K::New},
        {"ToolOpen", K::Open},
        {"ToolSave", K::Save},
        {"ToolSaveAs", K::SaveAs, "Ctrl+Shift+S"},
        {"ToolPrintGraph", K::Print},
        {"ToolClose", K::Close},
        {"ToolExit", K::Quit, "Ctrl+Q"},
        // Edit
        {"ToolUndo", K::Undo},
        {"ToolCut", K::Cut},
        {"ToolCopy", K::Copy},
        {"ToolPaste", K::Paste},
        {"ToolDelete", K::Delete},
        {"ToolSelectAll", K::SelectAll},
        // View
        {"ToolZoomIn", K::ZoomIn},
        {"ToolZoomOut", K::ZoomOut},
        // Help
        {"ToolHelpContents", K::HelpContents},
    };
    return keys;
}

QList<QKeySequence> KeysOfTool(const QString& id)
{
    for (const CommandKey& row : CommandKeys())
        if (id == QLatin1String(row.id)) {
            // The platform may bind several sequences, and all are returned. The fallback replaces
            // only an empty list and is parsed as portable text, so "Ctrl+Shift+S" reads the same
            // in any interface language.
            QList<QKeySequence> keys = QKeySequence::keyBindings(row.key);
            if (keys.isEmpty() && row.fallback)
                keys << QKeySequence(QString::fromLatin1(row.fallback), QKeySequence::PortableText);
            return keys;
        }
    return {};
}

} // namespace gmh::frame
