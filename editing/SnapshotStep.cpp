/*
 * Puts the question only when the snapshot fails; any answer but Yes counts as a refusal and
 * leaves the undo history alone.
 */
#include "editing/SnapshotStep.h"

#include "document/ChartObject.h"
#include "platform/Prompt.h"

namespace gmh {

bool SnapshotStep(CGMGraph& graph, const std::string& title)
{
    if (graph.TakeSnapshot())
        return true;
    if (CurrentPrompt().message(kSnapshotFailedQuestion, MsgButtons::YesNo, MsgIcon::Question, title) != MsgResult::Yes)
        return false;
    graph.ResetUndo();
    return true;
}

} // namespace gmh
