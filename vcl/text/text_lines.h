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

// A glyph of a line with its coverage: its pen position's whole pixel from the line's origin.
struct PlacedGlyph {
    int x = 0, y = 0;
    std::shared_ptr<const GlyphCoverage> coverage;
};

// One line laid out: glyph runs placed for a pen starting at x = 0 on the baseline y = 0,
// and the advance width rounded as QFontMetrics::horizontalAdvance rounds it. Where every
// glyph is drawn in shades of one grey (not in the coloured sub-pixel shades some screens
// are set up for), a line drawn more than once also holds each glyph's coverage as the
// painter's glyph cache gives it for the glyph's place in the line, so that it can be
// blended straight into an image's scanlines, pixel for pixel as the painter blends it, at
// any whole-pixel origin.
struct TextLine {
    QList<QGlyphRun> runs;
    int advance = 0;
    std::size_t glyphs = 0;
    std::vector<PlacedGlyph> coverage; // in drawing order; glyphs without ink left out
    bool covered = false;
    int draws = 0; // how often it was drawn (lines are covered from their second drawing on)
};

// The coverages of glyphs, each taken once per font, glyph and fraction of a pixel, and
// shared by the lines that hold them: lines that differ in a few letters (a line being
// edited) or share a font hold the same glyphs once. At most `maxBytes` of levels are kept
// here; coverages no line holds go first, and past the bound the rest is let go (the lines
// keep theirs).
class GlyphCoverages {
public:
    explicit GlyphCoverages(std::size_t maxBytes) : maxBytes_(maxBytes) {}
    // The coverage of glyph `index` of `font` with its pen at `fraction` (each coordinate in
    // [0, 1)) of a pixel, taken from the painter drawing it alone, white on black, on a 32-bit
    // image: the red channel is then the coverage, since white scaled by a level is that
    // level. Nullptr where the glyph comes out in coloured shades.
    std::shared_ptr<const GlyphCoverage> Get(const QRawFont &font, quint32 index, QPointF fraction);
    void DropUnused();
    void Clear();
    std::size_t Bytes() const { return bytes_; }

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
    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::unordered_map<Key, std::shared_ptr<const GlyphCoverage>, KeyHash> kept_;
    QImage probe_;
};

// Whether `text` in `font` draws from a kept layout exactly as drawText draws it. Text
// that is laid out in more than one way (control characters, line and paragraph
// separators, right-to-left scripts and direction marks) and fonts with underline,
// overline or strike-out (decorations that drawText places itself) take drawText's way.
bool KeepsLayout(const QString &text, const QFont &font);

TextLine LayOutLine(const QString &text, const QFont &font);

// Takes each glyph's coverage of a laid-out line from `glyphs` (see TextLine); sets
// line.covered where every glyph has one.
void CoverLine(TextLine &line, GlyphCoverages &glyphs);

// Draws a kept line with its baseline starting at `origin`, in the painter's pen colour.
void DrawTextLine(QPainter &p, const QPointF &origin, const TextLine &line);

// Whether a covered line can be blended into this image: Format_RGB32, or premultiplied
// ARGB32 (the painter blends glyphs into both alike).
bool IsCoverageImage(const QImage &image);

// Blends a covered line (line.covered) with its baseline starting at `origin` into the rows
// of `image` (see IsCoverageImage), within `clip`, in the opaque colour `rgb`: each pixel
// becomes colour x level + pixel x (255 - level), every channel scaled by level / 255 with
// the painter's rounding. The same pixels as DrawTextLine on a painter that neither
// transforms nor clips, in that colour.
void BlendTextLine(QImage &image, const QRect &clip, const QPoint &origin, const TextLine &line, QRgb rgb);

// The kept lines of one canvas, by font and text, the least recently used dropped first.
// Bounded twice: at most `maxLines` lines and at most `maxGlyphs` glyphs in all (a glyph
// costs an index, a position and its character in the key, 25 to 45 bytes with its line's
// share), and the glyphs' coverage that lines drawn more than once share at most `maxLevels`
// bytes (a byte per pixel of each glyph's inked box, once per font, glyph and fraction of a
// pixel), so a block whose lines meet many sizes (the shrinking credits) keeps what it can
// and never grows without end. A caller that draws in rounds (the credit block, once
// per rise) also drops after each round what the round did not use, so lines that are no
// longer drawn (edited away, or in a font no longer used) go at once instead of staying
// until the bounds push them out.
class TextLineCache {
public:
    TextLineCache(std::size_t maxLines, std::size_t maxGlyphs, std::size_t maxLevels)
        : maxLines_(maxLines), maxGlyphs_(maxGlyphs), coverages_(maxLevels) {}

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
    std::size_t Levels() const { return coverages_.Bytes(); }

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

    bool OverBounds() const { return order_.size() > maxLines_ || glyphs_ > maxGlyphs_; }

    std::size_t maxLines_, maxGlyphs_;
    GlyphCoverages coverages_;
    std::size_t glyphs_ = 0;
    std::size_t covered_ = 0;
    std::size_t round_ = 0;
    Order order_;
    std::unordered_map<Key, Order::iterator, KeyHash> index_;
};

} // namespace vcl::qt
