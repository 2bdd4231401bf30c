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

#include <array>

class QPainter;

namespace bench {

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

} // namespace bench
