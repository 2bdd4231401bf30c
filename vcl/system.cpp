#include "vcl/system.h"

#include <QDateTime>

#include <unicode/ubrk.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vcl {

Extended Real::RoundTo40(Extended v) {
    if (v == 0 || !isfinite(v)) return v;
    int e = 0;
    const Extended m = frexp(v, &e); // |m| in [0.5, 1)
    // 40 significant bits: scale the significand to [2^39, 2^40). m has at most 64 bits, so
    // the product and the added half are exact in Extended.
    Extended s = ldexp(fabs(m), 40);
    s = floor(s + Extended(0.5));
    Extended r = ldexp(s, e - 40);
    // The old format's exponent covers about 2^-128 .. 2^127.
    if (fabs(r) < ldexp(Extended(1), -128)) return 0;
    if (fabs(r) >= ldexp(Extended(1), 127)) r = Extended(HUGE_VAL);
    return v < 0 ? -r : r;
}

std::int64_t Round(Extended v) { return static_cast<std::int64_t>(nearbyint(v)); }

std::int64_t Trunc(Extended v) { return static_cast<std::int64_t>(trunc(v)); }

std::int64_t Trunc13(std::int64_t t) {
    // 1.3 as the nearest Extended value, 0xA666666666666666 x 2^-63: a hair below 1.3. Made
    // from its bits, as a long double literal is another number where long double is
    // another format.
    static const Extended factor = ExtendedFromBits(0xA666666666666666u, -63);
    return Trunc(static_cast<Extended>(t) * factor);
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

namespace {

// The boundaries of user-perceived characters, from ICU: the extended grapheme clusters of
// the Unicode standard (a flag after an emoji, a family joined by zero-width joiners, a letter
// with its accents, each stays one character). One iterator, set to each text in turn, since
// opening one costs far more than finding a boundary; it walks only as far as it is asked.
class GraphemeBreaks {
public:
    GraphemeBreaks() {
        UErrorCode status = U_ZERO_ERROR;
        it_ = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
        if (U_FAILURE(status)) it_ = nullptr;
    }
    ~GraphemeBreaks() {
        if (it_) ubrk_close(it_);
    }
    GraphemeBreaks(const GraphemeBreaks &) = delete;
    GraphemeBreaks &operator=(const GraphemeBreaks &) = delete;

    // Calls `each(start, end)` for the characters of `s` from the first, at most `limit` of
    // them; returns how many it found.
    template <class F> qsizetype Walk(const QString &s, qsizetype limit, F &&each) {
        if (s.isEmpty() || limit <= 0) return 0;
        UErrorCode status = U_ZERO_ERROR;
        // ICU counts in 32-bit positions: a longer text is taken in its first 2^31 - 1 units.
        const auto length = static_cast<int32_t>(std::min<qsizetype>(s.size(), std::numeric_limits<int32_t>::max()));
        if (it_) ubrk_setText(it_, reinterpret_cast<const UChar *>(s.utf16()), length, &status);
        if (!it_ || U_FAILURE(status)) return WalkCodePoints(s, limit, each);
        qsizetype n = 0;
        for (int32_t start = ubrk_first(it_), end; n < limit && (end = ubrk_next(it_)) != UBRK_DONE; start = end) {
            each(start, end);
            ++n;
        }
        return n;
    }

private:
    // Without ICU's data (it can't fail on a sound installation): code points, never a
    // surrogate pair split.
    template <class F> static qsizetype WalkCodePoints(const QString &s, qsizetype limit, F &&each) {
        qsizetype n = 0;
        for (qsizetype i = 0; i < s.size() && n < limit; ++n) {
            const qsizetype next = i + (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate() ? 2 : 1);
            each(i, next);
            i = next;
        }
        return n;
    }

    UBreakIterator *it_ = nullptr;
};

GraphemeBreaks &Breaks() {
    thread_local GraphemeBreaks breaks;
    return breaks;
}

} // namespace

QStringList Graphemes(const QString &s) {
    QStringList out;
    Breaks().Walk(s, s.size(), [&](qsizetype start, qsizetype end) { out << s.mid(start, end - start); });
    return out;
}

int GraphemeCount(const QString &s) {
    const qsizetype n = Breaks().Walk(s, s.size(), [](qsizetype, qsizetype) {});
    return static_cast<int>(std::min<qsizetype>(n, std::numeric_limits<int>::max()));
}

QString ReverseGraphemes(const QString &s) {
    const QStringList g = Graphemes(s);
    QString r;
    r.reserve(s.size());
    for (auto it = g.crbegin(); it != g.crend(); ++it) r += *it;
    return r;
}

QString CutToShortString(const QString &s) {
    if (s.size() <= MaxShortString) return s; // UTF-16 length bounds the character count
    // Only the first 255 characters are looked at, however long the rest is; and of a
    // character with very many marks, only the code points up to the bound.
    qsizetype cut = 0, points = 0;
    bool full = false;
    Breaks().Walk(s, MaxShortString, [&](qsizetype, qsizetype end) {
        if (full) return;
        qsizetype at = cut, taken = points;
        while (at < end && taken < MaxShortStringCodePoints) {
            at += s[at].isHighSurrogate() && at + 1 < end && s[at + 1].isLowSurrogate() ? 2 : 1;
            ++taken;
        }
        if (at < end) {
            full = true;
            if (cut == 0) cut = at; // the first character alone is too long: cut inside it
            return;
        }
        cut = end;
        points = taken;
    });
    return cut >= s.size() ? s : s.left(cut);
}

} // namespace vcl
