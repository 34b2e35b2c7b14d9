#pragma once
// The system's reasons for a failed file operation, in the interface's language: the one
// place that turns an error number into Russian text (Windows-1251).

#include <string>
#include <string_view>

namespace qx {

class FileWriteError;
struct TSaveResult;

// "Недостаточно места на диске" for ENOSPC and so on; the common reasons have their own
// texts, any other is "Системная ошибка N".
std::string SystemErrorText(int error);

// "Не удалось записать файл "path": <reason>." for a failed write; path is the file's
// Windows-1251 path, or the error's own path when empty.
std::string WriteFailureText(const FileWriteError& e, std::string_view path = {});
// The same for a save that reported its failure.
std::string WriteFailureText(const TSaveResult& r, std::string_view path = {});

} // namespace qx
