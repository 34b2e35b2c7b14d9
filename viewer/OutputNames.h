#pragma once
// The question asked before a file the viewer writes out of its list is overwritten, and
// the outputs it refuses (the names themselves come from ProtocolExportName).

#include "shared/OutputGuard.h"

#include <string>
#include <string_view>
#include <vector>

namespace qx {

struct TProtocolListRow;

// "Протокол "name" уже присутствует в списке." CR LF "Перезаписать его?"
std::string OverwriteQuestion(std::string_view fileName);

// A file of the protocols folder named like the file at path (which may lie anywhere).
std::string ProtocolsFolderFile(std::string_view protocolsFolder, std::string_view path);

// The guard over the protocols an export of these rows reads.
TOutputGuard ExportInputsGuard(std::string_view protocolsFolder, const std::vector<const TProtocolListRow*>& rows);

// Empty when the file at outputFsPath may be written; else the line that says why not.
// Copies of protocols may replace an earlier copy, never one of the protocols copied.
std::string OutputRefusal(const TOutputGuard& guard, std::string_view outputFsPath, bool protocolCopies = false);

} // namespace qx
