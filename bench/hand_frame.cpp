/*
 * Paints one credits frame with plain QPainter calls and leaves the result in a second image.
 * Draw() covers frame_ with the gradient's bands, moves its own copy of the shapes one step and
 * outlines them, adds the text block in the style fixed at construction, then paints frame_ onto
 * shown_. Positions don't carry over between calls: the caller passes them each time. PeerFrame
 * uses the hand:: helpers too, so changing one alters both frames.
 */
#include "hand_frame.h"

#include <QPainter>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>

namespace bench {

namespace hand {

// Red is the lowest byte, so 0x0000FF gives QColor(255, 0, 0); the top byte is dropped.
QColor PanelColour(vcl::TColor c) {
    const auto v = static_cast<std::uint32_t>(c.Value);
    return QColor(static_cast<int>(v & 0xFFu), static_cast<int>((v >> 8) & 0xFFu),
                  static_cast<int>((v >> 16) & 0xFFu));
}

namespace {

// The direction turns only on overshoot, so a corner can rest at an edge for a step: with limit
// 200, 197 goes to 200 still increasing, then 203 is cut to 200 and turns, then comes 197.
void Bounce(std::int16_t &c, bool &increasing, int limit) {
    int v = c;
    if (increasing) {
        v += 3;
        if (v > limit) {
            v = limit;
            increasing = false;
        }
    } else {
        v -= 3;
        if (v < 0) {
            v = 0;
            increasing = true;
        }
    }
    c = static_cast<std::int16_t>(v);
}

// The angle of the radial from the centre through (x, y), counter-clockwise from 3 o'clock.
double Degrees(double cx, double cy, int x, int y) {
    return std::atan2(cy - y, x - cx) * 180.0 / std::numbers::pi;
}

} // namespace

void MoveShapes(std::array<zelcredit::TZelShapeRec, 5> &shapes, int width, int height) {
    for (zelcredit::TZelShapeRec &s : shapes)
        for (std::size_t k = 0; k < 4; ++k) {
            Bounce(s.X[k], s.XIncreasing[k], width);
            Bounce(s.Y[k], s.YIncreasing[k], height);
        }
}

// An outline covers one pixel more than the QRect's width, so corners at 10 and 50 give width 39
// and paint columns 10 to 49. The clamp keeps a flat shape at 0 instead of -1.
QRect FigureBox(const zelcredit::TZelShapeRec &s) {
    const int l = std::min(s.X[0], s.X[1]), r = std::max(s.X[0], s.X[1]);
    const int t = std::min(s.Y[0], s.Y[1]), b = std::max(s.Y[0], s.Y[1]);
    return QRect(l, t, std::max(r - l - 1, 0), std::max(b - t - 1, 0));
}

void PieAngles(const zelcredit::TZelShapeRec &s, int &start, int &sweep) {
    const int l = std::min(s.X[0], s.X[1]), r = std::max(s.X[0], s.X[1]);
    const int t = std::min(s.Y[0], s.Y[1]), b = std::max(s.Y[0], s.Y[1]);
    const double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
    const double from = Degrees(cx, cy, s.X[2], s.Y[2]);
    // Adding 720 keeps fmod's operand positive: from 90 to 0 degrees gives 630, hence a sweep of
    // 270. Coinciding radials give 0, which is turned into the whole ellipse.
    double span = std::fmod(Degrees(cx, cy, s.X[3], s.Y[3]) - from + 720.0, 360.0);
    if (span == 0) span = 360.0;
    start = qRound(from * 16);
    sweep = qRound(span * 16);
}

// Needs a positive height. At height 100 the limit is 20 and a point spans 80 / 12 pixels, so y =
// 100 gives 20 points or 27 pixels, and y = 20 gives 8 points or 11 pixels. Lines far above the
// top would go negative, hence the floor of 1.
int ShrinkPixels(int y, int height) {
    const int limit = height / 5;
    const double pixelsPerPoint = static_cast<double>(height - limit) / (kFromSize - kToSize);
    const int points = qRound(kToSize + (y - limit) / pixelsPerPoint);
    return std::max(1, qRound(points * 96 / 72.0));
}

QImage PageAligned(int width, int height) {
    const std::size_t bytes = static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height);
    // Rounded up to whole pages: 200 x 100 needs 80000 bytes and takes 81920. The image's cleanup
    // function frees the block with the same alignment; if allocation fails, an ordinary image
    // without the alignment is returned.
    void *memory = ::operator new((bytes + 4095) / 4096 * 4096, std::align_val_t(4096), std::nothrow);
    if (!memory) return QImage(width, height, QImage::Format_RGB32);
    return QImage(static_cast<uchar *>(memory), width, height, width * 4, QImage::Format_RGB32,
                  [](void *p) { ::operator delete(p, std::align_val_t(4096)); }, memory);
}

} // namespace hand

