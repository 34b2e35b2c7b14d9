#pragma once
// One launcher per user: an exclusive lock on a file in the user's runtime folder.
// The kernel drops the lock when the holder dies, so a crash never blocks a new start.

#include <string>
#include <string_view>

namespace qx {

// $XDG_RUNTIME_DIR + "/" + name; without a runtime folder, the temporary folder +
// "/" + name + "-" + the user's numeric id.
std::string SingleInstanceLockPath(std::string_view name);

class TSingleInstanceLock {
  public:
    TSingleInstanceLock() = default;
    ~TSingleInstanceLock();
    TSingleInstanceLock(const TSingleInstanceLock&) = delete;
    TSingleInstanceLock& operator=(const TSingleInstanceLock&) = delete;

    enum class TResult {
        Acquired,
        HeldElsewhere,
        Unavailable, // the lock file cannot be opened: nobody can be told apart
    };
    TResult Acquire(const std::string& path);
    void Release();
    bool Held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

} // namespace qx
