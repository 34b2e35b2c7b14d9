#pragma once
// The summary of the selected protocols: one labelled figure a row.

#include "viewer/WindowPlace.h"

#include <string_view>

class QFrame;
class QPushButton;
class QTableWidget;

namespace qx {

class TFormSummaryProtocolInfo : public TPlacedDialog {
    Q_OBJECT
public:
    // Centres itself over mainWindow (its parent) when first shown.
    explicit TFormSummaryProtocolInfo(QWidget* mainWindow = nullptr);

    // Label and value (system texts) into the next row.
    void AddSummaryRow(std::string_view label, std::string_view value);
    void ClearSummary();

    QFrame* Panel1;
    QTableWidget* StringGridSummaryInfo;
    QPushButton* BitBtnExit;

protected:
    QWidget* InitialFocus() const override;
};

} // namespace qx