HandFrame::HandFrame(int width, int height, Text text)
    : width_(width), height_(height), text_(text), frame_(hand::PageAligned(width, height)),
      shown_(hand::PageAligned(width, height)), font_(QStringLiteral("Arial")), metrics_(font_),
      textColor_(Qt::cyan) {
    font_.setPixelSize(hand::kTextPixels);
    // metrics_ was built before the pixel size was set, so it has to be made again.
    metrics_ = QFontMetrics(font_);
}

void HandFrame::Draw(std::array<zelcredit::TZelShapeRec, 5> shapes, std::int32_t textTop) {
    {
        // The inner scope ends this painter before frame_ is read as the source below.
        QPainter p(&frame_);
        Gradient(p);
        Shapes(p, shapes);
        // Only the low 16 bits count, taken as signed: 65526 becomes -10, a block starting above
        // the top edge.
        const int top = static_cast<std::int16_t>(textTop & 0xFFFF);
        if (text_ == Text::Normal) TextNormal(p, top);
        if (text_ == Text::Shrink) TextShrink(p, top);
    }
    QPainter widget(&shown_);
    widget.drawImage(0, 0, frame_);
}

void HandFrame::Gradient(QPainter &p) const {
    hand::ForEachBand(width_, height_, [&p](const QRect &r, const QColor &c) { p.fillRect(r, c); });
}

void HandFigure(QPainter &p, const zelcredit::TZelShapeRec &s) {
    p.setPen(QPen(hand::PanelColour(s.Color), 0));
    const QRect box = hand::FigureBox(s);
    switch (s.Kind) {
    case zelcredit::shEllipse: p.drawEllipse(box); break;
    case zelcredit::shPie: {
        int start = 0, sweep = 0;
        hand::PieAngles(s, start, sweep);
        p.drawPie(box, start, sweep);
        break;
    }
    case zelcredit::shPolygon: {
        const QPoint points[4] = {{s.X[0], s.Y[0]}, {s.X[1], s.Y[1]}, {s.X[2], s.Y[2]}, {s.X[3], s.Y[3]}};
        p.drawPolygon(points, 4, Qt::OddEvenFill);
        break;
    }
    // X[2] and Y[2] hold the full width and height of the corner ellipse; QPainter wants radii,
    // hence the halves.
    case zelcredit::shRndRectangle: p.drawRoundedRect(box, s.X[2] / 2.0, s.Y[2] / 2.0); break;
    case zelcredit::shRectangle: p.drawRect(box); break;
    default: break;
    }
}

void HandFrame::Shapes(QPainter &p, std::array<zelcredit::TZelShapeRec, 5> &shapes) const {
    p.setBrush(Qt::NoBrush);
    hand::MoveShapes(shapes, width_, height_);
    for (const zelcredit::TZelShapeRec &s : shapes) HandFigure(p, s);
}

void HandFrame::TextNormal(QPainter &p, int top) const {
    p.setFont(font_);
    p.setPen(textColor_);
    const int lineHeight = metrics_.height();
    int y = top;
    for (const QString &s : DemoLines()) {
        // A line wholly above the frame is skipped but still advances y. drawText takes the
        // baseline, so the ascent is added to the line's top.
        if (y + lineHeight > 0) p.drawText(width_ / 2 - metrics_.horizontalAdvance(s) / 2, y + metrics_.ascent(), s);
        y += lineHeight - 1;
        if (y > height_) break;
    }
}

void HandFrame::TextShrink(QPainter &p, int top) {
    p.setPen(textColor_);
    const int limit = height_ / 5;
    int y = top;
    for (const QString &s : DemoLines()) {
        // Lines at or above the limit aren't drawn, yet they must be sized, because their heights
        // place the lines after them.
        font_.setPixelSize(hand::ShrinkPixels(y, height_));
        const QFontMetrics fm(font_);
        if (y > limit) {
            p.setFont(font_);
            p.drawText(width_ / 2 - fm.horizontalAdvance(s) / 2, y + fm.ascent(), s);
        }
        y += fm.height();
        if (y > height_) break;
    }
}

} // namespace bench
