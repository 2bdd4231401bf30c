// The text step of the credits panel's frame: the block of centred credit lines that rises
// one pixel per frame, either at the size of the panel's font or shrinking towards a
// vanishing line one fifth below the top edge.
//
// Both painters work in the panel's 16-bit coordinates: the block's top is TextTop's low 16
// bits, and every running value that is kept between steps is narrowed to 16 bits the way
// the panel's integers always are. TextTop itself moves as a 32-bit value.
//
// The canvas font's style is never written here: the bitmap's canvas keeps its initial
// empty style, so the credits are drawn upright and regular whatever the panel's font says.

#include "zelcredit/zelcredit.h"

#include "vcl/graphics.h"
#include "vcl/system.h"

#include <algorithm>
#include <cstdint>

namespace zelcredit {

namespace {

// TextTop - 1 as a 32-bit value that wraps rather than overflows.
std::int32_t DecrementTop(std::int32_t top) {
    const auto wide = static_cast<std::int64_t>(top) - 1;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

// The left edge that centres a line of the given advance width on the panel's middle
// column; each half drops its odd pixel (truncating division).
std::int16_t CentredLeft(std::int16_t width, int textWidth) {
    return vcl::Low16(static_cast<std::int64_t>(width / 2) - static_cast<std::int64_t>(textWidth / 2));
}

const QString &CapitalH() {
    static const QString h = QStringLiteral("H");
    return h;
}

} // namespace

void TZelCredits::PaintCredits() {
    const TZelCreditStyle style = ZelCreditStyle();
    if (style == csShrink)
        PaintCreditsShrink();
    else if (style == csNormal)
        PaintCreditsNormal();
}

void TZelCredits::PaintCreditsNormal() {
    vcl::TCanvas &c = FrameBitmap->Canvas();
    c.Brush().SetStyle(vcl::bsClear);
    c.Font().SetColor(Font()->Color());
    c.Font().SetName(Font()->Name());
    c.Font().SetSize(Font()->Size());

    const std::int16_t width = vcl::Low16(Width());
    const std::int16_t height = vcl::Low16(Height());
    std::int16_t y = vcl::Low16(TextTop);

    const vcl::TStringList &lines = *ZelCredits();
    const int count = lines.Count();
    for (int i = 0; i < count; ++i) {
        const QString s = lines.Strings(i);
        const std::int16_t x = CentredLeft(width, c.TextWidth(s));
        // Keeps out a line whose bottom row (y + height - 1) lies above row 0.
        if (static_cast<std::int64_t>(y) + c.TextHeight(s) > 0) {
            c.TextOut(x, y, s);
            NoteDrawnLine(i, x, y, c);
        }
        // Consecutive lines share one pixel row; an empty line is as tall as a capital H.
        const int lineHeight = s.isEmpty() ? c.TextHeight(CapitalH()) : c.TextHeight(s);
        y = vcl::Low16(static_cast<std::int64_t>(y) + lineHeight - 1);
        // The next line would start below the bottom edge: nothing more to measure or draw.
        if (y > height) break;
    }

    TextTop = DecrementTop(TextTop);
    // y is the bottom row of the last line: below zero the whole block has left the top.
    if (y < 0) RestartCredits(c, height);
}

void TZelCredits::PaintCreditsShrink() {
    vcl::TCanvas &c = FrameBitmap->Canvas();
    c.Brush().SetStyle(vcl::bsClear);

    const std::int16_t width = vcl::Low16(Width());
    const std::int16_t height = vcl::Low16(Height());
    // The vanishing line: a line whose top has reached it is no longer drawn.
    const std::int16_t limit = vcl::Low16(height / 5);
    // Pixels of rise per point of size, kept in a Real: its rounding to 40 bits makes the
    // stored scale a hair larger than the quotient for some heights, and that decides the
    // sizes of lines whose exact size lies at a half.
    const vcl::Real scale = vcl::Extended(vcl::Low16(height - limit)) /
                            vcl::Extended(vcl::Low16(ZelFromSize() - ZelToSize()));

    c.Font().SetColor(Font()->Color());
    c.Font().SetName(Font()->Name());

    std::int16_t y = vcl::Low16(TextTop);

    // A panel without height has a scale of 0 and nothing to show: no line is sized or
    // drawn, but the block still moves and restarts so that it stays in step.
    const vcl::Extended storedScale = scale;
    if (storedScale != 0) {
        const vcl::TStringList &lines = *ZelCredits();
        const int count = lines.Count();
        for (int i = 0; i < count; ++i) {
            // Every processed line is sized for where it stands, also above the vanishing
            // line, where sizes of zero and below are given to the canvas as they are.
            const vcl::Extended rise = vcl::Extended(vcl::Low16(y - limit));
            const vcl::Extended points = vcl::Extended(ZelToSize()) + rise / storedScale;
            const std::int16_t size = vcl::Low16(vcl::Round(points));
            c.Font().SetSize(size);

            const QString s = lines.Strings(i);
            const std::int16_t x = CentredLeft(width, c.TextWidth(s));
            if (y > limit) {
                c.TextOut(x, y, s);
                NoteDrawnLine(i, x, y, c);
            }
            // Full height at this line's own size: lines don't share a row here.
            const int lineHeight = s.isEmpty() ? c.TextHeight(CapitalH()) : c.TextHeight(s);
            y = vcl::Low16(static_cast<std::int64_t>(y) + lineHeight);
            if (y > height) break;
        }
    }

    TextTop = DecrementTop(TextTop);
    // y is the row just below the last line: above the vanishing line, the block is gone.
    if (y < limit) RestartCredits(c, height);
}

// Where the lines are drawn, for screen readers ------------------------------------------------

void TZelCredits::NoteDrawnLine(int index, int x, int y, const vcl::TCanvas &c) {
    drawnLines_.push_back({index, x, y, c.Font().Name(), c.Font().Height()});
}

const TZelCredits::DrawnLine *TZelCredits::DrawnLineAt(int offset, int &column) const {
    if (offset < 0 || !fZelCredits_) return nullptr;
    int start = 0;
    const int count = fZelCredits_->Count();
    for (int i = 0; i < count; ++i) {
        const int length = static_cast<int>(fZelCredits_->Strings(i).size());
        if (offset < start + length) {
            column = offset - start;
            for (const DrawnLine &d : drawnLines_)
                if (d.Index == i) return &d;
            return nullptr;
        }
        start += length + 1; // the line break between lines is not drawn
        if (offset < start) return nullptr;
    }
    return nullptr;
}

vcl::TRect TZelCredits::DrawnRect(const DrawnLine &d, int from, int to) const {
    vcl::TCanvas c;
    c.Font().SetName(d.FontName);
    c.Font().SetHeight(d.FontHeight);
    const QString s = fZelCredits_->Strings(d.Index);
    const int left = std::max(0, d.X + c.TextWidth(s.left(from)));
    const int right = std::min(Width(), d.X + c.TextWidth(s.left(to)));
    const int top = std::max(0, d.Y);
    const int bottom = std::min(Height(), d.Y + c.TextHeight(s));
    if (right <= left || bottom <= top) return vcl::Rect(0, 0, 0, 0);
    return vcl::Rect(left, top, right, bottom);
}

vcl::TRect TZelCredits::AccessibleCharacterRect(int offset) const {
    int column = 0;
    const DrawnLine *d = DrawnLineAt(offset, column);
    if (!d) return vcl::Rect(0, 0, 0, 0);
    const QString s = fZelCredits_->Strings(d->Index);
    // A character outside the basic plane is two code units, drawn as one.
    const int to = column + (s[column].isHighSurrogate() && column + 1 < s.size() ? 2 : 1);
    return DrawnRect(*d, s[column].isLowSurrogate() && column > 0 ? column - 1 : column, to);
}

int TZelCredits::AccessibleOffsetAt(int x, int y) const {
    if (!fZelCredits_) return -1;
    for (const DrawnLine &d : drawnLines_) {
        const QString s = fZelCredits_->Strings(d.Index);
        const vcl::TRect line = DrawnRect(d, 0, static_cast<int>(s.size()));
        if (x < line.Left || x >= line.Right || y < line.Top || y >= line.Bottom) continue;
        int start = 0;
        for (int i = 0; i < d.Index; ++i) start += static_cast<int>(fZelCredits_->Strings(i).size()) + 1;
        for (int k = 0; k < s.size(); ++k) {
            const vcl::TRect r = AccessibleCharacterRect(start + k);
            if (x >= r.Left && x < r.Right) return start + k;
        }
    }
    return -1;
}

void TZelCredits::RestartCredits(vcl::TCanvas &c, std::int16_t height) {
    TextTop = height;
    // One rise has measured every line at every size it is drawn at; the layouts it did not
    // use (lines edited away, an old font) are given back now.
    c.DropUnusedTextLayouts();
}

} // namespace zelcredit
