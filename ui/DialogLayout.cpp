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
} // namespace

TMessageLayout ComputeMessageLayout(int labelWidth, int labelHeight, bool yesNo, int okWidth, int yesWidth,
                                    int noWidth) {
    TMessageLayout l;
    l.clientWidth = std::max(kMinClientWidth, labelWidth + 42);
    l.clientHeight = std::max(kMinClientHeight, labelHeight + 93);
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

int CenteredStart(int outerStart, int outerExtent, int innerExtent) {
    return outerStart + (outerExtent - innerExtent) / 2;
}

} // namespace qx
