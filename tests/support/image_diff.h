#pragma once
// Where two images first differ, for tests that want the same pixels.

#include <QImage>

#include <string>

// The first pixel (in reading order) at which the two images differ in colour, with both
// colours, or an empty string when they are alike.
inline std::string FirstDifference(const QImage &a, const QImage &b) {
    if (a.size() != b.size()) return "sizes differ";
    for (int y = 0; y < a.height(); ++y) {
        const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if ((pa[x] & 0xFFFFFFu) != (pb[x] & 0xFFFFFFu))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): " +
                       std::to_string(pa[x] & 0xFFFFFFu) + " against " + std::to_string(pb[x] & 0xFFFFFFu);
    }
    return {};
}
