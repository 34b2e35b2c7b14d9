/*
 * Shows summary figures as a two-column table, labels on the left and values on the right, inside
 * a raised panel with one centred OK button below it. A caller clears it with ClearSummary,
 * appends rows one at a time with AddSummaryRow, and then shows it. InitialFocus hands the table
 * the keyboard focus when the dialog opens.
 */
#include "viewer/FormSummaryProtocolInfo.h"

#include "ui/UiText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <QFrame>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace qx {

TFormSummaryProtocolInfo::TFormSummaryProtocolInfo(QWidget* mainWindow)
    : TPlacedDialog(mainWindow, Qt::Dialog | Qt::WindowMaximizeButtonHint, "summary") {
    setWindowTitle(tr("Сводные данные по выделенным протоколам"));
    resize(645, 411);
    // The same face and 19-pixel size as the main window, so the summary reads alike.
    QFont f(QStringLiteral("Trebuchet MS"));
    f.setPixelSize(19);
    setFont(f);
    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Starts with no rows and two columns. AddSummaryRow grows it one row per call.
    StringGridSummaryInfo = new QTableWidget(0, 2, Panel1);
    StringGridSummaryInfo->horizontalHeader()->hide();
    // The values take what the labels leave.
    StringGridSummaryInfo->horizontalHeader()->setStretchLastSection(true);
    StringGridSummaryInfo->verticalHeader()->hide();
    // The label column is fixed at 362 pixels. The value column starts at 210, and the stretch set
    // above lets it grow with the dialog.
    StringGridSummaryInfo->setColumnWidth(0, 362);
    StringGridSummaryInfo->setColumnWidth(1, 210);
    StringGridSummaryInfo->verticalHeader()->setDefaultSectionSize(28);
    // Whole-row, single, read-only selection: the table is only for reading, so a click marks one
    // row and no cell can be edited.
    StringGridSummaryInfo->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridSummaryInfo->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridSummaryInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BitBtnExit = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    BitBtnExit->setMinimumSize(100, 33);
    // As the default button, Enter anywhere in the dialog presses OK.
    BitBtnExit->setDefault(true);
    auto* panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(16, 3, 16, 3);
    panel->addWidget(StringGridSummaryInfo);
    auto* buttons = new QHBoxLayout;
    // Stretches on both sides keep the button centred at any dialog width.
    buttons->addStretch(1);
    buttons->addWidget(BitBtnExit);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 10);
    // Stretch factor 1 gives the panel all the height the button row does not need.
    layout->addWidget(Panel1, 1);
    layout->addLayout(buttons);
    // Esc closes it like the button does.
    connect(BitBtnExit, &QPushButton::clicked, this, &TFormSummaryProtocolInfo::accept);
}

void TFormSummaryProtocolInfo::AddSummaryRow(std::string_view label, std::string_view value) {
    const int row = StringGridSummaryInfo->rowCount();
    // Each call adds exactly one row at the bottom, so rows keep the order of the calls.
    StringGridSummaryInfo->setRowCount(row + 1);
    // Both texts are system-encoded bytes and are converted here. The table owns the new items.
    StringGridSummaryInfo->setItem(row, 0, new QTableWidgetItem(FromSystemText(label)));
    StringGridSummaryInfo->setItem(row, 1, new QTableWidgetItem(FromSystemText(value)));
}

void TFormSummaryProtocolInfo::ClearSummary() {
    // Removing the items and then the rows leaves a table of zero rows, ready for a fresh set of
    // AddSummaryRow calls.
    StringGridSummaryInfo->clearContents();
    StringGridSummaryInfo->setRowCount(0);
}

QWidget* TFormSummaryProtocolInfo::InitialFocus() const {
    return StringGridSummaryInfo;
}

} // namespace qx
