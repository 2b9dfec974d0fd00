#pragma once
// A process-wide slot for an implementation of an interface that a lower layer calls and a
// higher layer provides (the user interface installs its message boxes and file dialogs, a
// chart window its repaint hook; tests install scripted ones). Install with an InstallScope,
// which restores the previous implementation when it ends, so scopes nest.
namespace gmh {

template <class Interface>
class Installed {
public:
    // The installed implementation, or nullptr.
    static Interface* get() { return slot(); }

private:
    template <class>
    friend class InstallScope;
    static Interface*& slot()
    {
        static Interface* current = nullptr;
        return current;
    }
};

template <class Interface>
class InstallScope {
public:
    explicit InstallScope(Interface& impl) : previous_(Installed<Interface>::slot())
    {
        Installed<Interface>::slot() = &impl;
    }
    ~InstallScope() { Installed<Interface>::slot() = previous_; }
    InstallScope(const InstallScope&) = delete;
    InstallScope& operator=(const InstallScope&) = delete;

private:
    Interface* previous_;
};

} // namespace gmh
