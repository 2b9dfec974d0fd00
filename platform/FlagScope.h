#pragma once
// Sets a flag for as long as the scope lives and then puts back the value it found there, so
// that scopes nest: an inner scope that ends leaves the flag as the outer scope set it. This is
// the one way the program's busy guards, paint suspensions and the busy pointer are held; none
// is set and cleared by hand, so no early return or exception leaves one stuck.
#include <functional>
#include <utility>

namespace gmh {

template <class T>
class FlagScope {
public:
    FlagScope(T& flag, T value) : flag_(flag), found_(std::exchange(flag, std::move(value))) {}
    // `shown` is told the flag's value whenever this scope changes it (on entry and on the way
    // out), for a flag that something on screen follows; a nested scope that finds the flag set
    // already changes nothing and tells nothing.
    FlagScope(T& flag, T value, std::function<void(const T&)> shown) : FlagScope(flag, std::move(value))
    {
        if (!(flag_ == found_)) {
            shown_ = std::move(shown);
            if (shown_)
                shown_(flag_);
        }
    }
    ~FlagScope()
    {
        flag_ = found_;
        if (shown_)
            shown_(flag_);
    }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

    // The value the flag held when the scope began.
    const T& found() const { return found_; }

private:
    T& flag_;
    T found_;
    std::function<void(const T&)> shown_;
};

} // namespace gmh
