#include "viewer/FormGuide.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace qx {

TFormGuide::TFormGuide(QWidget* mainWindow)
    : TPlacedDialog(mainWindow, Qt::Dialog | Qt::WindowMaximizeButtonHint, "guide") {
    setWindowTitle(tr("Справка"));
    resize(900, 640);
    Browser = new QTextBrowser(this);
    Browser->setOpenExternalLinks(true);
    // The guide is built into the program, so it matches the version at hand.
    Browser->setSource(QUrl(QStringLiteral("qrc:/guide/README.md")), QTextDocument::MarkdownResource);
    // Straight to the part about this program.
    Browser->scrollToAnchor(QStringLiteral("a-first-look-at-the-protocols"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Browser, 1);
    layout->addWidget(buttons);
}

} // namespace qx
