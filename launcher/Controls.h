#pragma once
// Making the launcher windows' buttons: a standard icon, the text, a fixed place and an
// optional hint.

#include <QRect>
#include <QString>
#include <QStyle>

class QPushButton;
class QWidget;

namespace qx {

QPushButton* MakeButton(QWidget* parent, const QString& text, QStyle::StandardPixmap icon, QRect geometry,
                        const QString& hint = {});

} // namespace qx
