// figcompare: draws figures with our canvas and with the reference program that runs the old
// graphics interface under Wine, and reports how far the pixels agree, per kind of figure.
//
//   figcompare random --reference RUN.sh [--count N] [--seed S] [--size N]
//       random figures of every kind (solid and clear pen and brush, degenerate, reversed,
//       far outside), each on a canvas of its own
//   figcompare frames --reference RUN.sh [--frames N] [--seed S] [--shapes N]
//       credits frames (every gradient style, every shape kind, sizes from 1 x 1 up): the
//       figure calls of each frame, as its canvas recorder logged them, drawn by both
//   figcompare large-pies --reference RUN.sh [--count N] [--seed S]
//       pies in boxes 8193 to 32767 pixels a side, on canvases that show them whole or a
//       window onto them
//   figcompare draw SCRIPT
//       draws a reference script with our canvas ("out FILE" writes a PPM)
//
// RUN.sh is the reference's runner: RUN.sh SCRIPT draws the script and writes its "out"
// files. It needs Wine, so this tool is not part of the test suite; the tests keep what it
// shows as exact pixel tables. The reference draws each figure twice, in two orders, and
// figures whose reference pixels differ between the two runs are left out (the reference's
// small ellipses may depend on what it drew before) and counted.

#include "vcl/graphics.h"
#include "vcl/system.h"
#include "zelcredit/zelcredit.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <map>
#include <optional>

using namespace vcl;

