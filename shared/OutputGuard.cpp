/*
 * Decides whether an export may write to a path. TOutputGuard records the device and inode of each
 * input, and Check refuses an output that is one of them before asking SystemFileKind.
 * SystemFileKind opens the file once through TOpenFile, which keeps only regular files, then tries
 * the name and, failing that, content probes in a fixed order: store magic at offset 0, a protocol
 * head, a descrambled scenario whose checksum matches, and a whole table record. Every probe reads
 * through the bounds-checked Read, so a short or malformed file makes a probe return false rather
 * than fail.
 */
#include "shared/OutputGuard.h"

#include "shared/FileUtil.h"
#include "shared/ItemData.h"
#include "shared/QXTableBall.h"
#include "shared/QXTableColor.h"
#include "shared/QXTableText.h"
#include "shared/QuorixProtocol.h"
#include "shared/QuorixScenario.h"
#include "shared/Scrambler.h"
#include "shared/TextUtil.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qx {

namespace {

// Read-only descriptor closed on destruction. The constructor keeps it only when fstat succeeds
// and reports a regular file, so missing paths, directories and devices all give IsOpen false. The
// size is taken once, at open.
class TOpenFile {
  public:
    explicit TOpenFile(std::string_view fsPath) : fd_(::open(std::string(fsPath).c_str(), O_RDONLY | O_CLOEXEC)) {
        struct stat st {};
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) size_ = static_cast<uint64_t>(st.st_size);
        else Close();
    }
    ~TOpenFile() { Close(); }
    TOpenFile(const TOpenFile&) = delete;
    TOpenFile& operator=(const TOpenFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    uint64_t Size() const { return size_; }
    // count bytes at offset, or empty when the file holds fewer.
    std::vector<uint8_t> Read(uint64_t offset, uint64_t count) const {
        // Testing offset first and then count against size_ - offset means offset + count is never
        // computed and cannot wrap. For example, size 10, offset 8, count 4 gives 4 > 2, so the
        // result is empty.
        if (offset > size_ || count > size_ - offset) return {};
        std::vector<uint8_t> out(static_cast<size_t>(count));
        size_t done = 0;
        while (done < out.size()) {
            // pread may return fewer bytes than asked, so the loop goes on from done. End of file
            // or an error gives an empty vector, never a partly filled one.
            const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
            if (n <= 0) return {};
            done += static_cast<size_t>(n);
        }
        return out;
    }
    bool ReadInt32(uint64_t offset, int32_t& v) const {
        const std::vector<uint8_t> b = Read(offset, 4);
        if (b.size() != 4) return false;
        // Little-endian: the bytes 01 00 00 00 give 1.
        v = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                 static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
        return true;
    }

  private:
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_;
    uint64_t size_ = 0;
};

// A file shorter than offset + MagicSize reads empty and counts as no match.
bool StartsWithStoreMagic(const TOpenFile& f, uint64_t offset) {
    const std::vector<uint8_t> magic = f.Read(offset, TItemData::MagicSize);
    return magic.size() == TItemData::MagicSize && std::memcmp(magic.data(), TItemData::Magic, TItemData::MagicSize) == 0;
}

// The fixed head of a protocol followed by a store or by nothing (a file cut short is
// still somebody's protocol).
bool LooksLikeProtocol(const TOpenFile& f) {
    int32_t version = 0;
    if (!f.ReadInt32(0, version) || version != TQuorixProtocol::FileVersion) return false;
    uint64_t position = 4;
    for (int i = 0; i < 4; ++i) {
        int32_t length = 0;
        // A successful ReadInt32 proves position + 4 <= Size, so the subtraction cannot wrap. A
        // negative length, or one running past the end, rejects the file. For example, Size 30,
        // position 4 and length 22 pass, and position becomes 30.
        if (!f.ReadInt32(position, length) || length < 0 || static_cast<uint64_t>(length) > f.Size() - position - 4)
            return false;
        position += 4 + static_cast<uint64_t>(length);
    }
    position += 16; // start and finish time
    // The 16 bytes must still fit; after them there must be the end of the file or a store's
    // magic.
    if (position > f.Size()) return false;
    return position == f.Size() || StartsWithStoreMagic(f, position);
}

bool LooksLikeScenario(const TOpenFile& f) {
    int32_t length = 0, stored = 0;
    if (f.Size() > static_cast<uint64_t>(filelimits::Scenario) || !f.ReadInt32(0, length) || !f.ReadInt32(4, stored))
        return false;
    // Length counts the checksum and the body, so the body is length - 4 bytes from offset 8. With
    // length 12 the body is bytes 8..15. Requiring length >= 8 leaves a body of at least 4 bytes.
    if (length < 8 || static_cast<uint64_t>(length) > f.Size() - 4) return false;
    std::vector<uint8_t> body = f.Read(8, static_cast<uint64_t>(length) - 4);
    if (body.empty()) return false;
    // The checksum is compared over the bytes after ScrambleBytes has run on them with
    // ScenarioKeyText, not over the bytes as stored.
    ScrambleBytes(body.data(), body.size(), ScenarioKeyText());
    return ContainerChecksum(body.data(), body.size()) == static_cast<uint32_t>(stored);
}

// Matches only when ReadFromStream succeeds and consumes every byte. A StreamReadError just means
// the bytes are not this table type.
template <typename TTable> bool ReadsAsTable(const std::vector<uint8_t>& bytes) {
    TByteStream s(bytes.data(), bytes.size());
    TTable table;
    try {
        return table.ReadFromStream(s) && s.Position() == s.Size();
    } catch (const StreamReadError&) {
        return false;
    }
}

// One whole table record and nothing after it.
bool LooksLikeTable(const TOpenFile& f) {
    int32_t version = 0;
    // The size cap and the version range are checked before the whole file is read into memory.
    if (f.Size() > static_cast<uint64_t>(filelimits::Table) || !f.ReadInt32(0, version) || version < 1 ||
        version > TQXTableBall::Version)
        return false;
    const std::vector<uint8_t> bytes = f.Read(0, f.Size());
    return ReadsAsTable<TQXTableBall>(bytes) || ReadsAsTable<TQXTableColor>(bytes) ||
           ReadsAsTable<TQXTableText>(bytes);
}

TOutputClash KindByName(std::string_view fsPath) {
    // Names are lowercased with LowerCaseRu first, so extensions and the two settings names match
    // in any case.
    const std::string name = LowerCaseRu(ExtractFileName(fsPath));
    const std::string ext = ExtractFileExt(name);
    if (ext == ".qxp") return TOutputClash::Protocol;
    if (ext == ".qxs") return TOutputClash::Scenario;
    if (ext == ".tdb" || ext == ".tdc" || ext == ".tdt") return TOutputClash::Table;
    if (ext == ".qxl") return TOutputClash::Playlist;
    if (name == "qx.cfg" || name == "ct.dat") return TOutputClash::Settings;
    return TOutputClash::None;
}

} // namespace

