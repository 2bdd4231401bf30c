#include "vcl/text/text_lines.h"

#include "vcl/raster/raster_spans.h"
#include "vcl/system/pixel_kernels.h"
#include "vcl/system/pixel_kernels_scalar.h"

#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <cstring>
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

// Room around a glyph's outline box in which its drawn pixels are looked for: the glyph
// cache's margin and the shading's spill. Ink found on the edge of the room means the room
// was too small, and the line is left to the painter.
constexpr int kCoverageRoom = 4;

} // namespace

std::size_t GlyphCoverages::KeyHash::operator()(const Key &k) const {
    std::size_t h = qHash(k.font) ^ (std::size_t{k.index} * 0x9E3779B97F4A7C15ull);
    h ^= std::hash<double>()(k.fx) + 0x9E3779B9u + (h << 6) + (h >> 2);
    h ^= std::hash<double>()(k.fy) + 0x9E3779B9u + (h << 6) + (h >> 2);
    return h;
}

const GlyphCoverage *GlyphCoverages::Get(const QRawFont &font, quint32 index, QPointF fraction, std::size_t use) {
    Key key{font, index, fraction.x(), fraction.y()};
    if (auto it = kept_.find(key); it != kept_.end()) {
        it->second.use = use;
        return it->second.coverage.get();
    }
    // The room the glyph is looked for in, in pixels from its pen's whole pixel.
    const QRectF box = font.boundingRect(index).translated(fraction);
    const QRect room(static_cast<int>(std::floor(box.left())) - kCoverageRoom,
                     static_cast<int>(std::floor(box.top())) - kCoverageRoom,
                     static_cast<int>(std::ceil(box.width())) + 2 * kCoverageRoom + 1,
                     static_cast<int>(std::ceil(box.height())) + 2 * kCoverageRoom + 1);
    if (probe_.width() < room.width() || probe_.height() < room.height())
        probe_ = QImage(probe_.size().expandedTo(room.size()), QImage::Format_RGB32);
    if (probe_.isNull()) return nullptr;
    {
        QPainter p(&probe_);
        p.fillRect(QRect(QPoint(0, 0), room.size()), Qt::black);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setPen(Qt::white);
        QGlyphRun one;
        one.setRawFont(font);
        one.setGlyphIndexes({index});
        one.setPositions({fraction});
        // A whole-pixel shift: the glyph meets the same fraction of a pixel as in its line.
        p.drawGlyphRun(QPointF(-room.left(), -room.top()), one);
    }
    const int w = room.width(), h = room.height();
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(probe_.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb px = row[x] & 0xFFFFFFu;
            if (!px) continue;
            if (qRed(px) != qGreen(px) || qRed(px) != qBlue(px)) return nullptr; // coloured shades
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return nullptr;     // spilt out of the room
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    auto g = std::make_unique<GlyphCoverage>();
    if (x1 >= x0) { // else no ink (a space)
        g->x = room.left() + x0;
        g->y = room.top() + y0;
        g->width = x1 - x0 + 1;
        g->height = y1 - y0 + 1;
        g->levels.reserve(static_cast<std::size_t>(g->width) * static_cast<std::size_t>(g->height));
        for (int y = y0; y <= y1; ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(probe_.constScanLine(y));
            for (int x = x0; x <= x1; ++x) g->levels.push_back(static_cast<std::uint8_t>(qRed(row[x])));
        }
    }
    bytes_ += g->levels.size();
    const GlyphCoverage *out = g.get();
    kept_.emplace(std::move(key), Kept{std::move(g), use});
    return out;
}

void GlyphCoverages::DropUsedBefore(std::size_t use) {
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (it->second.use < use) {
            bytes_ -= it->second.coverage->levels.size();
            it = kept_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlyphCoverages::Clear() {
    kept_.clear();
    bytes_ = 0;
}

void CoverLine(TextLine &line, GlyphCoverages &glyphs, std::size_t use) {
    // Each inked glyph with its top-left pixel from the line's origin, in drawing order.
    struct Piece {
        std::int64_t x, y;
        const GlyphCoverage *g;
    };
    std::vector<Piece> pieces;
    std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const QGlyphRun &run : line.runs) {
        const QRawFont font = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
            const QPointF pen = positions[i];
            const QPointF whole(std::floor(pen.x()), std::floor(pen.y()));
            const GlyphCoverage *g = glyphs.Get(font, indexes[i], pen - whole, use);
            if (!g) return;
            if (g->levels.empty()) continue;
            const Piece piece{static_cast<std::int64_t>(whole.x()) + g->x, static_cast<std::int64_t>(whole.y()) + g->y, g};
            if (pieces.empty()) {
                x0 = piece.x;
                y0 = piece.y;
                x1 = piece.x + g->width;
                y1 = piece.y + g->height;
            }
            x0 = std::min(x0, piece.x);
            y0 = std::min(y0, piece.y);
            x1 = std::max(x1, piece.x + g->width);
            y1 = std::max(y1, piece.y + g->height);
            pieces.push_back(piece);
        }
    }
    LineMask mask;
    if (!pieces.empty()) {
        mask.x = static_cast<int>(x0);
        mask.y = static_cast<int>(y0);
        mask.width = static_cast<int>(x1 - x0);
        mask.height = static_cast<int>(y1 - y0);
        mask.levels.assign(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height), 0);
        for (const Piece &piece : pieces) {
            const GlyphCoverage &g = *piece.g;
            for (int y = 0; y < g.height; ++y) {
                const std::uint8_t *from = g.levels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width);
                std::uint8_t *to = mask.levels.data() +
                                   static_cast<std::size_t>(piece.y - y0 + y) * static_cast<std::size_t>(mask.width) +
                                   static_cast<std::size_t>(piece.x - x0);
                for (int x = 0; x < g.width; ++x) {
                    if (!from[x]) continue;
                    if (!to[x])
                        to[x] = from[x];
                    else
                        mask.over.push_back({static_cast<int>(piece.x) + x, static_cast<int>(piece.y) + y, from[x]});
                }
            }
        }
    }
    line.mask = std::move(mask);
    line.covered = true;
}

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

