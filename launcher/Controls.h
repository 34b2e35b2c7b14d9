#pragma once
// Making the launcher windows' buttons: a standard icon, the text, a fixed place and an
// optional hint.

#include <QRect>
#include <QStyle>

class QPushButton;
class QWidget;

namespace qx {

// text and hint are UTF-8.
QPushButton* MakeButton(QWidget* parent, const char* text, QStyle::StandardPixmap icon, QRect geometry,
                        const char* hint = nullptr);

} // namespace qx
