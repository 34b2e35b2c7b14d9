#include "viewer/TimeLineRaster.h"

#include <QPainter>
#include <QPen>
#include <QStaticText>

#include <algorithm>
#include <utility>

namespace qx {

// The picture's pixels, taken once per drawing: each bits() call checks for sharing.
struct TPixels {
    explicit TPixels(QImage& image)
        : Base(reinterpret_cast<QRgb*>(image.bits())), Stride(image.bytesPerLine() / 4) {}
    QRgb* Row(int y) const { return Base + static_cast<qsizetype>(y) * Stride; }
    QRgb* Base;
    qsizetype Stride;
};

namespace {

// Corners in order; false when the box has no area.
bool Normalise(int& x1, int& y1, int& x2, int& y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    return x1 < x2 && y1 < y2;
}

// A box's outline is a ring only when there is room for a fill inside it.
bool HasInside(int x1, int y1, int x2, int y2) {
    return static_cast<int64_t>(x2) - x1 > 2 && static_cast<int64_t>(y2) - y1 > 2;
}

// Only narrow boxes come in numbers that make copying pay; a few large ones the painter
// draws as fast, and keeping them would cost memory.
constexpr int64_t MaxBoxPixels = 1 << 16;
constexpr int64_t MaxCachedPixels = 1 << 22;
constexpr size_t MaxCachedBoxes = 256;

} // namespace

namespace {

void FillBox(const TPixels& pixels, int width, int height, int x1, int y1, int x2, int y2, QRgb fill,
             QRgb outline) {
    if (!Normalise(x1, y1, x2, y2)) return;
    const int left = std::max(x1, 0), right = std::min(x2, width);
    const int top = std::max(y1, 0), bottom = std::min(y2, height);
    if (left >= right || top >= bottom) return;
    const bool ring = HasInside(x1, y1, x2, y2);
    for (int y = top; y < bottom; ++y) {
        QRgb* row = pixels.Row(y);
        if (!ring || y == y1 || y == y2 - 1) {
            std::fill(row + left, row + right, outline);
            continue;
        }
        std::fill(row + left, row + right, fill);
        if (x1 == left) row[x1] = outline;
        if (x2 == right) row[x2 - 1] = outline;
    }
}

} // namespace

void FillBox(QImage& image, int x1, int y1, int x2, int y2, QRgb fill, QRgb outline) {
    FillBox(TPixels(image), image.width(), image.height(), x1, y1, x2, y2, fill, outline);
}

const TDottedBoxes::TEntry& TDottedBoxes::Find(int w, int h, const QColor& fill, const QColor& outline) {
    for (const TEntry& e : entries_)
        if (e.W == w && e.H == h && e.Fill == fill.rgba() && e.Outline == outline.rgba()) return e;
    const int64_t pixels = static_cast<int64_t>(w) * h;
    if (entries_.size() >= MaxCachedBoxes || cachedPixels_ + pixels > MaxCachedPixels) {
        entries_.clear();
        cachedPixels_ = 0;
    }
    TEntry e{w, h, fill.rgba(), outline.rgba(), QImage(w, h, QImage::Format_ARGB32_Premultiplied)};
    e.Pixels.fill(Qt::transparent);
    {
        QPainter p(&e.Pixels);
        p.setPen(QPen(outline, 0, Qt::DotLine));
        p.setBrush(fill);
        p.drawRect(0, 0, w - 1, h - 1);
    }
    // Copying is exact only for pixels the painter covered or left alone, and the inside
    // is filled rather than copied, so it must be the plain fill.
    for (int y = 0; y < h && !e.Pixels.isNull(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(e.Pixels.constScanLine(y));
        const bool edgeRow = y == 0 || y == h - 1;
        for (int x = 0; x < w; ++x) {
            const bool edge = edgeRow || x == 0 || x == w - 1;
            if (edge ? qAlpha(row[x]) != 0 && qAlpha(row[x]) != 255 : row[x] != e.Fill) {
                e.Pixels = QImage();
                break;
            }
        }
    }
    cachedPixels_ += pixels;
    entries_.push_back(std::move(e));
    return entries_.back();
}

void TDottedBoxes::Draw(QPainter& p, QImage& image, int x1, int y1, int x2, int y2, const QColor& fill,
                        const QColor& outline) {
    if (!Normalise(x1, y1, x2, y2)) return;
    const int w = x2 - x1, h = y2 - y1;
    const bool inside = x1 >= 0 && y1 >= 0 && x2 <= image.width() && y2 <= image.height();
    const TEntry* e = inside && static_cast<int64_t>(w) * h <= MaxBoxPixels ? &Find(w, h, fill, outline) : nullptr;
    if (e == nullptr || e->Pixels.isNull()) {
        p.setPen(QPen(outline, 0, Qt::DotLine));
        p.setBrush(fill);
        p.drawRect(x1, y1, w - 1, h - 1);
        return;
    }
    const TPixels pixels(image);
    const auto* from = reinterpret_cast<const QRgb*>(e->Pixels.constBits());
    const qsizetype fromStride = e->Pixels.bytesPerLine() / 4;
    auto edge = [&](int x, int y) {
        const QRgb c = from[y * fromStride + x];
        if (qAlpha(c) == 255) pixels.Row(y1 + y)[x1 + x] = c;
    };
    for (int y = 0; y < h; ++y) {
        if (y == 0 || y == h - 1) {
            for (int x = 0; x < w; ++x) edge(x, y);
            continue;
        }
        edge(0, y);
        if (w > 2) std::fill(pixels.Row(y1 + y) + x1 + 1, pixels.Row(y1 + y) + x2 - 1, e->Fill);
        if (w > 1) edge(w - 1, y);
    }
}

void TEventLayer::Clear(int width, int height, int baseLine) {
    width_ = width;
    height_ = height;
    baseLine_ = baseLine;
    ops_.clear();
}

void TEventLayer::AddBox(int x1, int y1, int x2, int y2, QRgb fill, QRgb outline) {
    if (!Normalise(x1, y1, x2, y2)) return;
    if (x2 <= 0 || x1 >= width_ || y2 <= 0 || y1 >= height_) return; // nothing of it shows
    ops_.push_back(TOp{x1, y1, x2, y2, fill, outline, nullptr, QPointF(), y2 == baseLine_, 0});
}

void TEventLayer::AddLabel(QPointF at, const QStaticText* text, QRgb colour) {
    ops_.push_back(TOp{0, 0, 0, 0, colour, colour, text, at, false, 0});
}

void TEventLayer::DrawBar(const TPixels& pixels, const TOp& bar) const {
    const int left = std::max(bar.X1, 0), right = std::min(bar.X2, width_);
    const int* limit = limits_.data() + bar.Limits; // for columns left …
    const bool ring = HasInside(bar.X1, bar.Y1, bar.X2, bar.Y2);
    const int top = std::max(bar.Y1, 0);
    // Runs of columns that later bars cover from the same row on, each written row by row.
    for (int x = left; x < right;) {
        const int end = std::min(limit[x - left], height_);
        int next = x + 1;
        while (next < right && limit[next - left] == limit[x - left]) ++next;
        for (int y = top; y < end; ++y) {
            QRgb* row = pixels.Row(y);
            if (!ring || y == bar.Y1 || y == bar.Y2 - 1) {
                std::fill(row + x, row + next, bar.Outline);
                continue;
            }
            std::fill(row + x, row + next, bar.Fill);
            if (bar.X1 >= x) row[bar.X1] = bar.Outline; // only the first run can hold it
            if (bar.X2 <= next) row[bar.X2 - 1] = bar.Outline;
        }
        x = next;
    }
}

void TEventLayer::Draw(QPainter& p, QImage& image) {
    // Later bars first: each bar's columns remember where the bars after it begin.
    cover_.assign(static_cast<size_t>(std::max(width_, 0)), baseLine_);
    limits_.clear();
    for (auto op = ops_.rbegin(); op != ops_.rend(); ++op) {
        if (!op->OnBaseLine) continue;
        const int left = std::max(op->X1, 0), right = std::min(op->X2, width_);
        op->Limits = limits_.size();
        for (int x = left; x < right; ++x) {
            limits_.push_back(cover_[x]);
            cover_[x] = std::min(cover_[x], op->Y1);
        }
    }
    const TPixels pixels(image);
    // Labels take turns in a couple of colours: a pen made afresh for each costs more than the text.
    std::vector<std::pair<QRgb, QPen>> pens;
    auto pen = [&pens](QRgb colour) -> const QPen& {
        for (const auto& known : pens)
            if (known.first == colour) return known.second;
        pens.emplace_back(colour, QPen(QColor(colour)));
        return pens.back().second;
    };
    for (const TOp& op : ops_) {
        if (op.Text != nullptr) {
            p.setPen(pen(op.Fill));
            p.drawStaticText(op.At, *op.Text);
        } else if (op.OnBaseLine) {
            DrawBar(pixels, op);
        } else {
            FillBox(pixels, width_, height_, op.X1, op.Y1, op.X2, op.Y2, op.Fill, op.Outline);
        }
    }
}

} // namespace qx
