/*
 * Builds the protocol grid rows of a folder and copies chosen protocols out to another folder,
 * reaching the user only through the TLibraryPrompts callbacks. ListProtocolLibrary reads only
 * each file's header and keeps the files whose header reads, then sorts the rows newest first.
 * UnloadProtocols asks before replacing a file and reports each failed copy without stopping.
 */
#include "launcher/ProtocolLibrary.h"

#include "shared/TextUtil.h"
#include "shared/FileUtil.h"
#include "shared/TimeUtil.h"
#include "shared/ProtocolHeader.h"
#include "shared/TextCodec.h"
#include "shared/Translate.h"

#include <algorithm>

namespace qx {

std::string ProtocolLibraryCaption(int n) { return FormatText(Win1251(Translate("Library", " Протоколы (%1): ")), {std::to_string(n)}); }

std::vector<TProtocolRow> ListProtocolLibrary(std::string_view protocolsFolder, const std::function<void(int)>& begin,
                                              const std::function<void(int)>& step) {
    std::vector<std::string> files;
    ListFilesToStrings(files, std::string(protocolsFolder) + "*.qxp", true, false, true);
    // begin gets every listed file while step counts only loaded rows, so the last step value
    // falls short of the begin total when some headers fail to read.
    begin(static_cast<int>(files.size()));
    std::vector<TProtocolRow> rows;
    TProtocolHeader head;
    for (const std::string& file : files) {
        // The head tells whether the file loads, without reading all of it.
        if (!ReadProtocolHeader(file, head)) continue;
        rows.push_back({FormatText(Win1251(Translate("Library", "Протокол от %1")), {DateTimeToText(head.FinishTime)}), file, FloatToText(head.FinishTime),
                        head.FinishTime});
        step(static_cast<int>(rows.size()));
    }
    // Stable and descending by finish time: two protocols that finished at the same moment keep
    // the folder listing's order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TProtocolRow& a, const TProtocolRow& b) { return a.FinishTime > b.FinishTime; });
    return rows;
}

int UnloadProtocols(const std::vector<std::string>& paths, std::string_view folder, const TLibraryPrompts& prompts) {
    // The trailing slash lets target + fileName form a path whether or not folder already ended in
    // one.
    const std::string target = WithTrailingSlash(folder);
    int copied = 0;
    for (const std::string& path : paths) {
        if (path.empty()) continue;
        const std::string fileName = ExtractFileName(path);
        if (FileExists(target + fileName) &&
            !prompts.Ask(FormatText(
                Win1251(Translate("Library", "Протокол \"%1\" уже присутствует в списке.\r\nПерезаписать его?")),
                {fileName})))
            continue;
        try {
            ForceDirectories(target);
            CopyFileKeepDate(path, target + fileName);
            ++copied;
        } catch (const FileWriteError& e) {
            prompts.Tell(CopyFailedMessage(fileName, e));
        }
    }
    return copied;
}

std::string UnloadedMessage(int n) { return FormatText(Win1251(Translate("Library", "Выгружено протоколов: %1")), {std::to_string(n)}); }

} // namespace qx