namespace {

// One canvas of a script: its size and the figure calls drawn on it.
struct Sheet {
    // RandomSheets puts the figure's name here and FrameSheets "frame" with the gradient style. A
    // line is counted as "Line" although its call is a Polygon.
    QString kind; // what the report counts it under
    int width = 0, height = 0;
    // Both sides draw these in order on a black canvas, so later calls paint over earlier ones.
    std::vector<TCanvasCall> calls;
};

// Red goes into the lowest byte, the order DrawScript reads back. Red 255, green 128, blue 0 gives
// 255 | 128 << 8, written "0x0080ff"; the zero padding keeps six digits.
QString Hex(TColor c) {
    const QRgb rgb = ColorToRgb(c);
    const unsigned ref = static_cast<unsigned>(qRed(rgb)) |
                         static_cast<unsigned>(qGreen(rgb)) << 8 |
                         static_cast<unsigned>(qBlue(rgb)) << 16;
    return QStringLiteral("0x%1").arg(ref, 6, 16, QLatin1Char('0'));
}

// The script lines of a sheet, ending with its "out".
void WriteSheet(QTextStream &out, const Sheet &s, const QString &file) {
    out << "size " << s.width << ' ' << s.height << '\n';
    for (const TCanvasCall &c : s.calls) {
        // Pen and brush are written again before each figure, so no figure depends on the state
        // left by the one before it. A style other than clear is written as solid.
        out << "pen " << Hex(c.PenColor) << (c.PenStyle == psClear ? " clear\n" : " solid\n");
        out << "brush " << Hex(c.BrushColor) << (c.BrushStyle == bsClear ? " clear\n" : " solid\n");
        // DrawScript maps these lower-case names back to the recorder's spelling.
        out << c.Op.toLower();
        for (const int a : c.Args)
            out << ' ' << a;
        out << '\n';
    }
    out << "out " << file << '\n';
}

// Draws a call on our canvas with the pen and brush it was recorded with.
void Replay(TCanvas &canvas, const TCanvasCall &c) {
    canvas.Pen().SetColor(c.PenColor);
    canvas.Pen().SetStyle(c.PenStyle);
    // The script carries no pen width, so every figure is drawn with a pen one pixel wide.
    canvas.Pen().SetWidth(1);
    canvas.Brush().SetColor(c.BrushColor);
    canvas.Brush().SetStyle(c.BrushStyle);
    const std::vector<int> &a = c.Args;
    // Both the name and the number of arguments must match before the arguments are indexed; a
    // call that fits no branch draws nothing.
    if (c.Op == QLatin1String("FillRect") && a.size() == 4) {
        canvas.FillRect(Rect(a[0], a[1], a[2], a[3]));
    } else if (c.Op == QLatin1String("Rectangle") && a.size() == 4) {
        canvas.Rectangle(a[0], a[1], a[2], a[3]);
    } else if (c.Op == QLatin1String("Ellipse") && a.size() == 4) {
        canvas.Ellipse(a[0], a[1], a[2], a[3]);
    } else if (c.Op == QLatin1String("RoundRect") && a.size() == 6) {
        canvas.RoundRect(a[0], a[1], a[2], a[3], a[4], a[5]);
    } else if (c.Op == QLatin1String("Pie") && a.size() == 8) {
        canvas.Pie(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    } else if (c.Op == QLatin1String("Polygon")) {
        std::vector<TPoint> pts;
        // Arguments are taken in pairs, and the bound i + 1 keeps the second read inside the
        // vector: six numbers give three points.
        for (std::size_t i = 0; i + 1 < a.size(); i += 2)
            pts.push_back(Point(a[i], a[i + 1]));
        canvas.Polygon(pts);
    }
}

QImage DrawOurs(const Sheet &s) {
    TBitmap bmp;
    bmp.SetWidth(s.width);
    bmp.SetHeight(s.height);
    // The canvas starts black, as "size" does in DrawScript. Replay then sets the brush anew for
    // each call, so this colour does not leak into the figures.
    bmp.Canvas().Brush().SetColor(clBlack);
    bmp.Canvas().FillRect(Rect(0, 0, s.width, s.height));
    for (const TCanvasCall &c : s.calls)
        Replay(bmp.Canvas(), c);
    // Both sides are brought to this format so that QImage comparison and QRgb values match
    // directly, with the alpha byte always 0xFF.
    return bmp.Image().convertToFormat(QImage::Format_RGB32);
}

// Runs the reference on the sheets, in the given order; the images by sheet index.
std::optional<std::vector<QImage>> DrawReference(const QString &runner,
                                                 const std::vector<Sheet> &sheets, bool reversed,
                                                 const QString &dir) {
    // The two runs share a directory, so the script and the pictures carry the order in their
    // names.
    const QString script =
        dir + (reversed ? QStringLiteral("/back.txt") : QStringLiteral("/fore.txt"));
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return std::nullopt;
    QTextStream out(&f);
    const QString tag = reversed ? QStringLiteral("b") : QStringLiteral("f");
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        // Only the drawing order changes; the file keeps the sheet's own index. With three sheets
        // reversed, k = 0 writes sheet 2 to "b2.ppm", so the images read below line up with those
        // of the other run.
        const std::size_t i = reversed ? sheets.size() - 1 - k : k;
        WriteSheet(out, sheets[i], QStringLiteral("%1/%2%3.ppm").arg(dir, tag).arg(i));
    }
    // The stream buffers its text, so it must reach the file before the runner opens it.
    out.flush();
    f.close();
    QProcess p;
    // The runner's error output goes straight to ours, so its messages are seen when a run fails.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("sh"), {runner, script});
    // The wait has no time limit, since a run may draw thousands of sheets. It also returns false
    // when the process could not start, and the exit code only has a meaning after a normal exit,
    // hence the order of the tests.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "figcompare: the reference failed (%s)\n", qPrintable(runner));
        return std::nullopt;
    }
    std::vector<QImage> images;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        QImage img(QStringLiteral("%1/%2%3.ppm").arg(dir, tag).arg(i));
        // A picture that is absent or unreadable loads as null. One such sheet ends the whole run,
        // because the result must have an image for every index.
        if (img.isNull()) {
            std::fprintf(stderr, "figcompare: no picture for sheet %zu\n", i);
            return std::nullopt;
        }
        images.push_back(img.convertToFormat(QImage::Format_RGB32));
    }
    return images;
}

// Whether `colour` lies within one pixel (eight neighbours and the pixel) of (x, y).
bool Near(const QImage &img, int x, int y, QRgb colour) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int u = x + dx, v = y + dy;
            // Neighbours outside the image are skipped, so a corner pixel is tested against four
            // positions instead of nine. The colour has to match exactly.
            if (u >= 0 && v >= 0 && u < img.width() && v < img.height() &&
                img.pixel(u, v) == colour)
                return true;
        }
    return false;
}

// The counts of one kind. A sheet adds either to `left` or to `figures`, and the pixel counts
// cover only the latter.
struct Tally {
    long figures = 0, exact = 0, left = 0;
    // `pixels` counts whole canvases, background included, so small figures agree to a high
    // percentage even when their edges differ. `far` counts differing pixels that have no matching
    // colour close by.
    long long pixels = 0, agree = 0, far = 0;
};

