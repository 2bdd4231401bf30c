/*
 * Measures a font's cell from the Windows ascent and descent in its OS/2 table, falling back to
 * Qt's metrics, and remembers each result by the font's key in a table that threads share under a
 * mutex.
 */
#include "vcl/text/font_cell.h"

#include <QFontMetrics>
#include <QHash>
#include <QRawFont>
#include <QtEndian>

#include <cmath>
#include <mutex>

namespace vcl::qt {

namespace {

// Offsets of usWinAscent and usWinDescent in the OS/2 table.
constexpr int kWinAscentAt = 74;
constexpr int kWinDescentAt = 76;

FontCell Measure(const QFont &font) {
    const QFontMetrics metrics(font);
    const FontCell qtCell{metrics.ascent(), metrics.descent()};
    const int em = font.pixelSize();
    if (em <= 0) return qtCell;
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
    const qreal units = raw.isValid() ? raw.unitsPerEm() : 0;
    // The descent takes two bytes at 76, so the table needs at least 78 bytes before either field
    // is read.
    if (os2.size() < kWinDescentAt + 2 || units <= 0) return qtCell;
    const int winAscent = qFromBigEndian<quint16>(os2.constData() + kWinAscentAt);
    const int winDescent = qFromBigEndian<quint16>(os2.constData() + kWinDescentAt);
    if (winAscent + winDescent <= 0) return qtCell;
    // With 2048 units, ascent 1854 and descent 434, a 13-pixel em gives 14.52, so box 15, and
    // descent 2.75, so 3; the ascent becomes 15 + 1 - 3 = 13 and the height 16.
    const int box = static_cast<int>(std::lround(em * (winAscent + winDescent) / units));
    const int descent = static_cast<int>(std::lround(em * winDescent / units));
    return FontCell{box + 1 - descent, descent};
}

} // namespace

FontCell CellOf(const QFont &font) {
    static std::mutex mutex;
    static QHash<QString, FontCell> known;
    const QString key = font.key();
    {
        std::lock_guard lock(mutex);
        const auto it = known.constFind(key);
        if (it != known.constEnd()) return *it;
    }
    // Measured outside the lock, so two threads may both measure a new font; the later insert
    // merely replaces an equal cell.
    const FontCell cell = Measure(font);
    std::lock_guard lock(mutex);
    if (known.size() > 4096) known.clear();
    known.insert(key, cell);
    return cell;
}

} // namespace vcl::qt
