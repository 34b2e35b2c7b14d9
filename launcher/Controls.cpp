/*
 * Builds a child push button with the parent style's standard icon at a fixed geometry; an empty
 * hint sets no tooltip.
 */
#include "launcher/Controls.h"

#include <QPushButton>

namespace qx {

QPushButton* MakeButton(QWidget* parent, const QString& text, QStyle::StandardPixmap icon, QRect geometry,
                        const QString& hint) {
    auto* b = new QPushButton(parent->style()->standardIcon(icon), text, parent);
    b->setGeometry(geometry);
    if (!hint.isEmpty()) b->setToolTip(hint);
    return b;
}

} // namespace qx
