#pragma once
// Convert: the import's picture becomes the chart of the active chart window.
//
// Nothing of the chart changes until the conversion is known to finish. First the picture and
// the current floss table are checked, and a chart with unsaved changes asks "Save changes to: "
// as closing does; then the key entries and cells are computed without touching the chart
// (PictureConversion.h); only then is the chart reset and filled: blackboard grown, chart made
// empty and untitled, key entries and full stitches stored, marked modified and its used size
// measured; the chart and, while it is shown, the silhouette are drawn afresh.
//
// The target is the frame's active chart window at the moment of conversion. The progress goes to
// the callback, which the import window connects to its gauge.
#include <span>

#include "document/FlossEntry.h"
#include "import/IndexedView.h"
#include "import/PictureConversion.h"

namespace gmh::imports {

// The entries of the current floss table (FlossEntries up to FlossHeader's last index).
std::span<const FlossEntry> CurrentFlossTable();

// The checks before anything is computed. Without a chart window nothing happens; without a
// picture "No image is present" and with an empty floss table "The current floss table has no
// colors to match the picture with" are shown (title "Import"). A modified chart asks whether to
// save it: Yes presses the Save tool and goes on only when the chart was saved, No goes on,
// Cancel stops. False when the conversion must not go on.
bool ReadyToConvert(const IndexedView& picture);

// Puts a finished computation into the active chart window's chart.
void CommitConversion(const ConversionResult& result);

// The whole command; true when the chart was replaced. The picture is converted as
// ComputeConversionOfPicture does, against the current floss table: a leaned copy is reduced,
// and the picture (the window's, with its own colors) stays as it is.
bool ConvertImageToChart(const IndexedView& picture, float fColorsPossible, const ConversionSettings& settings,
                         const ConversionProgress& progress = {});

} // namespace gmh::imports
