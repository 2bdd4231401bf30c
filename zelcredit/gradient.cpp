// The gradient background of the credits panel: a stepped colour gradient from ZelFromColor
// to ZelToColor, drawn as solid bands over the whole frame bitmap.
//
// The band edges and colour levels come from running sums kept with the old platform's float
// formats (see vcl/system.h): colour steps and running positions are Reals, band sizes are
// Singles, and every update is computed in Extended. Edges are never computed as i * size, so
// neighbouring bands always share their edge.

#include "zelcredit/zelcredit.h"

#include "vcl/system.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace zelcredit {

namespace {

struct Rgb {
    std::int16_t R, G, B;
};

// Red, green and blue are bytes 0, 1 and 2 of the value. System colours are not translated:
// their low three bytes serve as the channels.
Rgb Channels(vcl::TColor c) {
    const auto v = static_cast<std::uint32_t>(c.Value);
    return {static_cast<std::int16_t>(v & 0xFFu), static_cast<std::int16_t>((v >> 8) & 0xFFu),
            static_cast<std::int16_t>((v >> 16) & 0xFFu)};
}

// A channel level rounded (ties to even) into a 16-bit integer, of which the brush takes the
// low 8 bits: a level outside 0..255 wraps (-64 gives 192, 319 gives 63).
std::uint32_t ChannelByte(vcl::Real level) {
    const std::int16_t rounded = vcl::Low16(vcl::Round(level));
    return static_cast<std::uint32_t>(static_cast<std::uint16_t>(rounded)) & 0xFFu;
}

// Band edges. The old 16-bit integers would wrap for bands that reach past 32767 (a far band
// of a tall bitmap, or the doubled diagonal runs of a bitmap wider or taller than 16383), and
// a wrapped edge leaves the bitmap unpainted or paints the far colour over it. Edges are kept
// in int instead; inside the 16-bit range they are the same numbers.
int TruncEdge(vcl::Extended v) { return static_cast<int>(vcl::Trunc(v)); }

bool IsMiddle(TZelGradStyle s) { return s >= gsHorizMiddle && s <= gsDiag2Middle; }

} // namespace

