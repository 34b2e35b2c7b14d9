#include "launcher/ShellActions.h"

#include "shared/FileUtil.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace qx {
namespace {

QString FsName(std::string_view path) { return QFile::decodeName(QByteArray::fromStdString(ToFsPath(path))); }

} // namespace

void OpenFolderInShell(std::string_view folder) {
    if (folder.empty()) return;
    ForceDirectories(folder);
    QDesktopServices::openUrl(QUrl::fromLocalFile(FsName(folder)));
}

} // namespace qx
