/*
 * Draws the frame HandFrame draws, but keeps whatever can be reused between frames. The
 * constructor works out the bands and opens p_ on frame_, where it stays until the destructor.
 * Draw() fills the bands, moves and outlines the shapes, draws the text and copies the pixels to
 * shown_. SizeOf() and LineOf() fill the text cache on first use, and painterFont_ remembers which
 * cached font p_ holds, so p_ must get its fonts only where that pointer is updated too.
 */
#include "peer_frame.h"

#include "hand_frame.h"

#include <QPoint>

#include <cstring>

namespace bench {

void PeerFigure(QPainter &p, const zelcredit::TZelShapeRec &s) {
    const QColor colour = hand::PanelColour(s.Color);
    const QRect box = hand::FigureBox(s);
    switch (s.Kind) {
    case zelcredit::shRectangle:
        // The far edges lie at left + width and top + height, one beyond QRect::right() and
        // bottom(), as drawRect paints them. The side edges leave out the corner rows, which the
        // top and bottom edges already cover.
        if (box.width() > 0 && box.height() > 0) {
            // A 1-pixel outline is four filled edges, the right and bottom ones inclusive.
            const int l = box.left(), t = box.top(), r = l + box.width(), b = t + box.height();
            p.fillRect(l, t, r - l + 1, 1, colour);
            p.fillRect(l, b, r - l + 1, 1, colour);
            p.fillRect(l, t + 1, 1, b - t - 1, colour);
            p.fillRect(r, t + 1, 1, b - t - 1, colour);
            return;
        }
        break; // a flat box: the painter's own line
    case zelcredit::shPolygon: {
        // The first corner is repeated because a polyline doesn't close itself.
        const QPoint points[5] = {{s.X[0], s.Y[0]}, {s.X[1], s.Y[1]}, {s.X[2], s.Y[2]}, {s.X[3], s.Y[3]}, {s.X[0], s.Y[0]}};
        p.setPen(QPen(colour, 0));
        p.drawPolyline(points, 5);
        return;
    }
    default: break;
    }
    HandFigure(p, s);
}

PeerFrame::PeerFrame(int width, int height, Text text)
    : width_(width), height_(height), text_(text), frame_(hand::PageAligned(width, height)),
      shown_(hand::PageAligned(width, height)) {
    hand::ForEachBand(width, height, [this](const QRect &r, const QColor &c) { bands_.push_back({r, c}); });
    p_.begin(&frame_);
    p_.setBrush(Qt::NoBrush);
    // normal_ and painterFont_ point into sizes_. That holds because a std::map doesn't move its
    // elements when others are inserted.
    if (text_ == Text::Normal) normal_ = &SizeOf(hand::kTextPixels);
}

PeerFrame::~PeerFrame() { p_.end(); }

PeerFrame::Size &PeerFrame::SizeOf(int pixels) {
    auto it = sizes_.find(pixels);
    if (it != sizes_.end()) return it->second;
    Size &size = sizes_[pixels];
    size.font = QFont(QStringLiteral("Arial"));
    size.font.setPixelSize(pixels);
    const QFontMetrics fm(size.font);
    size.ascent = fm.ascent();
    size.height = fm.height();
    size.lines.resize(static_cast<std::size_t>(DemoLines().size()));
    size.made.assign(size.lines.size(), false);
    return size;
}

const PeerFrame::Line &PeerFrame::LineOf(Size &size, std::size_t index) {
    // The lines vector keeps the length it got in SizeOf(), so this reference stays valid, and
    // index must be below the DemoLines() count of that time.
    Line &line = size.lines[index];
    if (size.made[index]) return line;
    const QString &s = DemoLines()[static_cast<qsizetype>(index)];
    line.text.setText(s);
    line.text.setTextFormat(Qt::PlainText);
    line.text.setPerformanceHint(QStaticText::AggressiveCaching);
    line.text.prepare(QTransform(), size.font);
    line.left = width_ / 2 - QFontMetrics(size.font).horizontalAdvance(s) / 2;
    size.made[index] = true;
    return line;
}

void PeerFrame::Draw(std::array<zelcredit::TZelShapeRec, 5> shapes, std::int32_t textTop) {
    for (const Band &b : bands_) p_.fillRect(b.rect, b.colour);
    hand::MoveShapes(shapes, width_, height_);
    for (const zelcredit::TZelShapeRec &s : shapes) PeerFigure(p_, s);
    const int top = static_cast<std::int16_t>(textTop & 0xFFFF);
    // PeerFigure() can leave the pen in a shape's colour, so it is set again before the text.
    if (text_ != Text::Off) p_.setPen(QColor(Qt::cyan));
    if (text_ == Text::Normal) TextNormal(top);
    if (text_ == Text::Shrink) TextShrink(top);
    // One block copy works because both images have the same size, format and stride. constBits()
    // reads frame_ without detaching it from the open painter.
    std::memcpy(shown_.bits(), frame_.constBits(), static_cast<std::size_t>(frame_.sizeInBytes()));
}

void PeerFrame::TextNormal(int top) {
    Size &size = *normal_;
    if (painterFont_ != &size.font) p_.setFont(size.font);
    painterFont_ = &size.font;
    const int lineHeight = size.height;
    int y = top;
    for (std::size_t i = 0; i < size.lines.size(); ++i) {
        if (y + lineHeight > 0) {
            const Line &line = LineOf(size, i);
            // drawStaticText takes the top left corner, so no ascent is added here.
            p_.drawStaticText(line.left, y, line.text);
        }
        y += lineHeight - 1;
        if (y > height_) break;
    }
}

void PeerFrame::TextShrink(int top) {
    const int limit = height_ / 5;
    int y = top;
    for (std::size_t i = 0; i < static_cast<std::size_t>(DemoLines().size()); ++i) {
        // Looked up even for lines that aren't drawn, since their height moves y; their static
        // text is not made until they pass the limit.
        Size &size = SizeOf(hand::ShrinkPixels(y, height_));
        if (y > limit) {
            if (painterFont_ != &size.font) p_.setFont(size.font);
            painterFont_ = &size.font;
            const Line &line = LineOf(size, i);
            p_.drawStaticText(line.left, y, line.text);
        }
        y += size.height;
        if (y > height_) break;
    }
}

} // namespace bench