// Compares the sheets; prints the first few differing ones when `show` > 0.
int Report(const std::vector<Sheet> &sheets, const QString &runner, int show) {
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    const auto fore = DrawReference(runner, sheets, false, dir.path());
    if (!fore) return 1;
    const auto back = DrawReference(runner, sheets, true, dir.path());
    if (!back) return 1;
    std::map<QString, Tally> tallies;
    int shown = 0;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const Sheet &s = sheets[i];
        Tally &t = tallies[s.kind];
        if ((*fore)[i] != (*back)[i]) {
            ++t.left;
            continue;
        }
        const QImage &ref = (*fore)[i];
        const QImage ours = DrawOurs(s);
        long diff = 0, far = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const QRgb a = ours.pixel(x, y), b = ref.pixel(x, y);
                if (a == b) continue;
                ++diff;
                if (!Near(ref, x, y, a) || !Near(ours, x, y, b)) ++far;
            }
        ++t.figures;
        t.pixels += static_cast<long long>(s.width) * s.height;
        t.agree += static_cast<long long>(s.width) * s.height - diff;
        t.far += far;
        if (diff == 0) {
            ++t.exact;
        } else if (shown < show) {
            ++shown;
            QString text;
            QTextStream ts(&text);
            WriteSheet(ts, s, QStringLiteral("-"));
            std::printf("differs (%ld pixels, %ld not within one pixel):\n%s", diff, far,
                        qPrintable(text));
            if (s.width > 160) { // too wide to print: the first differing pixels
                int listed = 0;
                for (int y = 0; y < s.height && listed < 20; ++y)
                    for (int x = 0; x < s.width && listed < 20; ++x)
                        if (ours.pixel(x, y) != ref.pixel(x, y)) {
                            std::printf("  (%d, %d) ours %08x ref %08x\n", x, y, ours.pixel(x, y),
                                        ref.pixel(x, y));
                            ++listed;
                        }
                continue;
            }
            for (int y = 0; y < s.height; ++y) {
                QString a, b;
                bool rowDiffers = false;
                for (int x = 0; x < s.width; ++x) {
                    auto code = [](QRgb p) {
                        return p == 0xFF000000u   ? QLatin1Char('.')
                               : p == 0xFFFFFFFFu ? QLatin1Char('#')
                                                  : QLatin1Char('o');
                    };
                    a += code(ours.pixel(x, y));
                    b += code(ref.pixel(x, y));
                    rowDiffers = rowDiffers || ours.pixel(x, y) != ref.pixel(x, y);
                }
                if (rowDiffers)
                    std::printf("  row %3d ours %s\n          ref  %s\n", y, qPrintable(a),
                                qPrintable(b));
            }
        }
    }
    std::printf("%-22s %8s %8s %12s %10s %9s\n", "kind", "figures", "exact", "pixels agree",
                "not near", "left out");
    for (const auto &[kind, t] : tallies)
        std::printf("%-22s %8ld %8ld %11.4f%% %10lld %9ld\n", qPrintable(kind), t.figures, t.exact,
                    t.pixels ? 100.0 * static_cast<double>(t.agree) / static_cast<double>(t.pixels)
                             : 100.0,
                    t.far, t.left);
    return 0;
}

// Random figures ---------------------------------------------------------------------------

class Dice {
public:
    // The sequence depends on the seed alone, so one more or one fewer draw anywhere shifts all
    // the figures after it.
    explicit Dice(quint32 seed) : g_(seed) {}
    // Gives 0 to n - 1. The cast to unsigned means n must not be negative.
    int upTo(int n) { return static_cast<int>(g_.bounded(static_cast<quint32>(n))); }
    bool chance(int percent) { return upTo(100) < percent; }
    // A coordinate for a canvas of `size`: mostly on it, sometimes just off it, now and then far
    // outside; `other` is repeated now and then (degenerate figures). The reference's own
    // arithmetic holds for straight figures out to about 2^22 and for curved ones to a few
    // thousand pixels (beyond, its fills go wrong or it crashes), so "far" stays within that.
    void setFar(int far) { far_ = far; }
    int coord(int size, const int *other = nullptr) {
        // Lands on `other` or one to either side of it, which makes empty and one-pixel extents
        // common enough to be tested.
        if (other && chance(6)) return *other + upTo(3) - 1;
        const int r = upTo(100);
        // With size 48 this gives 0 to 48 in 75 of 100 cases, the far edge included; the next
        // lines give -8 to 56 in 15 and -96 to 95 in 6. The remaining 4 go far outside.
        if (r < 75) return upTo(size + 1);
        if (r < 90) return upTo(size + 17) - 8;
        if (r < 96) return upTo(4 * size) - 2 * size;
        // With far_ at 3000 all three entries are 3000; at 1 << 22 they are 3000, 100000 and
        // 4194304, so straight figures are tried at several distances.
        const int far[] = {std::min(far_, 3000), std::min(far_, 100000), far_};
        return (chance(50) ? 1 : -1) * far[upTo(3)] + upTo(size);
    }

private:
    QRandomGenerator g_;
    int far_ = 1 << 22;
};

