#include "vcl/system.h"

#include <QDateTime>
#include <QTextBoundaryFinder>

#include <cmath>

namespace vcl {

Extended Real::RoundTo40(Extended v) {
    if (v == 0 || !std::isfinite(v)) return v;
    int e = 0;
    const Extended m = std::frexp(v, &e); // |m| in [0.5, 1)
    // 40 significant bits: scale the significand to [2^39, 2^40). m has at most 64 bits, so
    // the product and the added half are exact in Extended.
    Extended s = std::ldexp(std::fabs(m), 40);
    s = std::floor(s + 0.5L);
    Extended r = std::ldexp(s, e - 40);
    // The old format's exponent covers about 2^-128 .. 2^127.
    if (std::fabs(r) < std::ldexp(1.0L, -128)) return 0;
    if (std::fabs(r) >= std::ldexp(1.0L, 127)) r = HUGE_VALL;
    return v < 0 ? -r : r;
}

std::int64_t Round(Extended v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

std::int64_t Trunc(Extended v) { return static_cast<std::int64_t>(std::trunc(v)); }

std::int64_t Trunc13(std::int64_t t) {
    // volatile keeps the constant and the product in Extended, not folded more precisely.
    volatile Extended factor = 1.3L;
    volatile Extended product = static_cast<Extended>(t) * factor;
    return Trunc(product);
}

std::uint32_t RandSeed = 0;

std::uint16_t Random(std::uint16_t n) {
    RandSeed = RandSeed * 134775813u + 1u;
    return static_cast<std::uint16_t>((static_cast<std::uint64_t>(RandSeed) * n) >> 32);
}

void Randomize() {
    const QTime t = QTime::currentTime();
    RandSeed = static_cast<std::uint32_t>(t.msecsSinceStartOfDay()) * 2654435761u ^
               static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch());
}

Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

std::int16_t NarrowToSmallInt(std::int32_t v) {
    if (v < -32768 || v > 32767) throw ERangeError();
    return static_cast<std::int16_t>(v);
}

QStringList Graphemes(const QString &s) {
    QStringList out;
    if (s.isEmpty()) return out;
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, s);
    qsizetype start = 0;
    while (f.toNextBoundary() != -1) {
        const qsizetype end = f.position();
        out << s.mid(start, end - start);
        start = end;
    }
    return out;
}

int GraphemeCount(const QString &s) { return static_cast<int>(Graphemes(s).size()); }

QString ReverseGraphemes(const QString &s) {
    const QStringList g = Graphemes(s);
    QString r;
    r.reserve(s.size());
    for (auto it = g.crbegin(); it != g.crend(); ++it) r += *it;
    return r;
}

QString CutToShortString(const QString &s) {
    if (s.size() <= MaxShortString) return s; // UTF-16 length bounds the grapheme count
    const QStringList g = Graphemes(s);
    if (g.size() <= MaxShortString) return s;
    QString r;
    for (int i = 0; i < MaxShortString; ++i) r += g[i];
    return r;
}

} // namespace vcl
