#pragma once
// What keeps an export from writing over what it reads or over the system's own files:
// a forgotten output name must never turn a protocol into a report. Paths here are
// file-system (UTF-8) paths.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qx {

enum class TOutputClash { None, Input, Protocol, Scenario, Table, Settings, Playlist };

// The kind of the system's files that the existing regular file at path is, by its name
// (extension, qx.cfg, ct.dat) or by its content where the format shows it (a protocol's
// head, a scenario's checksum, a table record, a keyed store); None for any other file
// and for a name that is free.
TOutputClash SystemFileKind(std::string_view fsPath);

class TOutputGuard {
  public:
    // The inputs are known by their files, so another name (a link, "./", "..") for one
    // is still that input.
    explicit TOutputGuard(const std::vector<std::string>& inputFsPaths);
    // None when output may be written: a free name or an existing file that is neither
    // an input nor one of the system's kinds (such as an earlier export).
    TOutputClash Check(std::string_view outputFsPath) const;

  private:
    std::set<std::pair<uint64_t, uint64_t>> inputs_; // device, inode
};

// "is one of the protocols read", "is a protocol file"..., for the tool's messages.
std::string OutputClashText(TOutputClash clash);

} // namespace qx
