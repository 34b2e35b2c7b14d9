/*
 * Polls every 20 ms for the active modal widget and records its visible label texts in seen_. It
 * then clicks the button matching the next buttons_ entry, or closes the dialog.
 */
#include "tests/launcher/ModalAnswerer.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace qxtest {

TModalAnswerer::TModalAnswerer(QStringList buttons) : buttons_(std::move(buttons)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(20);
}

TModalAnswerer::~TModalAnswerer() { timer_.stop(); }

void TModalAnswerer::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    QStringList texts;
    for (QLabel* l : modal->findChildren<QLabel*>())
        if (!l->isHidden()) texts << l->text();
    // The number of dialogs recorded so far picks this dialog's button: the first dialog uses
    // buttons_[0], the second buttons_[1].
    const int index = static_cast<int>(seen_.size());
    seen_ << texts.join("|");
    if (index < buttons_.size())
        for (QPushButton* b : modal->findChildren<QPushButton*>())
            if (!b->isHidden() && b->text() == buttons_[index]) {
                b->click();
                return;
            }
    modal->close();
}

} // namespace qxtest
