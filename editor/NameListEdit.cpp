/*
 * Keeps an ordered list of names in a list widget. Names are added from a combo of offered names
 * and can be removed or moved with buttons. SetChoices fills the combo, SetNames replaces the
 * shown list, and Names reads it back from top to bottom. Each button press emits Edited, while
 * SetNames never does.
 */
#include "editor/NameListEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace qx {

TNameListEdit::TNameListEdit(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    list_ = new QListWidget(this);
    list_->setMaximumHeight(90);
    choices_ = new QComboBox(this);
    auto* add = new QPushButton(tr("Добавить"), this);
    auto* remove = new QPushButton(tr("Убрать"), this);
    auto* up = new QPushButton(tr("Выше"), this);
    auto* down = new QPushButton(tr("Ниже"), this);
    grid->addWidget(list_, 0, 0, 4, 1);
    grid->addWidget(choices_, 0, 1);
    grid->addWidget(add, 0, 2);
    grid->addWidget(remove, 1, 1);
    grid->addWidget(up, 2, 1);
    grid->addWidget(down, 3, 1);
    connect(add, &QPushButton::clicked, this, [this]() {
        // With no names offered, the combo index is -1 and nothing is added. The same name may be
        // added more than once.
        if (choices_->currentIndex() < 0) return;
        list_->addItem(choices_->currentText());
        emit Edited();
    });
    connect(remove, &QPushButton::clicked, this, [this]() {
        // takeItem passes ownership of the removed item to the caller, so it is deleted here.
        delete list_->takeItem(list_->currentRow());
        emit Edited();
    });
    const auto move = [this](int by) {
        const int row = list_->currentRow();
        // A move that would leave the list is ignored: up on row 0 or down on the last row does
        // nothing.
        if (row < 0 || row + by < 0 || row + by >= list_->count()) return;
        QListWidgetItem* item = list_->takeItem(row);
        list_->insertItem(row + by, item);
        list_->setCurrentRow(row + by);
        emit Edited();
    };
    connect(up, &QPushButton::clicked, this, [move]() { move(-1); });
    connect(down, &QPushButton::clicked, this, [move]() { move(1); });
}

void TNameListEdit::SetChoices(const std::vector<std::string>& names) {
    choices_->clear();
    for (const std::string& n : names) choices_->addItem(QString::fromStdString(n));
}

void TNameListEdit::SetNames(const std::vector<std::string>& names) {
    // The list's own signals are blocked while it is refilled.
    const QSignalBlocker block(list_);
    list_->clear();
    for (const std::string& n : names) list_->addItem(QString::fromStdString(n));
}

std::vector<std::string> TNameListEdit::Names() const {
    std::vector<std::string> out;
    for (int i = 0; i < list_->count(); ++i) out.push_back(list_->item(i)->text().toStdString());
    return out;
}

} // namespace qx
