#pragma once
// The time line's many boxes written straight into the picture's pixels. A painter call per
// box costs more than the box: at full zoom-out thousands of bars and stage boxes pile up on
// a few hundred columns. Every routine here gives exactly the pixels the painter would.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRgb>

#include <cstdint>
#include <vector>

class QPainter;
class QStaticText;

namespace qx {

// A filled box from (x1, y1) to (x2, y2), right and bottom excluded, its outline the box's
// own edge pixels; corners in any order; clipped to the picture (Format_RGB32).
void FillBox(QImage& image, int x1, int y1, int x2, int y2, QRgb fill, QRgb outline);

// Boxes with a brush and a dotted outline, as the painter draws drawRect(x1, y1, w − 1,
// h − 1) with a one-pixel dotted pen. A small box that lies wholly in the picture is copied
// from one the painter drew once for its size; others are left to the painter (a line cut
// by the picture's edge has its dots elsewhere).
class TDottedBoxes {
  public:
    void Draw(QPainter& p, QImage& image, int x1, int y1, int x2, int y2, const QColor& fill, const QColor& outline);

  private:
    struct TEntry {
        int W, H;
        QRgb Fill, Outline;
        QImage Pixels; // null when copying would not give the painter's pixels: then never used
    };
    const TEntry& Find(int w, int h, const QColor& fill, const QColor& outline);

    std::vector<TEntry> entries_;
    int64_t cachedPixels_ = 0;
};

struct TPixels;

// The events band's drawing, in order: boxes and labels. Bars standing on the base line are
// opaque and often hide earlier ones completely, so each is written only where no later
// bar covers it; the picture comes out the same.
class TEventLayer {
  public:
    // The picture's size, and the base line the bars stand on (their bottom edge, excluded).
    void Clear(int width, int height, int baseLine);
    void AddBox(int x1, int y1, int x2, int y2, QRgb fill, QRgb outline);
    // text must stay alive until Draw.
    void AddLabel(QPointF at, const QStaticText* text, QRgb colour);
    void Draw(QPainter& p, QImage& image);

  private:
    struct TOp {
        int X1, Y1, X2, Y2; // a box; a label's position in X1, Y1 is unused
        QRgb Fill, Outline; // a label's colour in Fill
        const QStaticText* Text = nullptr; // a label when set
        QPointF At;
        bool OnBaseLine = false; // a bar: later ones may hide parts of it
        size_t Limits = 0;       // a bar's first column in limits_, set by Draw
    };
    void DrawBar(const TPixels& pixels, const TOp& bar) const;

    int width_ = 0, height_ = 0, baseLine_ = 0;
    std::vector<TOp> ops_;
    std::vector<int> limits_; // per bar column: the row where later bars begin to cover it
    std::vector<int> cover_;
};

} // namespace qx
