#pragma once
// The first step of every command that changes a chart as a whole: take an undo snapshot. When
// the snapshot cannot be written the user chooses, under the command's own title, between
// going on without undo (the history is forgotten, so that no undo step can restore a chart
// older than this change) and leaving the chart as it is.
#include <string>

namespace gmh {

class CGMGraph;

inline constexpr const char* kSnapshotFailedQuestion = "Could not take snapshot - continue without undo?";

// True when the command may go on: the snapshot was taken (or undo is off), or it failed and
// the user answered Yes, which resets the undo history. False when the user answered No; the
// command must then stop with the chart unchanged.
bool SnapshotStep(CGMGraph& graph, const std::string& title);

} // namespace gmh
