#pragma once
// Frames of a credits panel drawn at a device pixel ratio of 2 beside the same frames drawn at
// ratio 1: what a frame at ratio 2 has that a doubled one has not.
#include "vcl/classes.h"
#include "vcl/graphics.h"
#include "vcl/system.h"
#include "zelcredit/zelcredit.h"

#include <QImage>
#include <gtest/gtest.h>

namespace zeltest {

// The settings both panels of a comparison draw with: three shapes (red, blue and lime
// outlines), a silver-to-black gradient in horizontal bands, white credit lines at a constant
// size, the shared timer off.
inline void SetUpForRatios(zelcredit::TZelCredits &p) {
    p.SetZelActive(false);
    p.SetZelNumber(3);
    p.SetZelCreditStyle(zelcredit::csNormal);
    p.SetZelGradStyle(zelcredit::gsUpDown);
    p.Font()->SetName(QStringLiteral("Arial"));
    p.Font()->SetHeight(-20);
    p.Font()->SetColor(vcl::clWhite);
    p.ZelCredits()->Clear();
    p.ZelCredits()->Add(QStringLiteral("Thanks for watching"));
    p.ZelCredits()->Add(QStringLiteral("Zel Credits"));
    p.SetZelCreditsOn(true);
}

// Draws `frames` frames from the same start (the same shapes), and returns the last shown.
inline QImage DrawFrames(zelcredit::TZelCredits &p, int frames) {
    vcl::RandSeed = 20240229;
    p.ShapesPending = true;
    p.TextTop = p.Height();
    for (int i = 0; i < frames; ++i) p.Paint();
    return vcl::CaptureControl(p);
}

struct RatioComparison {
    double sameUnits = 0;  // share of units whose four device pixels all show the unit's colour at ratio 1
    double outlineGrowth = 0; // red outline pixels at ratio 2 per red pixel at ratio 1
    double textGrowth = 0;    // white text pixels at ratio 2 per white pixel at ratio 1
    bool oddTextEdges = false; // some white run starts on an odd device column and has an odd length
};

// Compares `two` (drawn at ratio 2) with `one` (the same frame at ratio 1).
inline RatioComparison CompareRatios(const QImage &oneIn, const QImage &twoIn) {
    const QImage one = oneIn.convertToFormat(QImage::Format_RGB32);
    const QImage two = twoIn.convertToFormat(QImage::Format_RGB32);
    RatioComparison c;
    EXPECT_EQ(two.size(), one.size() * 2);
    if (two.size() != one.size() * 2 || one.isNull()) return c;
    const QRgb red = vcl::ColorToRgb(vcl::clRed) | 0xFF000000u, white = 0xFFFFFFFFu;
    long same = 0, red1 = 0, red2 = 0, white1 = 0, white2 = 0;
    bool oddStart = false, oddLength = false;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb p = one.pixel(x, y) | 0xFF000000u;
            red1 += p == red;
            white1 += p == white;
            same += (two.pixel(2 * x, 2 * y) | 0xFF000000u) == p && (two.pixel(2 * x + 1, 2 * y) | 0xFF000000u) == p &&
                    (two.pixel(2 * x, 2 * y + 1) | 0xFF000000u) == p && (two.pixel(2 * x + 1, 2 * y + 1) | 0xFF000000u) == p;
        }
    for (int y = 0; y < two.height(); ++y)
        for (int x = 0; x < two.width(); ++x) {
            const QRgb p = two.pixel(x, y) | 0xFF000000u;
            red2 += p == red;
            white2 += p == white;
            if (p == white && (x == 0 || (two.pixel(x - 1, y) | 0xFF000000u) != white)) {
                int end = x;
                while (end < two.width() && (two.pixel(end, y) | 0xFF000000u) == white) ++end;
                oddStart = oddStart || x % 2 == 1;
                oddLength = oddLength || (end - x) % 2 == 1;
            }
        }
    c.sameUnits = static_cast<double>(same) / (static_cast<double>(one.width()) * one.height());
    c.outlineGrowth = red1 ? static_cast<double>(red2) / static_cast<double>(red1) : 0;
    c.textGrowth = white1 ? static_cast<double>(white2) / static_cast<double>(white1) : 0;
    c.oddTextEdges = oddStart && oddLength;
    return c;
}

// What a frame at ratio 2 must show beside the same frame at ratio 1: the gradient the same
// (its bands on the doubled edges), outlines one device pixel wide (twice as many pixels, not
// four times), text drawn at the device's size (about four times the pixels, with edges on
// odd device pixels, so not doubled).
inline void ExpectDeviceDetail(const QImage &one, const QImage &two) {
    const RatioComparison c = CompareRatios(one, two);
    EXPECT_GT(c.sameUnits, 0.85) << "the gradient's bands fall on the doubled edges";
    EXPECT_GT(c.outlineGrowth, 1.5) << "outlines are drawn";
    EXPECT_LT(c.outlineGrowth, 2.6) << "outlines are one device pixel wide, not doubled";
    EXPECT_GT(c.textGrowth, 2.5) << "the text is drawn at twice the size";
    EXPECT_TRUE(c.oddTextEdges) << "the text's edges are device pixels, not doubled ones";
}

} // namespace zeltest
