/*
 * Builds the Windows-1251 texts the viewer shows before overwriting or refusing an output file,
 * and the guard over the protocols an export reads. Texts are marked with QT_TRANSLATE_NOOP and
 * translated through Translate in the "OutputNames" context.
 */
#include "viewer/OutputNames.h"

#include "shared/FileUtil.h"
#include "shared/TextCodec.h"
#include "shared/Translate.h"
#include "viewer/ProtocolList.h"

namespace qx {

std::string OverwriteQuestion(std::string_view fileName) {
    return FormatText(Win1251(Translate("OutputNames", "Протокол \"%1\" уже присутствует в списке.")),
                      {fileName}) +
           "\r\n" + Win1251(Translate("OutputNames", "Перезаписать его?"));
}

std::string ProtocolsFolderFile(std::string_view protocolsFolder, std::string_view path) {
    return std::string(protocolsFolder) + ExtractFileName(path);
}

TOutputGuard ExportInputsGuard(std::string_view protocolsFolder, const std::vector<const TProtocolListRow*>& rows) {
    std::vector<std::string> inputs;
    // Each input is taken from the protocols folder by the row's file name alone, whatever folder
    // row->Path names.
    for (const TProtocolListRow* row : rows) inputs.push_back(ToFsPath(ProtocolsFolderFile(protocolsFolder, row->Path)));
    return TOutputGuard(inputs);
}

std::string OutputRefusal(const TOutputGuard& guard, std::string_view outputFsPath, bool protocolCopies) {
    const TOutputClash clash = guard.Check(outputFsPath);
    // With protocolCopies only an Input clash refuses: a Protocol clash returns empty, so an
    // earlier copy may be replaced.
    if (clash == TOutputClash::None || (protocolCopies && clash != TOutputClash::Input)) return {};
    const char* said = "";
    switch (clash) {
    case TOutputClash::None:
    case TOutputClash::Input:
        // QT_TRANSLATE_NOOP only marks the text for extraction; the translation happens in the
        // final return.
        said = QT_TRANSLATE_NOOP("OutputNames", "Файл не заменён: это один из выбранных протоколов.");
        break;
    case TOutputClash::Protocol:
        said = QT_TRANSLATE_NOOP("OutputNames", "Файл не заменён: это файл протокола.");
        break;
    case TOutputClash::Scenario:
        said = QT_TRANSLATE_NOOP("OutputNames", "Файл не заменён: это файл сценария.");
        break;
    case TOutputClash::Table:
        said = QT_TRANSLATE_NOOP("OutputNames", "Файл не заменён: это файл таблицы.");
        break;
    case TOutputClash::Settings:
        said = QT_TRANSLATE_NOOP("OutputNames", "Файл не заменён: это файл настроек.");
        break;
    case TOutputClash::Playlist:
        said = QT_TRANSLATE_NOOP("OutputNames", "Файл не заменён: это файл списка сценариев.");
        break;
    }
    return Win1251(Translate("OutputNames", said));
}

} // namespace qx
