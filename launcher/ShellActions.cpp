#include "launcher/ShellActions.h"

#include "shared/FileUtil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace qx {
namespace {

QString FsName(std::string_view path) { return QFile::decodeName(QByteArray::fromStdString(ToFsPath(path))); }

// xdg-open hands a folder to the program registered for folders, and fails unseen (its
// exit status goes nowhere) when there is none: ask first.
bool FolderProgramRegistered() {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) return false;
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("inode/directory")});
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

bool OpenFolderInShell(std::string_view folder) {
    if (folder.empty()) return true;
    ForceDirectories(folder);
    // xdg-open itself rather than QDesktopServices: the latter does nothing on platforms
    // without desktop services (offscreen) and would hide the outcome.
    return FolderProgramRegistered() &&
           QProcess::startDetached(QStringLiteral("xdg-open"), {QUrl::fromLocalFile(FsName(folder)).toString()});
}

bool DeleteToRecycleBin(std::string_view path) {
    // Qt 6.4 puts the trash in the wrong place when the data home does not exist yet.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QFile file(FsName(path));
    return file.moveToTrash();
}

} // namespace qx