// The pen and brush differ from each other and from the black background, so outline, fill and
// untouched pixels can be told apart.
const TColor kPen{0xFFFFFF};
const TColor kBrush{0x0000FF};

std::vector<Sheet> RandomSheets(int count, quint32 seed, int size, const QString &only) {
    Dice d(seed);
    static const char *const kinds[] = {"Rectangle", "Ellipse", "RoundRect", "Pie",
                                        "Polygon",   "Line",    "FillRect"};
    std::vector<Sheet> sheets;
    for (int i = 0; i < count; ++i) {
        // The kinds take turns, so each gets an equal share: i = 9 gives 9 % 7 = 2, a RoundRect.
        // The divisor must match the length of the table.
        const QString op = only.isEmpty() ? QString::fromLatin1(kinds[i % 7]) : only;
        const bool curved = op == QLatin1String("Ellipse") || op == QLatin1String("RoundRect") ||
                            op == QLatin1String("Pie");
        // Set before the first coordinate of each figure, because the dice keep the limit of the
        // previous one.
        d.setFar(curved ? 3000 : 1 << 22);
        TCanvasCall c;
        // A line is drawn as a polygon of two points; only `op` remembers the difference.
        c.Op = op == QLatin1String("Line") ? QStringLiteral("Polygon") : op;
        c.PenColor = kPen;
        c.BrushColor = kBrush;
        c.PenStyle = d.chance(70) ? psSolid : psClear;
        c.BrushStyle = d.chance(60) ? bsSolid : bsClear;
        if (op == QLatin1String("Line")) {
            // With a clear pen a line would leave nothing to compare. The draws above are made all
            // the same and then overwritten.
            c.PenStyle = psSolid;
            c.BrushStyle = bsClear;
        }
        // FillRect has no outline, so a clear brush would leave nothing to compare; DrawScript
        // forces the same style.
        if (op == QLatin1String("FillRect")) c.BrushStyle = bsSolid;
        // Boxes: sometimes small (1 to 6 pixels) ones.
        auto box = [&] {
            const int l = d.coord(size), t = d.coord(size);
            int r, b;
            if (d.chance(25)) {
                // The offset is -6 to 6, so zero widths and reversed corners turn up among the
                // small boxes.
                r = l + (d.chance(50) ? 1 : -1) * d.upTo(7);
                b = t + (d.chance(50) ? 1 : -1) * d.upTo(7);
            } else {
                // Passing the opposite side lets coord repeat it, which gives boxes of no or
                // almost no width.
                r = d.coord(size, &l);
                b = d.coord(size, &t);
            }
            c.Args = {l, t, r, b};
        };
        if (op == QLatin1String("Polygon") || op == QLatin1String("Line")) {
            // Two to eight points; a polygon of two is a degenerate case that is wanted here.
            const int n = op == QLatin1String("Line") ? 2 : 2 + d.upTo(7);
            for (int k = 0; k < n; ++k) {
                // The previous point is copied before anything is added: after {10, 20} px is 10
                // and py is 20. Once the new x is pushed, back() would be that x, and growth of
                // the vector could leave pointers into it dangling.
                const int px = k ? c.Args[c.Args.size() - 2] : 0, py = k ? c.Args.back() : 0;
                const int x = d.coord(size, k ? &px : nullptr);
                c.Args.push_back(x);
                c.Args.push_back(d.coord(size, k ? &py : nullptr));
            }
        } else {
            box();
            if (op == QLatin1String("RoundRect")) {
                // Corner sizes usually run from 0 to half the canvas. One in five may be negative
                // or larger than the box: -96 to 95 for size 48.
                c.Args.push_back(d.chance(20) ? d.upTo(4 * size) - 2 * size : d.upTo(size / 2 + 1));
                c.Args.push_back(d.chance(20) ? d.upTo(4 * size) - 2 * size : d.upTo(size / 2 + 1));
            } else if (op == QLatin1String("Pie")) {
                // Two points, each fixing a radial, go to Args[4] to Args[7] behind the box.
                for (int k = 0; k < 2; ++k) {
                    c.Args.push_back(d.coord(size));
                    c.Args.push_back(d.coord(size));
                }
                if (d.chance(10)) { // nearly or exactly the same radial twice
                    // Each coordinate of the second point ends up at most one away from the first.
                    c.Args[6] = c.Args[4] + d.upTo(3) - 1;
                    c.Args[7] = c.Args[5] + d.upTo(3) - 1;
                }
            }
        }
        sheets.push_back({op, size, size, {c}});
    }
    return sheets;
}