std::vector<TZelCredits::GradientBand> TZelCredits::MakeGradientBands(const GradientKey &key) {
    const TZelGradStyle style = key.Style;
    const std::int16_t width = key.Width;
    const std::int16_t height = key.Height;

    // Channels.
    const Rgb from = Channels(vcl::TColor(key.From));
    const Rgb to = Channels(vcl::TColor(key.To));

    // Band count: the largest channel difference, capped, at least 1. No difference exceeds
    // 255, so n (and 2n for the middle styles) always fits its 16 bits.
    std::int16_t n = static_cast<std::int16_t>(
        std::max({std::abs(from.R - to.R), std::abs(from.G - to.G), std::abs(from.B - to.B)}));
    if (n > key.MaxBands) n = key.MaxBands;
    if (n == 0) n = 1;

    // Colour steps, computed in Extended and stored as Reals.
    const vcl::Real stepR = vcl::Extended(from.R - to.R) / n;
    const vcl::Real stepG = vcl::Extended(from.G - to.G) / n;
    const vcl::Real stepB = vcl::Extended(from.B - to.B) / n;
    vcl::Real curR = vcl::Extended(from.R);
    vcl::Real curG = vcl::Extended(from.G);
    vcl::Real curB = vcl::Extended(from.B);

    // Band sizes for this n, stored as Singles.
    vcl::Single bandHeight = static_cast<vcl::Single>(vcl::Extended(height) / n);
    vcl::Single bandWidth = static_cast<vcl::Single>(vcl::Extended(width) / n);

    // Style adjustment. The diagonal bands are doubled so that the n-th band's far edge runs
    // through the far corner; the straight middle styles halve theirs and draw twice as many,
    // turning back at mid-way; the diagonal middle styles keep their sizes and draw twice as
    // many, turning back at the diagonal between the other two corners.
    switch (style) {
    case gsUpLeftDownRight:
    case gsUpRightDownLeft:
        bandHeight = static_cast<vcl::Single>(vcl::Extended(bandHeight) * 2.0L);
        bandWidth = static_cast<vcl::Single>(vcl::Extended(bandWidth) * 2.0L);
        break;
    case gsHorizMiddle:
    case gsVertMiddle:
        bandHeight = static_cast<vcl::Single>(vcl::Extended(bandHeight) / 2.0L);
        bandWidth = static_cast<vcl::Single>(vcl::Extended(bandWidth) / 2.0L);
        n = static_cast<std::int16_t>(2 * n);
        break;
    case gsDiag1Middle:
    case gsDiag2Middle:
        n = static_cast<std::int16_t>(2 * n);
        break;
    case gsUpDown:
    case gsRightLeft:
        break;
    }

    vcl::Real runningX(0);
    vcl::Real runningY(0);
    vcl::Real runningXFromRight = vcl::Extended(width);
    int previousRight = 0;
    int previousBottom = 0;
    int previousLeft = width;
    bool descending = true;
    const bool middle = IsMiddle(style);

    std::vector<GradientBand> bands;
    bands.reserve(static_cast<std::size_t>(n) + 1);
    for (int pass = 0; pass <= n; ++pass) {
        // The colour moves before its band is drawn, so even the first band lies one step
        // away from the from colour. The middle styles step back once the to colour is met.
        if (middle && !descending) {
            curR += stepR;
            curG += stepG;
            curB += stepB;
        } else {
            curR -= stepR;
            curG -= stepG;
            curB -= stepB;
        }
        const auto color = static_cast<std::int32_t>(ChannelByte(curR) | ChannelByte(curG) << 8 |
                                                     ChannelByte(curB) << 16);
        // A to colour with a non-zero top byte (a system colour) never matches, so the middle
        // styles then never turn back.
        if (color == key.To) descending = false;
        GradientBand &band = bands.emplace_back();
        band.Color = vcl::TColor(color);

        switch (style) {
        case gsUpDown:
        case gsHorizMiddle: {
            runningY += bandHeight;
            const int bottom = TruncEdge(runningY) + 1;
            band.Rect = vcl::Rect(0, previousBottom, width, bottom);
            previousBottom = bottom;
            break;
        }
        case gsRightLeft:
        case gsVertMiddle: {
            runningX += bandWidth;
            // The 1.0 is added to the running value before truncating.
            const int right = TruncEdge(vcl::Extended(runningX) + 1.0L);
            band.Rect = vcl::Rect(previousRight, 0, right, height);
            previousRight = right;
            break;
        }
        case gsUpLeftDownRight:
        case gsDiag1Middle: {
            runningX += bandWidth;
            runningY += bandHeight;
            const int bottom = TruncEdge(runningY) + 1;
            const int right = TruncEdge(vcl::Extended(runningX) + 1.0L);
            band.IsRect = false;
            band.Points = {vcl::Point(0, previousBottom), vcl::Point(previousRight, 0),
                           vcl::Point(right, 0), vcl::Point(0, bottom)};
            previousRight = right;
            previousBottom = bottom;
            break;
        }
        case gsUpRightDownLeft:
        case gsDiag2Middle: {
            runningXFromRight -= bandWidth;
            runningY += bandHeight;
            const int bottom = TruncEdge(runningY) + 1;
            const int left = TruncEdge(runningXFromRight) - 1;
            band.IsRect = false;
            band.Points = {vcl::Point(width, previousBottom), vcl::Point(previousLeft, 0),
                           vcl::Point(left, 0), vcl::Point(width, bottom)};
            previousLeft = left;
            previousBottom = bottom;
            break;
        }
        }
    }

    return bands;
}

void TZelCredits::SetKeepGradientBands(bool keep) {
    keepGradientBands_ = keep;
    if (!keep) {
        gradientKey_.reset();
        gradientBands_.clear();
    }
}

void TZelCredits::PaintGradient() {
    const GradientKey key{vcl::Low16(Width()), vcl::Low16(Height()), ZelFromColor().Value,
                          ZelToColor().Value,  ZelMaxGradBands(),    ZelGradStyle()};
    if (!keepGradientBands_ || gradientKey_ != key) {
        gradientBands_ = MakeGradientBands(key);
        gradientKey_ = keepGradientBands_ ? std::optional<GradientKey>(key) : std::nullopt;
    }

    // One call per band, every frame: n + 1 fills or polygons.
    vcl::TCanvas &canvas = FrameBitmap->Canvas();
    canvas.Pen().SetStyle(vcl::psClear);
    for (const GradientBand &band : gradientBands_) {
        // Assigning the colour also turns a clear brush (left by the shapes or the text of the
        // previous frame) solid.
        canvas.Brush().SetColor(band.Color);
        if (band.IsRect)
            canvas.FillRect(band.Rect);
        else
            canvas.Polygon(band.Points);
    }
    // The shapes are outlined with a solid pen.
    canvas.Pen().SetStyle(vcl::psSolid);
}

} // namespace zelcredit
