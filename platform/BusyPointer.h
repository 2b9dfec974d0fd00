#pragma once
// The busy pointer (hourglass) while a long operation runs. Each operation holds a
// BusyPointerScope and says how the pointer is shown where it runs (a chart's hooks, the file
// hooks, the application's override cursor); scopes nest, and only the outermost one shows the
// pointer and takes it away again, so an inner operation that ends never clears the pointer
// of the one around it.
#include <functional>

#include "platform/FlagScope.h"

namespace gmh {

class BusyPointerScope : public FlagScope<bool> {
public:
    using Show = std::function<void(const bool& on)>;
    explicit BusyPointerScope(Show show);
};

// Shows the pointer through `hooks.busy(on)` (the chart hooks and the file hooks both have one).
template <class Hooks>
BusyPointerScope::Show ShownBy(Hooks& hooks)
{
    return [&hooks](const bool& on) { hooks.busy(on); };
}

// Some BusyPointerScope is alive.
bool BusyPointerShown();

} // namespace gmh
