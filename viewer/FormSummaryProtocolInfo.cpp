#include "viewer/FormSummaryProtocolInfo.h"

#include "ui/UiText.h"

#include <QFrame>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace qx {

TFormSummaryProtocolInfo::TFormSummaryProtocolInfo(QWidget* mainWindow)
    : TCentredDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Сводные данные по выделенным протоколам"));
    setFixedSize(645, 411);
    QFont f(QStringLiteral("Trebuchet MS"));
    f.setPixelSize(19);
    setFont(f);
    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setGeometry(8, 8, 629, 348);
    StringGridSummaryInfo = new QTableWidget(0, 2, Panel1);
    // Tall enough for the twelve rows without a scroll bar.
    StringGridSummaryInfo->setGeometry(16, 3, 597, 342);
    StringGridSummaryInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGridSummaryInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGridSummaryInfo->horizontalHeader()->hide();
    StringGridSummaryInfo->verticalHeader()->hide();
    StringGridSummaryInfo->setColumnWidth(0, 362);
    StringGridSummaryInfo->setColumnWidth(1, 210);
    StringGridSummaryInfo->verticalHeader()->setDefaultSectionSize(28);
    StringGridSummaryInfo->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridSummaryInfo->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridSummaryInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BitBtnExit = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    BitBtnExit->setGeometry(272, 368, 100, 33);
    BitBtnExit->setDefault(true);
    // Esc closes it like the button does.
    connect(BitBtnExit, &QPushButton::clicked, this, &TFormSummaryProtocolInfo::accept);
}

void TFormSummaryProtocolInfo::AddSummaryRow(std::string_view label, std::string_view value) {
    const int row = StringGridSummaryInfo->rowCount();
    StringGridSummaryInfo->setRowCount(row + 1);
    StringGridSummaryInfo->setItem(row, 0, new QTableWidgetItem(FromSystemText(label)));
    StringGridSummaryInfo->setItem(row, 1, new QTableWidgetItem(FromSystemText(value)));
}

void TFormSummaryProtocolInfo::ClearSummary() {
    StringGridSummaryInfo->clearContents();
    StringGridSummaryInfo->setRowCount(0);
}

QWidget* TFormSummaryProtocolInfo::InitialFocus() const {
    return StringGridSummaryInfo;
}

} // namespace qx
