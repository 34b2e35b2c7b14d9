#include "viewer/OutputNames.h"

#include "shared/FileUtil.h"
#include "shared/TimeUtil.h"
#include "shared/TextCodec.h"
#include "viewer/ProtocolList.h"

namespace qx {

std::string OutputFilePath(std::string_view dest, std::string_view group, std::string_view user,
                           std::string_view scenario, std::string_view finishText, std::string_view extension) {
    std::string path(dest);
    path += SafePathComponent(group);
    path += '_';
    path += SafePathComponent(user);
    path += '_';
    path += SafePathComponent(scenario);
    path += '@';
    path += DateTimeToFileText(RowFinishTime(finishText));
    path += extension;
    return path;
}

std::string OverwriteQuestion(std::string_view fileName) {
    return Win1251("Протокол \"") + std::string(fileName) + Win1251("\" уже присутствует в списке.\r\nПерезаписать его?");
}

std::string ProtocolsFolderFile(std::string_view protocolsFolder, std::string_view path) {
    return std::string(protocolsFolder) + ExtractFileName(path);
}

} // namespace qx
