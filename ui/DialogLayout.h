#pragma once
// Geometry of the small dialogs, kept apart from the widgets so it is tested without them.

namespace qx {

// Where the message dialog puts its pieces, in client coordinates.
struct TMessageLayout {
    int clientWidth = 0, clientHeight = 0;
    int labelLeft = 0, labelTop = 0;
    int frameLeft = 0, frameTop = 0, frameWidth = 0, frameHeight = 0;
    int buttonTop = 0;
    int okLeft = 0;            // OK variant
    int yesLeft = 0, noLeft = 0; // Yes/No variant
};

// labelWidth/labelHeight: the message label's size once it holds the text.
TMessageLayout ComputeMessageLayout(int labelWidth, int labelHeight, bool yesNo, int okWidth, int yesWidth,
                                    int noWidth);

// The largest message label that keeps the dialog, with its window frame, inside a
// screen area of the given size.
struct TMessageLabelLimits {
    int width = 0, height = 0;
};
TMessageLabelLimits MessageLabelLimits(int screenWidth, int screenHeight);

// Left (or top) that centres an extent inside another starting at outerStart; halves are
// rounded toward zero.
int CenteredStart(int outerStart, int outerExtent, int innerExtent);

} // namespace qx
