#pragma once
// Lines of text laid out once and drawn again and again (private to vcl/).
//
// QPainter::drawText and QFontMetrics::horizontalAdvance shape their text anew on every
// call. A canvas that draws the same lines frame after frame keeps each line's shaped glyph
// runs instead, with its advance width, and draws the kept runs at the line's new place:
// the same glyphs at the same positions as drawText, so the same pixels.

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRawFont>
#include <QRect>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;

namespace vcl::qt {

// One glyph's coverage at one fraction of a pixel: `width` x `height` levels (0 none, 255
// full), row by row, the top-left one at (x, y) from the whole pixel its pen position lies in.
struct GlyphCoverage {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<std::uint8_t> levels;
};

// A line's glyphs composed into one image of levels, the top-left one at (x, y) from the
// line's origin (the pen's start on the baseline). Where a glyph's ink falls on a pixel an
// earlier glyph already inked (close pairs, overhangs), one level can't stand for both
// blends; such pixels keep the first glyph's level in the mask and the later levels as
// `over`, blended after the mask in the glyphs' order, so the pixels are the painter's, who
// blends glyph after glyph.
struct LineMask {
    struct Over {
        int x, y; // from the line's origin
        std::uint8_t level;
    };
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<std::uint8_t> levels;
    std::vector<Over> over;
    std::size_t Bytes() const { return levels.size() + over.size() * sizeof(Over); }
};

// One line laid out: glyph runs placed for a pen starting at x = 0 on the baseline y = 0,
// and the advance width rounded as QFontMetrics::horizontalAdvance rounds it. Where every
// glyph is drawn in shades of one grey (not in the coloured sub-pixel shades some screens
// are set up for), a line drawn more than once also holds its glyphs' coverage as the
// painter's glyph cache gives it for each glyph's place in the line, composed into one
// mask, so that it can be blended straight into an image's scanlines in one pass, pixel for
// pixel as the painter blends it, at any whole-pixel origin.
struct TextLine {
    QList<QGlyphRun> runs;
    int advance = 0;
    std::size_t glyphs = 0;
    LineMask mask;
    bool covered = false;
    int draws = 0; // how often it was drawn (lines are covered from their second drawing on)
};

// The coverages of glyphs, each taken once per font, glyph and fraction of a pixel, for
// composing lines' masks: lines that differ in a few letters (a line being edited) or share
// a font take the same glyphs once. Lines keep only their masks, never a glyph of this
// store, so each glyph's coverage exists here once or not at all; its owner bounds the sum.
class GlyphCoverages {
public:
    // The coverage of glyph `index` of `font` with its pen at `fraction` (each coordinate in
    // [0, 1)) of a pixel, taken from the painter drawing it alone, white on black, on a 32-bit
    // image: the red channel is then the coverage, since white scaled by a level is that
    // level. Nullptr where the glyph comes out in coloured shades. Marks it used at `use`.
    const GlyphCoverage *Get(const QRawFont &font, quint32 index, QPointF fraction, std::size_t use);
    // Drops the coverages last used before `use`.
    void DropUsedBefore(std::size_t use);
    void Clear();
    std::size_t Bytes() const { return bytes_; }
    std::size_t Count() const { return kept_.size(); }

private:
    struct Key {
        QRawFont font;
        quint32 index;
        double fx, fy;
        bool operator==(const Key &) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key &k) const;
    };
    struct Kept {
        std::unique_ptr<const GlyphCoverage> coverage;
        std::size_t use = 0;
    };
    std::size_t bytes_ = 0;
    std::unordered_map<Key, Kept, KeyHash> kept_;
    QImage probe_;
};

// Whether `text` in `font` draws from a kept layout exactly as drawText draws it. Text
// that is laid out in more than one way (control characters, line and paragraph
// separators, right-to-left scripts and direction marks) and fonts with underline,
// overline or strike-out (decorations that drawText places itself) take drawText's way.
bool KeepsLayout(const QString &text, const QFont &font);

TextLine LayOutLine(const QString &text, const QFont &font);

// Composes a laid-out line's mask from its glyphs' coverage, taken from `glyphs` and marked
// used at `use` (see TextLine); sets line.covered where every glyph has one.
void CoverLine(TextLine &line, GlyphCoverages &glyphs, std::size_t use);

