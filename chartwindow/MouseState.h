#pragma once
// The mouse and scroll state that the chart surface's mouse handlers, the rubber band, the scroll
// bars and the tool switch-offs share. One set for the program: only one mouse button is held
// and only one chart window scrolls at a time. Flags are Longs, true = -1.
#include <cstdint>

namespace gmh::chartwindow {

// A mouse button that went down on the chart surface is held; the tracking draws only then.
extern int32_t iMouseDown;
// A straight line is being dragged.
extern int32_t iLineStarted;
// A sticky line waits for its next end point, its rubber band on the surface.
extern int32_t iStickyChain;
// One-shot: the next scroll change updates the view record only and paints nothing. Set it
// only just before a value that differs from the bar's own, or it swallows an unrelated scroll.
extern int32_t iScrollNoPaint;

} // namespace gmh::chartwindow