// Pies in large boxes -----------------------------------------------------------------------

// Pies in boxes 8193 to 32767 pixels wide, high or both (the other side from 3 pixels), each
// on a canvas that shows the whole box when it holds at most 10 million pixels, or else a
// window of 2000 or 3000 pixels a side onto it (at an edge, a corner, the middle or anywhere);
// radials through points in and around the box, near its centre and on its edges and middle
// lines; corners now and then given the wrong way round.
std::vector<Sheet> LargePieSheets(int count, quint32 seed) {
    Dice d(seed);
    std::vector<Sheet> sheets;
    auto between = [&](int lo, int hi) { return lo + d.upTo(hi - lo + 1); };
    for (int i = 0; i < count; ++i) {
        int w = 0, h = 0;
        switch (d.upTo(3)) {
        case 0: w = between(8193, 32767), h = between(3, 300); break;
        case 1: w = between(3, 300), h = between(8193, 32767); break;
        default: w = between(8193, 32767), h = between(8193, 32767); break;
        }
        int cw = w, ch = h, ox = 0, oy = 0;
        if (static_cast<qint64>(w) * h > 10000000) {
            cw = std::min(w, d.chance(50) ? 2000 : 3000);
            ch = std::min(h, d.chance(50) ? 2000 : 3000);
            auto place = [&](int box, int window) {
                const int where[] = {0, box - window, (box - window) / 2, between(0, box - window)};
                return where[d.upTo(4)];
            };
            ox = place(w, cw);
            oy = place(h, ch);
        }
        int l = -ox, t = -oy, r = l + w, b = t + h;
        const int cx = l + w / 2, cy = t + h / 2;
        if (d.chance(30)) std::swap(l, r);
        if (d.chance(30)) std::swap(t, b);
        TCanvasCall c;
        c.Op = QStringLiteral("Pie");
        c.PenColor = kPen;
        c.BrushColor = kBrush;
        c.PenStyle = d.chance(70) ? psSolid : psClear;
        c.BrushStyle = c.PenStyle == psClear || d.chance(60) ? bsSolid : bsClear;
        c.Args = {l, t, r, b};
        for (int k = 0; k < 2; ++k) {
            const int lo = std::min(l, r), hi = std::max(l, r), top = std::min(t, b),
                      bottom = std::max(t, b);
            const int kind = d.upTo(10);
            if (kind < 5) {
                c.Args.push_back(between(lo - 100, hi + 100));
                c.Args.push_back(between(top - 100, bottom + 100));
            } else if (kind < 8) {
                c.Args.push_back(cx + between(-3, 3));
                c.Args.push_back(cy + between(-3, 3));
            } else {
                const int xs[] = {lo, hi, cx}, ys[] = {top, bottom, cy};
                c.Args.push_back(xs[d.upTo(3)]);
                c.Args.push_back(ys[d.upTo(3)]);
            }
        }
        sheets.push_back({QStringLiteral("Pie, box over 8192"), cw, ch, {c}});
    }
    return sheets;
}

// Credits frames ---------------------------------------------------------------------------