// Draws a kept line with its baseline starting at `origin`, in the painter's pen colour.
void DrawTextLine(QPainter &p, const QPointF &origin, const TextLine &line);

// Whether a covered line can be blended into this image: Format_RGB32, or premultiplied
// ARGB32 (the painter blends glyphs into both alike).
bool IsCoverageImage(const QImage &image);

// Blends a covered line (line.covered) with its baseline starting at `origin` into the rows
// of `image` (see IsCoverageImage), within `clip`, in the opaque colour `rgb`, one pass over
// its mask: each pixel becomes colour x level + pixel x (255 - level), every channel scaled
// by level / 255 with the painter's rounding. The same pixels as DrawTextLine on a painter
// that neither transforms nor clips, in that colour.
void BlendTextLine(QImage &image, const QRect &clip, const QPoint &origin, const TextLine &line, QRgb rgb);

// The kept lines of one canvas, by font and text, the least recently used dropped first.
// Bounded twice: at most `maxLines` lines and at most `maxGlyphs` glyphs in all (a glyph
// costs an index, a position and its character in the key, 25 to 45 bytes with its line's
// share); and at most `maxLevels` bytes of coverage, counting both what the lines keep
// (their masks) and the glyphs' coverage they are composed from (a byte per pixel of each
// glyph's inked box, once per font, glyph and fraction of a pixel), so a block whose lines
// meet many sizes (the shrinking credits) keeps what it can and never grows without end.
// Past that bound the glyphs no line is being composed from go first, then the masks of the
// lines used longest ago, those of earlier rounds before the current one's; a line that
// still finds no room is drawn by the painter. A caller that draws in rounds (the credit
// block, once per rise) also drops after each round what the round did not use, so lines
// that are no longer drawn (edited away, or in a font no longer used) go at once instead of
// staying until the bounds push them out, and the glyphs' coverage with them.
class TextLineCache {
public:
    TextLineCache(std::size_t maxLines, std::size_t maxGlyphs, std::size_t maxLevels)
        : maxLines_(maxLines), maxGlyphs_(maxGlyphs), maxLevels_(maxLevels) {}

    // The kept line of `text` in the font known by `fontId`, or nullptr.
    const TextLine *Find(const void *fontId, const QString &text);
    // The line of `text` in the font known by `fontId` (laid out in `font` when not kept).
    const TextLine &Get(const void *fontId, const QFont &font, const QString &text);
    // Counts a drawing of a kept line; at its second the line takes its glyphs' coverage
    // (a line only measured, or drawn once, is not worth it). Returns the line.
    const TextLine &Drawn(const TextLine &line);
    void Clear();
    // Drops the lines not found or made since the last call (all but the round's own).
    void DropUnusedSinceLastRound();
    std::size_t Lines() const { return order_.size(); }
    std::size_t Glyphs() const { return glyphs_; }
    std::size_t CoveredLines() const { return covered_; }
    // Bytes of coverage kept: the lines' masks and the glyphs they are composed from.
    std::size_t Levels() const { return masks_ + coverages_.Bytes(); }
    // Of those, the glyphs' coverage alone.
    std::size_t GlyphLevels() const { return coverages_.Bytes(); }

private:
    struct Key {
        const void *font;
        QString text;
        bool operator==(const Key &) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key &k) const;
    };
    struct Entry {
        Key key;
        TextLine line;
        std::size_t round = 0; // the last round that used it
    };
    using Order = std::list<Entry>; // most recently used first
    void DropOldest();
    void Uncover(TextLine &line);
    // Frees coverage until the bound holds, sparing `spare`'s mask; false if it can't.
    bool MakeRoom(const TextLine *spare);

    bool OverBounds() const { return order_.size() > maxLines_ || glyphs_ > maxGlyphs_; }

    std::size_t maxLines_, maxGlyphs_, maxLevels_;
    GlyphCoverages coverages_;
    std::size_t masks_ = 0; // bytes of the lines' masks
    std::size_t uses_ = 0;  // lines covered so far: the coverages' clock
    std::size_t roundStart_ = 0; // uses_ when the current round began
    std::size_t glyphs_ = 0;
    std::size_t covered_ = 0;
    std::size_t round_ = 0;
    Order order_;
    std::unordered_map<Key, Order::iterator, KeyHash> index_;
};

} // namespace vcl::qt
