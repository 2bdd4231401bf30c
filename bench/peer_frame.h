#pragma once
// The credits frame as a competent Qt developer would write it by hand in an afternoon,
// without our platform: the hand-written frame (hand_frame.h) with the obvious work taken
// out of the loop. The painter on the frame stays open from frame to frame; the gradient's
// bands are worked out once for the size; each line is a QStaticText, made once per line
// and size, with its advance measured once; the fonts of the shrinking block are made once
// per size; rectangles are four fillRects, the polygon a closed polyline; and the frame
// goes to the shown image with one memcpy. It draws the same pixels as the hand-written
// frame and is the anchor the panel's frame is read against.

#include "bench_common.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStaticText>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace bench {

// One figure outlined the peer's way (pen already without antialiasing, brush clear).
void PeerFigure(QPainter &p, const zelcredit::TZelShapeRec &shape);

class PeerFrame {
public:
    PeerFrame(int width, int height, Text text);
    ~PeerFrame();
    PeerFrame(const PeerFrame &) = delete;
    PeerFrame &operator=(const PeerFrame &) = delete;

    void Draw(std::array<zelcredit::TZelShapeRec, 5> shapes, std::int32_t textTop);
    const QImage &Shown() const { return shown_; }
    const QImage &Frame() const { return frame_; }

private:
    // A line ready to draw in one font: its static text and where its left edge goes.
    struct Line {
        QStaticText text;
        int left = 0;
    };
    // One pixel size of the shrinking block's font, made once, with its lines.
    struct Size {
        QFont font;
        int ascent = 0, height = 0;
        std::vector<Line> lines; // by line index; made when first drawn
        std::vector<bool> made;
    };
    struct Band {
        QRect rect;
        QColor colour;
    };

    Size &SizeOf(int pixels);
    const Line &LineOf(Size &size, std::size_t index);
    void TextNormal(int top);
    void TextShrink(int top);

    int width_, height_;
    Text text_;
    QImage frame_, shown_;
    QPainter p_;
    std::vector<Band> bands_;
    std::map<int, Size> sizes_;
    Size *normal_ = nullptr;
    const QFont *painterFont_ = nullptr;
};

} // namespace bench
