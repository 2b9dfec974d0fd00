#pragma once
// Puts a global back as it was when the test that changes it ends, so that tests run in any
// order in one process see the program's values.

namespace gmh::test {

template <class T>
class RestoreOnExit {
public:
    explicit RestoreOnExit(T& global) : global_(global), saved_(global) {}
    ~RestoreOnExit() { global_ = saved_; }
    RestoreOnExit(const RestoreOnExit&) = delete;
    RestoreOnExit& operator=(const RestoreOnExit&) = delete;

private:
    T& global_;
    T saved_;
};

} // namespace gmh::test