std::vector<Sheet> FrameSheets(int count, quint32 seed, int shapes) {
    Dice d(seed);
    std::vector<Sheet> sheets;
    static const zelcredit::TZelShape kinds[] = {zelcredit::shEllipse, zelcredit::shPie,
                                                 zelcredit::shPolygon, zelcredit::shRndRectangle,
                                                 zelcredit::shRectangle};
    for (int i = 0; i < count; ++i) {
        // The eight styles take turns, and each is a kind of its own in the report.
        const int style = i % 8;
        // One frame in five gets a width of 1 to 8, the rest 1 to 400; the height is drawn
        // separately, so narrow and flat frames occur too.
        const int w = d.chance(20) ? 1 + d.upTo(8) : 1 + d.upTo(400);
        const int h = d.chance(20) ? 1 + d.upTo(8) : 1 + d.upTo(200);
        zelcredit::TZelCredits panel(nullptr);
        panel.SetZelActive(false);
        panel.SetBounds(0, 0, w, h);
        panel.SetZelNumber(shapes);
        panel.SetZelGradStyle(static_cast<zelcredit::TZelGradStyle>(style));
        panel.SetZelMaxGradBands(2 + d.upTo(254));
        panel.SetZelFromColor(TColor(static_cast<std::int32_t>(d.upTo(0x1000000))));
        panel.SetZelToColor(TColor(static_cast<std::int32_t>(d.upTo(0x1000000))));
        panel.SetZelCreditsOn(false);
        // Set afresh for each frame before InitShapes, so what is drawn from this global generator
        // does not depend on earlier frames. Seed 1 and frame 3 give 4.
        vcl::RandSeed = static_cast<std::uint32_t>(seed + i);
        panel.InitShapes();
        // The kinds are assigned after InitShapes and rotate with the frame: frame 2 starts with a
        // polygon, then a rounded rectangle. So even one shape per frame goes through all five
        // kinds.
        for (std::size_t k = 0; k < panel.Shapes.size(); ++k)
            panel.Shapes[k].Kind = kinds[(static_cast<std::size_t>(i) + k) % 5];
        // Up to 39 unrecorded steps come first, so that the recorded frame is not always the
        // opening one.
        const int steps = d.upTo(40);
        for (int k = 0; k < steps; ++k)
            panel.TimerFired();
        TCanvasRecorder rec;
        // The recorder is attached for a single step. It has to be detached again because `rec` is
        // destroyed before the panel and its bitmap.
        panel.FrameBitmap->Canvas().SetRecorder(&rec);
        panel.TimerFired();
        panel.FrameBitmap->Canvas().SetRecorder(nullptr);
        Sheet s{QStringLiteral("frame %1").arg(style), w, h, {}};
        // Text and bitmap copies have no command in the script, so both sides draw the frame
        // without them.
        for (const TCanvasCall &c : rec.Calls)
            if (c.Op != QLatin1String("TextOut") && c.Op != QLatin1String("CopyRect"))
                s.calls.push_back(c);
        sheets.push_back(std::move(s));
    }
    return sheets;
}

// Drawing a script with our canvas ---------------------------------------------------------

