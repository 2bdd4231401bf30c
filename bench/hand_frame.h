#pragma once
// The credits frame written straight against QPainter, the way a Qt developer would write
// it without our platform: the same bands, shapes and lines, drawn into a QImage and then
// copied into a second one that stands for the widget's buffer. It plays the same frame
// script as the panel (see bench_common.h) and is the anchor the panel's frame is read
// against. It keeps its own settings: the demo panel's, written out.

#include "bench_common.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include <QRect>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

class QPainter;

namespace bench {

// What the hand-written frames share: the demo panel's settings written out, and the steps
// that both take the same way.
namespace hand {
constexpr QRgb kFrom = 0xFFFF0000u; // red
constexpr QRgb kTo = 0xFF000000u;   // black
constexpr int kMaxBands = 45;
constexpr int kTextPixels = 19;     // Arial at 14 points
constexpr int kFromSize = 20, kToSize = 8;

QColor PanelColour(vcl::TColor c);
// The shapes' corners moved one step, as the panel moves them.
void MoveShapes(std::array<zelcredit::TZelShapeRec, 5> &shapes, int width, int height);
// The box QPainter's outlines take for a shape (its right and bottom edges inclusive).
QRect FigureBox(const zelcredit::TZelShapeRec &shape);
// A pie's start and sweep in sixteenths of a degree, from its two radial points.
void PieAngles(const zelcredit::TZelShapeRec &shape, int &start, int &sweep);
// The gradient's bands, top to bottom: `band(rect, colour)` for each.
template <class F> void ForEachBand(int width, int height, F band);
// The pixel size of the shrinking block's line whose top is at `y`.
int ShrinkPixels(int y, int height);
// A w x h RGB32 image whose pixels start on a page boundary. Two plain QImages of a large
// size often lie 16 bytes apart modulo a page, where the copy from one to the other runs many
// times slower on this project's build host; the panel places its buffers on page
// boundaries, and so do the hand-written frames, so that they are read at their best.
QImage PageAligned(int width, int height);
} // namespace hand

// One figure outlined as the hand-written frame outlines it (pen already without
// antialiasing, brush clear).
void HandFigure(QPainter &p, const zelcredit::TZelShapeRec &shape);

class HandFrame {
public:
    HandFrame(int width, int height, Text text);

    // One frame from the shapes and block top given (the shapes move first, as the panel's
    // do); the result is in Shown().
    void Draw(std::array<zelcredit::TZelShapeRec, 5> shapes, std::int32_t textTop);
    const QImage &Shown() const { return shown_; }
    const QImage &Frame() const { return frame_; }

private:
    void Gradient(QPainter &p) const;
    void Shapes(QPainter &p, std::array<zelcredit::TZelShapeRec, 5> &shapes) const;
    void TextNormal(QPainter &p, int top) const;
    void TextShrink(QPainter &p, int top);

    int width_, height_;
    Text text_;
    QImage frame_, shown_;
    QFont font_;                // the rising text's font; the shrinking text resizes it per line
    QFontMetrics metrics_;      // the rising text's metrics, made once
    QColor textColor_;
};

template <class F> void hand::ForEachBand(int width, int height, F band) {
    const int dr = qRed(kFrom) - qRed(kTo), dg = qGreen(kFrom) - qGreen(kTo), db = qBlue(kFrom) - qBlue(kTo);
    int n = std::min(std::max({std::abs(dr), std::abs(dg), std::abs(db)}), kMaxBands);
    if (n == 0) n = 1;
    double r = qRed(kFrom), g = qGreen(kFrom), b = qBlue(kFrom);
    const double step = static_cast<double>(height) / n;
    double y = 0;
    int top = 0;
    // One band more than the steps, the last one starting at the bottom edge.
    for (int i = 0; i <= n; ++i) {
        r -= static_cast<double>(dr) / n;
        g -= static_cast<double>(dg) / n;
        b -= static_cast<double>(db) / n;
        y += step;
        const int bottom = static_cast<int>(y) + 1;
        band(QRect(0, top, width, bottom - top), QColor(qRound(r) & 0xFF, qRound(g) & 0xFF, qRound(b) & 0xFF));
        top = bottom;
    }
}

} // namespace bench
