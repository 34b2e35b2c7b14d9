#include "launcher/ShellActions.h"

#include "shared/FileUtil.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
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

bool DeleteToRecycleBin(std::string_view path) {
    // Qt 6.4 puts the trash in the wrong place when the data home does not exist yet.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QFile file(FsName(path));
    return file.moveToTrash();
}

} // namespace qx
