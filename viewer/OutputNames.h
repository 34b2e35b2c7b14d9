#pragma once
// Names of the files the viewer writes out of its list (copies and reports), and the
// question asked before one of them is overwritten.

#include <string>
#include <string_view>

namespace qx {

// dest (ending with "/") + group + "_" + user + "_" + scenario + "@" + the finishing time as
// a file text + extension. The names come from inside protocols: each is made safe to
// join to a folder, so a foreign protocol cannot send the file elsewhere.
std::string OutputFilePath(std::string_view dest, std::string_view group, std::string_view user,
                           std::string_view scenario, std::string_view finishText, std::string_view extension);

// "Протокол "name" уже присутствует в списке." CR LF "Перезаписать его?"
std::string OverwriteQuestion(std::string_view fileName);

// A file of the protocols folder named like the file at path (which may lie anywhere).
std::string ProtocolsFolderFile(std::string_view protocolsFolder, std::string_view path);

} // namespace qx
