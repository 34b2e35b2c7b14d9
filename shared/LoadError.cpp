/*
 * Turns a TLoadError into a sentence for the user in two forms: a Russian one passed through
 * Translate and an English one. Each form picks its text by cause and fills in the offset, the
 * version or the system error.
 */
#include "shared/LoadError.h"

#include "shared/Translate.h"

#include "shared/SystemErrorText.h"
#include "shared/TextCodec.h"

#include <cerrno>
#include <cstring>

namespace qx {

namespace {

// 1234567 as "1 234 567": a byte position a person reads.
std::string Grouped(uint64_t n) {
    // A space goes before each digit whose count of following digits is a multiple of three. For
    // 1234567 that puts spaces before positions 1 and 4, giving "1 234 567".
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

} // namespace

std::string LoadErrorText(const TLoadError& e) {
    switch (e.Cause) {
    case TLoadCause::None: return {};
    case TLoadCause::Missing: return Translate("LoadErrors", "файла нет");
    case TLoadCause::NotReadable:
        // Permission errors get their own wording, and a directory or a zero error both get the
        // not-a-regular-file wording.
        if (e.SystemError == EACCES || e.SystemError == EPERM) return Translate("LoadErrors", "нет прав на чтение файла");
        if (e.SystemError == EISDIR || e.SystemError == 0) return Translate("LoadErrors", "это не обычный файл");
        return FormatText(Translate("LoadErrors", "файл не читается (%1)"), {Cp1251ToUtf8(SystemErrorText(e.SystemError))});
    case TLoadCause::TooLarge: return Translate("LoadErrors", "файл больше наибольшего размера файлов этого вида");
    case TLoadCause::Truncated: return FormatText(Translate("LoadErrors", "данные обрываются на байте %1"), {Grouped(e.Offset)});
    case TLoadCause::BadLength: return Translate("LoadErrors", "записанная длина не совпадает с размером файла");
    case TLoadCause::BadChecksum: return Translate("LoadErrors", "контрольная сумма не сходится: файл повреждён");
    case TLoadCause::NewerVersion:
        return FormatText(Translate("LoadErrors", "файл версии %1, которую эта программа не читает"),
                          {std::to_string(e.Version)});
    case TLoadCause::BadNumber: return Translate("LoadErrors", "хранимое число не читается как число");
    }
    // Reached only for a cause value outside the named ones.
    return Translate("LoadErrors", "файл не читается");
}

std::string LoadErrorTextEn(const TLoadError& e) {
    switch (e.Cause) {
    case TLoadCause::None: return {};
    case TLoadCause::Missing: return "no such file";
    case TLoadCause::NotReadable:
        // Unlike the Russian text, any non-zero errno here, EISDIR and EACCES included, gets the
        // system's message.
        return e.SystemError != 0 ? "cannot read the file: " + std::string(std::strerror(e.SystemError))
                                  : "not a regular file";
    case TLoadCause::TooLarge: return "larger than files of its kind may be";
    // The offset is written without digit grouping here.
    case TLoadCause::Truncated: return "the data ends at byte " + std::to_string(e.Offset);
    case TLoadCause::BadLength: return "the stored length does not fit the file";
    case TLoadCause::BadChecksum: return "the checksum does not match: the file is damaged";
    case TLoadCause::NewerVersion: return "file version " + std::to_string(e.Version) + ", which this program does not read";
    case TLoadCause::BadNumber: return "a stored number does not read as one";
    }
    return "does not load";
}

} // namespace qx
