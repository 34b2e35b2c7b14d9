/*
 * Configures Qt's non-native directory dialog. Through accept, it lets a question decide whether a
 * typed folder that does not exist yet is created before the dialog closes.
 */
#include "launcher/FolderDialog.h"

#include <QDir>
#include <QFileInfo>

namespace qx {

TFolderDialog::TFolderDialog(QWidget* owner, const QString& title, const QString& start, TCreateFolderQuestion ask)
    : QFileDialog(owner, title), ask_(std::move(ask)) {
    // The desktop's own dialog would not let the question in.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::ShowDirsOnly);
    setFileMode(QFileDialog::Directory);
    setAcceptMode(QFileDialog::AcceptOpen);
    if (start.isEmpty()) return;
    const QString wanted = QDir::cleanPath(start);
    QString existing = wanted;
    // Walks up to the nearest existing parent. For /home/u/new/sub with only /home/u present, the
    // dialog opens at /home/u with the full path preselected.
    while (!QFileInfo(existing).isDir() && existing != QDir::rootPath() && !existing.isEmpty())
        existing = QFileInfo(existing).absolutePath();
    setDirectory(existing);
    if (existing != wanted) selectFile(wanted);
}

void TFolderDialog::accept() {
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty() && ask_) {
        const QString folder = chosen.first();
        if (!QFileInfo::exists(folder)) {
            // The question sees the path with the platform's separators. A no keeps the dialog
            // open; a yes creates every missing level before accepting.
            if (!ask_(QDir::toNativeSeparators(folder))) return;
            QDir().mkpath(folder);
        }
    }
    QFileDialog::accept();
}

} // namespace qx
