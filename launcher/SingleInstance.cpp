#include "launcher/SingleInstance.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace qx {

std::string SingleInstanceLockPath(std::string_view name) {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::string folder = runtime;
        if (folder.back() != '/') folder += '/';
        return folder + std::string(name);
    }
    // The temporary folder is shared by every user: the name carries the user's id, so
    // one user's launcher never stops another's.
    std::error_code ec;
    std::string folder = std::filesystem::temp_directory_path(ec).string();
    if (ec || folder.empty()) folder = "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder + std::string(name) + "-" + std::to_string(::getuid());
}

TSingleInstanceLock::~TSingleInstanceLock() { Release(); }

TSingleInstanceLock::TResult TSingleInstanceLock::Acquire(const std::string& path) {
    Release();
    // Close-on-exec: a training program started meanwhile must not inherit the lock.
    // No following links: in a shared folder another user could plant one.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return TResult::Unavailable;
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) < 0 && errno == EINTR) {
    }
    if (rc < 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? TResult::HeldElsewhere : TResult::Unavailable;
    }
    fd_ = fd;
    return TResult::Acquired;
}

void TSingleInstanceLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_); // closing drops the lock
    fd_ = -1;
}

} // namespace qx
