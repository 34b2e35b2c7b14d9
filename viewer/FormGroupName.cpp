/*
 * A fixed-size dialog that edits one group name, converting between the system's Windows-1251 text
 * and the edit's Unicode. The caller fills it with SetGroupNameText, runs it, and reads
 * GetGroupNameText after acceptance. accept refuses a name that trims to empty, so the name read
 * right after acceptance is non-empty.
 */
#include "viewer/FormGroupName.h"

#include "ui/UiText.h"
#include "shared/TextUtil.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace qx {

TFormGroupName::TFormGroupName(QWidget* mainWindow)
    : TCentredDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(tr("Название группы протоколов"));
    // There is no layout: every child sits at fixed pixel coordinates inside the 376×102 client
    // area, so resizing one means moving the others by hand.
    setFixedSize(376, 102);
    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 360, 49);
    EditGroupName = new QLineEdit(this);
    EditGroupName->setGeometry(20, 20, 336, 25);
    BitBtnOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    BitBtnOK->setGeometry(104, 66, 80, 27);
    BitBtnOK->setDefault(true);
    BitBtnCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("Отмена"), this);
    BitBtnCancel->setGeometry(192, 66, 80, 27);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFormGroupName::accept);
    connect(BitBtnCancel, &QPushButton::clicked, this, &TFormGroupName::reject);
}

void TFormGroupName::SetGroupNameText(std::string_view text) {
    EditGroupName->setText(FromSystemText(text));
}

std::string TFormGroupName::GetGroupNameText() const {
    // Spaces are trimmed after conversion, so a name of spaces only reads as empty and accept
    // rejects it.
    return TrimChars(ToSystemText(EditGroupName->text()), " ");
}

void TFormGroupName::accept() {
    if (GetGroupNameText().empty()) {
        EditGroupName->selectAll();
        EditGroupName->setFocus();
        return;
    }
    TCentredDialog::accept();
}

// Focus starts in the edit so typing can begin at once.
QWidget* TFormGroupName::InitialFocus() const {
    return EditGroupName;
}

} // namespace qx
