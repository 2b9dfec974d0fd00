#pragma once
// The dispatcher's cases of the edit tools that put the active chart window into a lasting mode
// (Delete, Select, Flood Fill, Edit Line: they stay pressed while their mode is on) and of
// Select All, which selects the whole used area and presses Select. The chart window's mouse
// handlers do the work while a mode is on; these cases start and end the modes, keep Delete and
// Select from being pressed together and choose the cursor.
//
// Where a case releases or presses a tool only to show a state, the busy flag is held around
// that change, so the click it raises runs no case; the two changes made without it (Flood
// Fill's release for want of a colour, Select's release inside ClearStates) run their case
// nested, on purpose.
namespace gmh::frame {

struct CommandContext;

void DeleteToolCase(CommandContext& c);
void SelectToolCase(CommandContext& c);
// Decision: a rectangle already shown is taken off first, so no stale mark stays behind.
void SelectAllCase(CommandContext& c);
void FloodToolCase(CommandContext& c);
void EditLineToolCase(CommandContext& c);

} // namespace gmh::frame