bool IsCoverageImage(const QImage &image) {
    return !image.isNull() &&
           (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied);
}

void BlendTextLine(QImage &image, const QRect &clip, const QPoint &origin, const TextLine &line, QRgb rgb) {
    const QRect area = clip & image.rect();
    const LineMask &m = line.mask;
    if (area.isEmpty() || m.levels.empty()) return;
    const std::uint32_t colour = rgb | 0xFF000000u;
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto blend = sys::Kernels().blend;
    const std::int64_t ox = origin.x(), oy = origin.y();
    const std::int64_t gx = ox + m.x, gy = oy + m.y;
    const std::int64_t x0 = std::max<std::int64_t>(gx, area.left());
    const std::int64_t x1 = std::min<std::int64_t>(gx + m.width, static_cast<std::int64_t>(area.right()) + 1);
    const std::int64_t y0 = std::max<std::int64_t>(gy, area.top());
    const std::int64_t y1 = std::min<std::int64_t>(gy + m.height, static_cast<std::int64_t>(area.bottom()) + 1);
    if (x0 >= x1 || y0 >= y1) return;
    for (std::int64_t y = y0; y < y1; ++y) {
        const std::uint8_t *level = m.levels.data() + static_cast<std::size_t>((y - gy) * m.width + (x0 - gx));
        blend(reinterpret_cast<QRgb *>(bits + y * stride) + x0, level, static_cast<int>(x1 - x0), colour);
    }
    // The later glyphs' levels on pixels an earlier glyph inked, in the glyphs' order.
    for (const LineMask::Over &o : m.over) {
        const std::int64_t x = ox + o.x, y = oy + o.y;
        if (x < x0 || x >= x1 || y < y0 || y >= y1) continue;
        QRgb &px = reinterpret_cast<QRgb *>(bits + y * stride)[x];
        px = o.level == 255 ? colour : sys::scalar::BlendPixel(px, colour, o.level);
    }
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
    while (order_.size() > 1 && OverBounds())
        DropOldest();
    return order_.front().line;
}

const TextLine &TextLineCache::Drawn(const TextLine &kept) {
    // Kept lines are the cache's own, so this one may change.
    auto &line = const_cast<TextLine &>(kept);
    if (line.draws < 2 && ++line.draws == 2 && !line.covered) {
        CoverLine(line, coverages_, ++uses_);
        if (line.covered) {
            masks_ += line.mask.Bytes();
            ++covered_;
        }
        if (!MakeRoom(&line)) {
            // No room even with every other line's mask given back: the painter draws it.
            Uncover(line);
            MakeRoom(nullptr);
        }
    }
    return line;
}

void TextLineCache::Uncover(TextLine &line) {
    if (!line.covered) return;
    masks_ -= line.mask.Bytes();
    line.mask = LineMask();
    line.covered = false;
    --covered_;
}

bool TextLineCache::MakeRoom(const TextLine *spare) {
    if (Levels() <= maxLevels_) return true;
    // The glyphs no line is being composed from now.
    coverages_.DropUsedBefore(spare ? uses_ : uses_ + 1);
    // Then the masks of the lines used longest ago: earlier rounds' first, then this one's.
    for (const bool earlierRounds : {true, false}) {
        for (auto it = order_.rbegin(); it != order_.rend() && Levels() > maxLevels_; ++it) {
            if (&it->line == spare || !it->line.covered || (earlierRounds && it->round == round_)) continue;
            Uncover(it->line);
            // Drawn again in a later round, it is composed again; in this one the painter
            // draws it, so that lines that do not all fit are not composed over and over.
            if (it->round != round_) it->line.draws = 0;
        }
    }
    return Levels() <= maxLevels_;
}

void TextLineCache::DropOldest() {
    Entry &oldest = order_.back();
    glyphs_ -= oldest.line.glyphs;
    Uncover(oldest.line);
    index_.erase(oldest.key);
    order_.pop_back();
}

void TextLineCache::DropUnusedSinceLastRound() {
    // Every use moves a line to the front, so the lines of this round are the front ones.
    while (!order_.empty() && order_.back().round != round_)
        DropOldest();
    // The glyphs no line of this round was composed from.
    coverages_.DropUsedBefore(roundStart_ + 1);
    roundStart_ = uses_;
    ++round_;
    // Lines that found no room in the round now over get another chance in the next.
    for (Entry &e : order_)
        if (!e.line.covered && e.line.draws >= 2) e.line.draws = 0;
}

void TextLineCache::Clear() {
    index_.clear();
    order_.clear();
    glyphs_ = 0;
    covered_ = 0;
    masks_ = 0;
    coverages_.Clear();
}

} // namespace vcl::qt