int DrawScript(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "figcompare: cannot read %s\n", qPrintable(path));
        return 66;
    }
    // Empty until the first "size", so any other command before it is refused.
    std::optional<TBitmap> bmp;
    // Pen and brush hold from line to line, and also across a new "size".
    TCanvasCall state;
    state.PenColor = clBlack;
    state.BrushColor = clWhite;
    int line = 0;
    QTextStream in(&f);
    while (!in.atEnd()) {
        ++line;
        const QStringList w = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Blank lines and comments are skipped after the count went up, so the number in an error
        // message matches the file.
        if (w.isEmpty() || w[0].startsWith(QLatin1Char('#'))) continue;
        auto fail = [&] {
            std::fprintf(stderr, "figcompare: line %d: cannot read it\n", line);
            return 2;
        };
        const QString &cmd = w[0];
        if (cmd == QLatin1String("size") && w.size() == 3) {
            // Each "size" replaces the canvas, so one script can hold many sheets; what was not
            // written by "out" before is gone.
            bmp.emplace();
            bmp->SetWidth(w[1].toInt());
            bmp->SetHeight(w[2].toInt());
            bmp->Canvas().Brush().SetColor(clBlack);
            bmp->Canvas().FillRect(Rect(0, 0, bmp->Width(), bmp->Height()));
        } else if (!bmp) {
            return fail();
        } else if ((cmd == QLatin1String("pen") || cmd == QLatin1String("brush")) &&
                   w.size() == 3) {
            bool ok = false;
            // Base 0 accepts the 0x form that Hex writes as well as plain decimal.
            const unsigned ref = w[1].toUInt(&ok, 0);
            if (!ok) return fail();
            const TColor c(static_cast<std::int32_t>(ref & 0xFFFFFF));
            const bool clear = w[2] == QLatin1String("clear");
            if (cmd == QLatin1String("pen")) {
                state.PenColor = c;
                state.PenStyle = clear ? psClear : psSolid;
            } else {
                state.BrushColor = c;
                state.BrushStyle = clear ? bsClear : bsSolid;
            }
        } else if (cmd == QLatin1String("out") && w.size() == 2) {
            // A picture that can't be saved is reported like an unreadable line and ends the
            // script.
            if (!bmp->Image().save(w[1], "PPM")) return fail();
        } else {
            // A copy, so the arguments of one figure do not pile up in the state used for the
            // next.
            TCanvasCall c = state;
            // A new figure needs an entry here and a branch in Replay; without the entry its line
            // is refused.
            static const std::map<QString, QString> ops = {
                {QStringLiteral("fillrect"), QStringLiteral("FillRect")},
                {QStringLiteral("rectangle"), QStringLiteral("Rectangle")},
                {QStringLiteral("ellipse"), QStringLiteral("Ellipse")},
                {QStringLiteral("roundrect"), QStringLiteral("RoundRect")},
                {QStringLiteral("pie"), QStringLiteral("Pie")},
                {QStringLiteral("polygon"), QStringLiteral("Polygon")}};
            const auto it = ops.find(cmd);
            if (it == ops.end()) return fail();
            c.Op = it->second;
            for (qsizetype k = 1; k < w.size(); ++k)
                c.Args.push_back(w[k].toInt());
            if (c.Op == QLatin1String("FillRect")) c.BrushStyle = bsSolid;
            Replay(bmp->Canvas(), c);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Compares the canvas's figures with the reference's pixels."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("mode"),
                            QStringLiteral("random, frames, large-pies or draw"));
    const QCommandLineOption reference(QStringLiteral("reference"),
                                       QStringLiteral("The reference's runner script."),
                                       QStringLiteral("RUN.sh"));
    const QCommandLineOption count(QStringLiteral("count"),
                                   QStringLiteral("How many figures (random)."),
                                   QStringLiteral("N"), QStringLiteral("5000"));
    const QCommandLineOption frames(QStringLiteral("frames"),
                                    QStringLiteral("How many frames (frames)."),
                                    QStringLiteral("N"), QStringLiteral("200"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Random seed."),
                                  QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Canvas side (random)."),
                                  QStringLiteral("N"), QStringLiteral("48"));
    const QCommandLineOption show(QStringLiteral("show"),
                                  QStringLiteral("Print this many differing figures."),
                                  QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption only(
        QStringLiteral("only"), QStringLiteral("Only this kind (random)."), QStringLiteral("KIND"));
    const QCommandLineOption shapes(QStringLiteral("shapes"),
                                    QStringLiteral("Shapes on each frame, 0 to 5 (frames)."),
                                    QStringLiteral("N"), QStringLiteral("5"));
    p.addOptions({reference, count, frames, seed, size, show, only, shapes});
    p.process(app);
    const QStringList args = p.positionalArguments();
    const QString mode = args.value(0);
    if (mode == QLatin1String("draw") && args.size() == 2) return DrawScript(args[1]);
    if ((mode != QLatin1String("random") && mode != QLatin1String("frames") &&
         mode != QLatin1String("large-pies")) ||
        !p.isSet(reference)) {
        p.showHelp(64);
    }
    const auto s = static_cast<quint32>(p.value(seed).toUInt());
    const std::vector<Sheet> sheets =
        mode == QLatin1String("large-pies") ? LargePieSheets(p.value(count).toInt(), s)
        : mode == QLatin1String("random")
            ? RandomSheets(p.value(count).toInt(), s, std::max(1, p.value(size).toInt()),
                           p.value(only))
            : FrameSheets(p.value(frames).toInt(), s, std::clamp(p.value(shapes).toInt(), 0, 5));
    return Report(sheets, p.value(reference), p.value(show).toInt());
}
