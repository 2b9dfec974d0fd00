#pragma once
// One running copy: the first run holds a lock file; a lock left by a run that crashed is stale
// and refuses nothing.
#include <QLockFile>
#include <QString>
#include <memory>

namespace gmh::frame {

class SingleInstance {
public:
    // `lockFile` defaults to "GMHome.lock" in the user's runtime folder.
    explicit SingleInstance(const QString& lockFile = DefaultLockFile());

    // True when this is the only running copy (the lock is held until this object goes).
    bool acquired() const { return acquired_; }

    static QString DefaultLockFile();

private:
    std::unique_ptr<QLockFile> lock_;
    bool acquired_ = false;
};

// When `instance` did not get the lock: shows "Gridmoor Home is already running" and returns
// true (this copy ends).
bool RefuseSecondCopy(const SingleInstance& instance);

} // namespace gmh::frame
