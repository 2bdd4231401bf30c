#include "vcl/qt/text_lines.h"

#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <functional>

namespace vcl::qt {

namespace {

// Glyphs this large are drawn as outlines rather than from the glyph cache, by a different
// road for laid-out runs than for drawText; such text keeps drawText's way.
constexpr int kLargestKeptPixelSize = 63;
// Wide enough that no line is ever wrapped (the option says no wrapping as well).
constexpr qreal kUnboundedWidth = 4.0e6;

bool LaidOutOneWay(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false; // tabs, new lines, the 0x9C stop
    if (c == 0x2028 || c == 0x2029) return false;            // line and paragraph separators
    switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirPDF:
    case QChar::DirRLI:
    case QChar::DirLRI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return false; // the paragraph's direction would decide the order of the glyphs
    default:
        return true;
    }
}

} // namespace

bool KeepsLayout(const QString &text, const QFont &font) {
    if (font.underline() || font.overline() || font.strikeOut()) return false;
    if (font.pixelSize() > kLargestKeptPixelSize) return false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (!LaidOutOneWay(c)) return false;
    }
    return true;
}

TextLine LayOutLine(const QString &text, const QFont &font) {
    TextLine out;
    if (text.isEmpty()) return out;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(kUnboundedWidth);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    if (!line.isValid()) return out;
    // The advance includes trailing spaces, as the font metrics' does.
    out.advance = qRound(line.horizontalAdvance());
    // The runs come placed for the line's top-left corner; move them onto the baseline.
    const QPointF toBaseline(0, -line.ascent());
    out.runs = layout.glyphRuns();
    for (QGlyphRun &run : out.runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &p : positions)
            p += toBaseline;
        run.setPositions(positions);
        out.glyphs += static_cast<std::size_t>(positions.size());
    }
    return out;
}

void DrawTextLine(QPainter &p, const QPointF &origin, const TextLine &line) {
    for (const QGlyphRun &run : line.runs)
        p.drawGlyphRun(origin, run);
}

std::size_t TextLineCache::KeyHash::operator()(const Key &k) const {
    return qHash(k.text) ^ (std::hash<const void *>()(k.font) * 0x9E3779B97F4A7C15ull);
}

const TextLine *TextLineCache::Find(const void *fontId, const QString &text) {
    const auto it = index_.find(Key{fontId, text});
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    it->second->round = round_;
    return &it->second->line;
}

const TextLine &TextLineCache::Get(const void *fontId, const QFont &font, const QString &text) {
    if (const TextLine *kept = Find(fontId, text)) return *kept;
    Key key{fontId, text};
    TextLine line = LayOutLine(text, font);
    glyphs_ += line.glyphs;
    order_.push_front(Entry{key, std::move(line), round_});
    index_.emplace(std::move(key), order_.begin());
    // The newest line always stays, however long it is.
    while (order_.size() > 1 && (order_.size() > maxLines_ || glyphs_ > maxGlyphs_))
        DropOldest();
    return order_.front().line;
}

void TextLineCache::DropOldest() {
    const Entry &oldest = order_.back();
    glyphs_ -= oldest.line.glyphs;
    index_.erase(oldest.key);
    order_.pop_back();
}

void TextLineCache::DropUnusedSinceLastRound() {
    // Every use moves a line to the front, so the lines of this round are the front ones.
    while (!order_.empty() && order_.back().round != round_)
        DropOldest();
    ++round_;
}

void TextLineCache::Clear() {
    index_.clear();
    order_.clear();
    glyphs_ = 0;
}

} // namespace vcl::qt