// The name is consulted only after the file opens, so a free name with a system extension still
// gives None. The first probe to match wins, so the order of the probes decides the kind.
TOutputClash SystemFileKind(std::string_view fsPath) {
    const TOpenFile f(fsPath);
    if (!f.IsOpen()) return TOutputClash::None;
    if (const TOutputClash byName = KindByName(fsPath); byName != TOutputClash::None) return byName;
    if (StartsWithStoreMagic(f, 0)) return TOutputClash::Settings;
    if (LooksLikeProtocol(f)) return TOutputClash::Protocol;
    if (LooksLikeScenario(f)) return TOutputClash::Scenario;
    if (LooksLikeTable(f)) return TOutputClash::Table;
    return TOutputClash::None;
}

TOutputGuard::TOutputGuard(const std::vector<std::string>& inputFsPaths) {
    for (const std::string& path : inputFsPaths) {
        struct stat st {};
        // Inputs that cannot be stat'ed are skipped, so they can never match an output.
        if (::stat(path.c_str(), &st) == 0) inputs_.emplace(st.st_dev, st.st_ino);
    }
}

TOutputClash TOutputGuard::Check(std::string_view outputFsPath) const {
    struct stat st {};
    // A path that stat cannot reach counts as a free name.
    if (::stat(std::string(outputFsPath).c_str(), &st) != 0) return TOutputClash::None;
    // The input test comes before the kind test, so an input that is also a protocol is reported
    // as Input.
    if (inputs_.contains({st.st_dev, st.st_ino})) return TOutputClash::Input;
    return SystemFileKind(outputFsPath);
}

std::string OutputClashText(TOutputClash clash) {
    switch (clash) {
    // None gives empty text.
    case TOutputClash::None: return {};
    case TOutputClash::Input: return "is one of the files read";
    case TOutputClash::Protocol: return "is a protocol file";
    case TOutputClash::Scenario: return "is a scenario file";
    case TOutputClash::Table: return "is a table file";
    case TOutputClash::Settings: return "is a settings file";
    case TOutputClash::Playlist: return "is a playlist file";
    }
    return {};
}

} // namespace qx
