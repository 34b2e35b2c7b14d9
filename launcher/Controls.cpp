#include "launcher/Controls.h"

#include <QPushButton>

namespace qx {

QPushButton* MakeButton(QWidget* parent, const char* text, QStyle::StandardPixmap icon, QRect geometry,
                        const char* hint) {
    auto* b = new QPushButton(parent->style()->standardIcon(icon), QString::fromUtf8(text), parent);
    b->setGeometry(geometry);
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    return b;
}

} // namespace qx
