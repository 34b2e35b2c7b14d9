// The boxes written straight into the picture must come out pixel for pixel as the painter
// draws them, wherever they lie, however they overlap.

#include "viewer/TimeLineRaster.h"

#include <QPainter>
#include <QPen>
#include <QStaticText>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>

using namespace qx;

namespace {

constexpr int W = 97, H = 61;

QImage Picture() {
    QImage image(W, H, QImage::Format_RGB32);
    // A pattern underneath, so a pixel wrongly left alone or wrongly written shows.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) image.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) % 256));
    return image;
}

// The painter's boxes: the outline filled over the whole box, then the inside.
void PainterBox(QPainter& p, int x1, int y1, int x2, int y2, QRgb fill, QRgb outline) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const int w = x2 - x1, h = y2 - y1;
    if (w <= 0 || h <= 0) return;
    p.fillRect(x1, y1, w, h, QColor(outline));
    if (w > 2 && h > 2) p.fillRect(x1 + 1, y1 + 1, w - 2, h - 2, QColor(fill));
}

void ExpectSame(const QImage& expected, const QImage& actual, const char* what) {
    int differing = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) differing += expected.pixel(x, y) != actual.pixel(x, y);
    EXPECT_EQ(differing, 0) << what;
}

struct TRect {
    int X1, Y1, X2, Y2;
};

// Inside, across every edge, past the corners, reversed corners, thin and empty boxes.
const TRect Rects[] = {{10, 10, 30, 40}, {-5, 5, 8, 20},   {90, -3, 120, 70}, {40, 50, 20, 30}, {3, 3, 4, 4},
                       {5, 5, 7, 30},    {5, 5, 30, 7},    {6, 6, 6, 20},     {0, 0, W, H},     {-20, -20, -1, 10},
                       {12, 8, 15, 11},  {50, 1, 52, 60},  {1, 58, 96, 61},   {60, 20, 61, 59}, {-3, 30, W + 3, 33}};

TEST(TimeLineRaster, FilledBoxesMatchThePainter) {
    for (const TRect& r : Rects) {
        QImage expected = Picture(), actual = Picture();
        {
            QPainter p(&expected);
            PainterBox(p, r.X1, r.Y1, r.X2, r.Y2, qRgb(0, 128, 0), qRgb(0, 255, 0));
        }
        FillBox(actual, r.X1, r.Y1, r.X2, r.Y2, qRgb(0, 128, 0), qRgb(0, 255, 0));
        ExpectSame(expected, actual, (std::to_string(r.X1) + "," + std::to_string(r.Y1)).c_str());
    }
}

TEST(TimeLineRaster, DottedBoxesMatchThePainterAlsoWhenCopied) {
    TDottedBoxes boxes;
    // Twice over: the second round copies the boxes drawn in the first.
    for (int round = 0; round < 2; ++round) {
        for (const TRect& r : Rects) {
            for (const QColor& outline : {QColor(0, 0, 100), QColor(0, 100, 200)}) {
                QImage expected = Picture(), actual = Picture();
                {
                    QPainter p(&expected);
                    const int x1 = std::min(r.X1, r.X2), y1 = std::min(r.Y1, r.Y2);
                    const int w = std::abs(r.X2 - r.X1), h = std::abs(r.Y2 - r.Y1);
                    p.setPen(QPen(outline, 0, Qt::DotLine));
                    p.setBrush(QColor(0, 0, 20));
                    if (w > 0 && h > 0) p.drawRect(x1, y1, w - 1, h - 1);
                }
                {
                    QPainter p(&actual);
                    boxes.Draw(p, actual, r.X1, r.Y1, r.X2, r.Y2, QColor(0, 0, 20), outline);
                }
                ExpectSame(expected, actual, (std::to_string(r.X1) + "," + std::to_string(r.Y1)).c_str());
            }
        }
    }
}

// Bars on a base line, other boxes and labels in one order, heavily overlapping: the layer
// leaves out what later bars cover, the painter draws everything.
TEST(TimeLineRaster, EventLayerMatchesDrawingEverythingInOrder) {
    const int base = 45;
    std::mt19937 random(7);
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const QStaticText labels[] = {QStaticText(QStringLiteral("1250")), QStaticText(QStringLiteral("87"))};
    for (int trial = 0; trial < 20; ++trial) {
        QImage expected = Picture(), actual = Picture();
        QPainter pe(&expected), pa(&actual);
        TEventLayer layer;
        layer.Clear(W, H, base);
        for (int i = 0; i < 60; ++i) {
            const int x = between(-15, W + 5);
            const int red = between(0, 255), green = between(0, 255), blue = between(0, 255);
            const QRgb fill = qRgb(red, green, 0), outline = qRgb(0, blue, 255);
            switch (between(0, 5)) {
            case 0: { // a label, also over later bars
                const QPointF at(x, between(-5, H));
                const QStaticText& text = labels[i % 2];
                pe.setPen(QColor(fill));
                pe.drawStaticText(at, text);
                layer.AddLabel(at, &text, fill);
                break;
            }
            case 1: { // a mark below the base line, or a bar reaching down from it
                const int y1 = between(base - 3, H + 3), y2 = between(base, H + 3);
                PainterBox(pe, x, y1, x + 10, y2, fill, outline);
                layer.AddBox(x, y1, x + 10, y2, fill, outline);
                break;
            }
            default: { // a bar standing on the base line, up to above the picture
                const int top = between(-10, base), width = between(1, 12);
                PainterBox(pe, x, top, x + width, base, fill, outline);
                layer.AddBox(x, top, x + width, base, fill, outline);
                break;
            }
            }
        }
        layer.Draw(pa, actual);
        pe.end();
        pa.end();
        ExpectSame(expected, actual, ("trial " + std::to_string(trial)).c_str());
    }
}

} // namespace
