#include "shared/ProtocolHeader.h"

#include "shared/TextUtil.h"
#include "shared/StreamIO.h"
#include "shared/FileUtil.h"
#include "shared/FormatKeys.h"
#include "shared/ItemData.h"
#include "shared/QuorixProtocol.h"

#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qx {

namespace {

// Reads up to count bytes at offset into out; returns how many it read.
using TReadAt = std::function<size_t(uint64_t offset, size_t count, uint8_t* out)>;

constexpr size_t ContainerHeadSize = TItemData::MagicSize + 4;

// The walk the loader makes over the two containers, reading only their heads: a
// container counts as cut short exactly when the loader would reject it, and the next one
// starts where the loader's stream would stand after it.
bool ContainersComplete(uint64_t position, uint64_t size, const TReadAt& readAt) {
    for (int container = 0; container < 2; ++container) {
        if (position > size || size - position < ContainerHeadSize) return false;
        uint8_t head[ContainerHeadSize];
        if (readAt(position, ContainerHeadSize, head) != ContainerHeadSize) return false;
        if (std::memcmp(head, TItemData::Magic, TItemData::MagicSize) != 0) {
            // A foreign container: the loader gives up on it after its magic.
            position += TItemData::MagicSize;
            continue;
        }
        const uint8_t* b = head + TItemData::MagicSize;
        const auto stored = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                                 static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
        position += ContainerHeadSize;
        if (stored <= 0) continue;
        if (static_cast<uint64_t>(stored) > size - position) return false;
        position += static_cast<uint64_t>(stored);
    }
    return true;
}

// The fixed head, read field by field as the loader's stream reads it (a stored text
// length beyond the cap is skipped, not read), so no more than the head's texts are ever
// held, however large the file. False when the data ends inside it.
bool ParseHead(uint64_t size, const TReadAt& readAt, TProtocolHeader& header, uint64_t& end) {
    uint64_t position = 0;
    auto readInt32 = [&](int32_t& v) {
        uint8_t b[4];
        if (size - position < 4 || readAt(position, 4, b) != 4) return false;
        TByteStream s(b, 4);
        v = ReadStreamInt32(s);
        position += 4;
        return true;
    };
    int32_t version = 0;
    if (!readInt32(version) || version != TQuorixProtocol::FileVersion) return false;
    std::string* texts[4] = {&header.ScenarioCategory, &header.ScenarioName, &header.UserName, &header.GroupName};
    for (int i = 0; i < 4; ++i) {
        int32_t stored = 0;
        if (!readInt32(stored) || stored < 0 || static_cast<uint64_t>(stored) > size - position) return false;
        std::string text(static_cast<size_t>(std::min(stored, MaxStoredTextLength)), '\0');
        if (readAt(position, text.size(), reinterpret_cast<uint8_t*>(text.data())) != text.size()) return false;
        *texts[i] = XorText(text, formatkeys::HeaderXorBytes[i]);
        position += static_cast<uint64_t>(stored);
    }
    uint8_t times[16];
    if (size - position < sizeof times || readAt(position, sizeof times, times) != sizeof times) return false;
    TByteStream s(times, sizeof times);
    header.StartTime = ReadStreamDouble(s);
    header.FinishTime = ReadStreamDouble(s);
    end = position + sizeof times;
    return true;
}

bool ReadHeader(uint64_t size, const TReadAt& readAt, TProtocolHeader& header) {
    header = {};
    uint64_t end = 0;
    if (ParseHead(size, readAt, header, end) && ContainersComplete(end, size, readAt))
        return true;
    header = {};
    return false;
}

} // namespace

bool ReadProtocolHeaderFromBytes(const uint8_t* data, size_t size, TProtocolHeader& header) {
    const TReadAt readAt = [&](uint64_t offset, size_t count, uint8_t* out) -> size_t {
        if (offset >= size) return 0;
        const size_t n = static_cast<size_t>(std::min<uint64_t>(count, size - offset));
        std::memcpy(out, data + offset, n);
        return n;
    };
    return ReadHeader(size, readAt, header);
}

namespace {

// The head of the open file of the given size; closes the file.
bool ReadOpenFileHeader(int fd, uint64_t size, TProtocolHeader& header) {
    // One block holds the head of every protocol with names of ordinary length.
    uint8_t prefix[4096];
    size_t prefixSize = 0;
    const TReadAt readFile = [fd](uint64_t offset, size_t count, uint8_t* out) -> size_t {
        size_t done = 0;
        while (done < count) {
            const ssize_t n = ::pread(fd, out + done, count - done, static_cast<off_t>(offset + done));
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        return done;
    };
    prefixSize = readFile(0, static_cast<size_t>(std::min<uint64_t>(sizeof prefix, size)), prefix);
    const TReadAt readAt = [&](uint64_t offset, size_t count, uint8_t* out) -> size_t {
        if (offset + count <= prefixSize) {
            std::memcpy(out, prefix + offset, count);
            return count;
        }
        return readFile(offset, count, out);
    };
    const bool ok = ReadHeader(size, readAt, header);
    ::close(fd);
    return ok;
}

} // namespace

bool ReadProtocolHeader(std::string_view path, TProtocolHeader& header) {
    header = {};
    const int fd = ::open(ToFsPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // A file beyond the protocol limit is one the loader refuses.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 || st.st_size > filelimits::Protocol) {
        ::close(fd);
        return false;
    }
    return ReadOpenFileHeader(fd, static_cast<uint64_t>(st.st_size), header);
}

bool ReadProtocolHeaderAt(int folder, std::string_view name, uint64_t size, TProtocolHeader& header) {
    header = {};
    if (size > static_cast<uint64_t>(filelimits::Protocol)) return false;
    const int fd = ::openat(folder, ToFsPath(name).c_str(), O_RDONLY | O_CLOEXEC);
    return fd >= 0 && ReadOpenFileHeader(fd, size, header);
}

} // namespace qx
