#pragma once
// Why a stored file did not load: the cause, the byte where it applies and the system's
// error. Loaders return it instead of a bare false, so every program can tell the user.

#include <cstdint>
#include <string>

namespace qx {

enum class TLoadCause {
    None,
    Missing,      // no such file
    NotReadable,  // the system refused or failed the read (SystemError says why)
    TooLarge,     // beyond the size limit of its kind
    Truncated,    // the data ends inside a record (Offset: where the record starts)
    BadLength,    // the stored length does not fit the file
    BadChecksum,  // the stored checksum does not match the data
    NewerVersion, // a version this program does not read (Offset: the version field)
    BadNumber,    // a stored number does not read as one
};

struct TLoadError {
    TLoadCause Cause = TLoadCause::None;
    uint64_t Offset = 0;
    int SystemError = 0; // errno, for NotReadable
    int Version = 0;     // for NewerVersion

    explicit operator bool() const { return Cause != TLoadCause::None; }
};

// UTF-8, for the Russian programs: "данные обрываются на байте 1 234", "нет доступа к файлу (Permission denied)".
std::string LoadErrorText(const TLoadError& e);
// For qxtool: "the data ends at byte 1234", "cannot read the file: Permission denied".
std::string LoadErrorTextEn(const TLoadError& e);

} // namespace qx
