#pragma once
// Lines of text laid out once and drawn again and again (private to vcl/).
//
// QPainter::drawText and QFontMetrics::horizontalAdvance shape their text anew on every
// call. A canvas that draws the same lines frame after frame keeps each line's shaped glyph
// runs instead, with its advance width, and draws the kept runs at the line's new place:
// the same glyphs at the same positions as drawText, so the same pixels.

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>

#include <cstddef>
#include <list>
#include <unordered_map>

class QPainter;

namespace vcl::qt {

// One line laid out: glyph runs placed for a pen starting at x = 0 on the baseline y = 0,
// and the advance width rounded as QFontMetrics::horizontalAdvance rounds it.
struct TextLine {
    QList<QGlyphRun> runs;
    int advance = 0;
    std::size_t glyphs = 0;
};

// Whether `text` in `font` draws from a kept layout exactly as drawText draws it. Text
// that is laid out in more than one way (control characters, line and paragraph
// separators, right-to-left scripts and direction marks) and fonts with underline,
// overline or strike-out (decorations that drawText places itself) take drawText's way.
bool KeepsLayout(const QString &text, const QFont &font);

TextLine LayOutLine(const QString &text, const QFont &font);

// Draws a kept line with its baseline starting at `origin`, in the painter's pen colour.
void DrawTextLine(QPainter &p, const QPointF &origin, const TextLine &line);

// The kept lines of one canvas, by font and text, the least recently used dropped first.
// Bounded twice: at most `maxLines` lines and at most `maxGlyphs` glyphs in all (a glyph
// costs an index, a position and its character in the key, 25 to 45 bytes with its line's
// share), so a block whose lines meet many sizes (the shrinking credits) keeps what it can
// and never grows without end. A caller that draws in rounds (the credit block, once
// per rise) also drops after each round what the round did not use, so lines that are no
// longer drawn (edited away, or in a font no longer used) go at once instead of staying
// until the bounds push them out.
class TextLineCache {
public:
    TextLineCache(std::size_t maxLines, std::size_t maxGlyphs)
        : maxLines_(maxLines), maxGlyphs_(maxGlyphs) {}

    // The kept line of `text` in the font known by `fontId`, or nullptr.
    const TextLine *Find(const void *fontId, const QString &text);
    // The line of `text` in the font known by `fontId` (laid out in `font` when not kept).
    const TextLine &Get(const void *fontId, const QFont &font, const QString &text);
    void Clear();
    // Drops the lines not found or made since the last call (all but the round's own).
    void DropUnusedSinceLastRound();
    std::size_t Lines() const { return order_.size(); }
    std::size_t Glyphs() const { return glyphs_; }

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

    std::size_t maxLines_, maxGlyphs_;
    std::size_t glyphs_ = 0;
    std::size_t round_ = 0;
    Order order_;
    std::unordered_map<Key, Order::iterator, KeyHash> index_;
};

} // namespace vcl::qt
