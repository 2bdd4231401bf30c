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
#include <QRect>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

class QPainter;

namespace vcl::qt {

// One glyph's coverage: `width` x `height` levels (0 none, 255 full) from `offset` in its
// line's levels, row by row, the top-left one at (x, y) from the line's pen origin.
struct GlyphCoverage {
    int x = 0, y = 0, width = 0, height = 0;
    std::size_t offset = 0;
};

// One line laid out: glyph runs placed for a pen starting at x = 0 on the baseline y = 0,
// and the advance width rounded as QFontMetrics::horizontalAdvance rounds it. Where every
// glyph is drawn in shades of one grey (not in the coloured sub-pixel shades some screens
// are set up for), the line also keeps each glyph's coverage as the painter's glyph cache
// gives it for the glyph's place in the line, so that it can be blended straight into an
// image's scanlines, pixel for pixel as the painter blends it, at any whole-pixel origin.
struct TextLine {
    QList<QGlyphRun> runs;
    int advance = 0;
    std::size_t glyphs = 0;
    std::vector<GlyphCoverage> coverage; // in drawing order; glyphs without ink left out
    std::vector<std::uint8_t> levels;
    bool covered = false;
    int draws = 0; // how often it was drawn (lines are covered from their second drawing on)
};

// Whether `text` in `font` draws from a kept layout exactly as drawText draws it. Text
// that is laid out in more than one way (control characters, line and paragraph
// separators, right-to-left scripts and direction marks) and fonts with underline,
// overline or strike-out (decorations that drawText places itself) take drawText's way.
bool KeepsLayout(const QString &text, const QFont &font);

TextLine LayOutLine(const QString &text, const QFont &font);

// Takes each glyph's coverage of a laid-out line (see TextLine); sets line.covered where it
// can.
void CoverLine(TextLine &line);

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
// share), and the coverage of the lines drawn more than once at most `maxLevels` bytes (a
// byte per pixel of each glyph's inked box), so a block whose lines meet many sizes (the shrinking credits) keeps what it can
// and never grows without end. A caller that draws in rounds (the credit block, once
// per rise) also drops after each round what the round did not use, so lines that are no
// longer drawn (edited away, or in a font no longer used) go at once instead of staying
// until the bounds push them out.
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
    std::size_t Levels() const { return levels_; }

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

    bool OverBounds() const { return order_.size() > maxLines_ || glyphs_ > maxGlyphs_ || levels_ > maxLevels_; }

    std::size_t maxLines_, maxGlyphs_, maxLevels_;
    std::size_t levels_ = 0;
    std::size_t glyphs_ = 0;
    std::size_t covered_ = 0;
    std::size_t round_ = 0;
    Order order_;
    std::unordered_map<Key, Order::iterator, KeyHash> index_;
};

} // namespace vcl::qt
