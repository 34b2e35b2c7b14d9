#include "viewer/OutputNames.h"

#include "shared/FileUtil.h"
#include "shared/TextCodec.h"
#include "viewer/ProtocolList.h"

namespace qx {

std::string OverwriteQuestion(std::string_view fileName) {
    return Win1251("Протокол \"") + std::string(fileName) + Win1251("\" уже присутствует в списке.\r\nПерезаписать его?");
}

std::string ProtocolsFolderFile(std::string_view protocolsFolder, std::string_view path) {
    return std::string(protocolsFolder) + ExtractFileName(path);
}

TOutputGuard ExportInputsGuard(std::string_view protocolsFolder, const std::vector<const TProtocolListRow*>& rows) {
    std::vector<std::string> inputs;
    for (const TProtocolListRow* row : rows) inputs.push_back(ToFsPath(ProtocolsFolderFile(protocolsFolder, row->Path)));
    return TOutputGuard(inputs);
}

std::string OutputRefusal(const TOutputGuard& guard, std::string_view outputFsPath, bool protocolCopies) {
    const TOutputClash clash = guard.Check(outputFsPath);
    if (clash == TOutputClash::None || (protocolCopies && clash != TOutputClash::Input)) return {};
    const char* what = "";
    switch (clash) {
    case TOutputClash::None:
    case TOutputClash::Input: what = "один из выбранных протоколов"; break;
    case TOutputClash::Protocol: what = "файл протокола"; break;
    case TOutputClash::Scenario: what = "файл сценария"; break;
    case TOutputClash::Table: what = "файл таблицы"; break;
    case TOutputClash::Settings: what = "файл настроек"; break;
    case TOutputClash::Playlist: what = "файл списка сценариев"; break;
    }
    return Win1251("Файл не заменён: это ") + Win1251(what) + ".";
}

} // namespace qx
