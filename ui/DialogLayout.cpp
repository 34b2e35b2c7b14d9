#include "ui/DialogLayout.h"

#include <algorithm>

namespace qx {
namespace {
constexpr int kMinClientWidth = 287;
constexpr int kMinClientHeight = 109;
constexpr int kButtonGap = 19;
constexpr int kButtonsAboveBottom = 45;
constexpr int kFrameMargin = 9; // each side: frame width is client width less 18
constexpr int kFrameTop = 8;
constexpr int kLabelMargins = 42;       // client width less the label's
constexpr int kLabelAboveAndBelow = 93; // client height less the label's
} // namespace

TMessageLayout ComputeMessageLayout(int labelWidth, int labelHeight, bool yesNo, int okWidth, int yesWidth,
                                    int noWidth) {
    TMessageLayout l;
    l.clientWidth = std::max(kMinClientWidth, labelWidth + kLabelMargins);
    l.clientHeight = std::max(kMinClientHeight, labelHeight + kLabelAboveAndBelow);
    l.labelLeft = (l.clientWidth - labelWidth) / 2;
    l.frameLeft = kFrameMargin;
    l.frameTop = kFrameTop;
    l.frameWidth = l.clientWidth - 2 * kFrameMargin;
    l.frameHeight = labelHeight + 25;
    // The text sits in the middle of its frame.
    l.labelTop = l.frameTop + (l.frameHeight - labelHeight) / 2;
    l.buttonTop = l.clientHeight - kButtonsAboveBottom;
    if (yesNo) {
        l.yesLeft = (l.clientWidth - (yesWidth + kButtonGap + noWidth)) / 2;
        l.noLeft = l.yesLeft + yesWidth + kButtonGap;
    } else {
        l.okLeft = (l.clientWidth - okWidth) / 2;
    }
    return l;
}

TMessageLabelLimits MessageLabelLimits(int screenWidth, int screenHeight) {
    // Room for a window manager's border and title bar, which the dialog cannot measure
    // before it is shown.
    constexpr int kWindowFrameWidth = 16;
    constexpr int kWindowFrameHeight = 48;
    constexpr int kLeast = 100;
    return {std::max(kLeast, std::min(screenWidth * 3 / 4, screenWidth - kWindowFrameWidth) - kLabelMargins),
            std::max(kLeast, screenHeight - kWindowFrameHeight - kLabelAboveAndBelow)};
}

int CenteredStart(int outerStart, int outerExtent, int innerExtent) {
    return outerStart + (outerExtent - innerExtent) / 2;
}

} // namespace qx
