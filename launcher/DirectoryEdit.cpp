/*
 * Pairs a line edit with a folder button. The button runs a replaceable picker, by default
 * TFolderDialog, and the picked folder replaces the typed text.
 */
#include "launcher/DirectoryEdit.h"

#include "launcher/FolderDialog.h"

#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace qx {

QString BrowseForFolder(QWidget* owner, const QString& title, const QString& start,
                        const std::function<bool(const QString& folder)>& askToCreate) {
    TFolderDialog dialog(owner, title, start, askToCreate);
    // Only an accepted dialog with a selection yields a folder, and its first selected path is
    // returned.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                    : QString();
}

TDirectoryEdit::TDirectoryEdit(QWidget* parent) : QWidget(parent) {
    Edit = new QLineEdit(this);
    Button = new QToolButton(this);
    Button->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    connect(Button, &QToolButton::clicked, this, &TDirectoryEdit::Pick);
}

void TDirectoryEdit::Pick() {
    // The picker gets no title and starts from the typed text. An empty answer leaves the text
    // unchanged; otherwise "/data/scen" becomes "/data/scen/".
    QString folder = picker_(this, QString(), Edit->text());
    if (folder.isEmpty()) return;
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    Edit->setText(folder);
}

QString TDirectoryEdit::text() const { return Edit->text(); }

void TDirectoryEdit::setText(const QString& text) { Edit->setText(text); }

void TDirectoryEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The button is a square as tall as the widget, at the right edge. The edit fills the rest
    // less a 2-pixel gap: 300 by 26 gives an edit 272 wide.
    const int side = height();
    Edit->setGeometry(0, 0, width() - side - 2, side);
    Button->setGeometry(width() - side, 0, side, side);
}

} // namespace qx
