#include "viewer/OutputNames.h"

#include "shared/FileUtil.h"
#include "shared/TextCodec.h"

namespace qx {

std::string OverwriteQuestion(std::string_view fileName) {
    return Win1251("Протокол \"") + std::string(fileName) + Win1251("\" уже присутствует в списке.\r\nПерезаписать его?");
}

std::string ProtocolsFolderFile(std::string_view protocolsFolder, std::string_view path) {
    return std::string(protocolsFolder) + ExtractFileName(path);
}

} // namespace qx
