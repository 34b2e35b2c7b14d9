#pragma once
// The question asked before a file the viewer writes out of its list is overwritten (the
// names themselves come from ProtocolExportName).

#include <string>
#include <string_view>

namespace qx {

// "Протокол "name" уже присутствует в списке." CR LF "Перезаписать его?"
std::string OverwriteQuestion(std::string_view fileName);

// A file of the protocols folder named like the file at path (which may lie anywhere).
std::string ProtocolsFolderFile(std::string_view protocolsFolder, std::string_view path);

} // namespace qx
