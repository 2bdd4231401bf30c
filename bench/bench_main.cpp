// The benchmark program: every benchmark of this folder in one run on Qt's offscreen
// platform, then a summary that puts each figure beside its anchors as a ratio, computed
// from the medians of the repetitions.
#include "bench_cadence.h"
#include "bench_common.h"
#include "bench_form.h"
#include "hand_frame.h"
#include "peer_frame.h"

#include "Unit1.h"
#include "vcl/controls.h"

#include <QApplication>
#include <QFile>
#include <QImage>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using bench::Text;
using Run = benchmark::BenchmarkReporter::Run;

// The console shows each benchmark's median and spread over its repetitions (all of them
// when it ran once); the summary keeps, by name ("BM_Frame/normal/w:549/h:202"), every
// repetition's seconds per unit in wall time and in the measuring thread's CPU time, with
// the copy offset it met, if it recorded one.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // Selects which field of a sample Median reads: the wall-clock figure or the CPU figure.
    enum class Clock { Wall, Cpu };
    // Which repetitions a median is taken over: all of them, or those whose frame copy did
    // (or did not) meet the slow placement.
    enum class Copies { All, Fast, Slow };

    // Each batch of runs is split two ways: a filtered copy goes on to the base class for the
    // console, while the single repetitions are turned into samples that PrintSummary later
    // queries by name. The two filters are independent, so a repetition hidden from the console is
    // still stored for the summary.
    void ReportRuns(const std::vector<Run> &runs) override {
        std::vector<Run> shown;
        for (const Run &r : runs) {
            const bool repeated = r.repetitions > 1;
            // A benchmark that ran once has only its iteration run to show. With repetitions the
            // iteration runs are hidden and of the aggregates only the median and the coefficient
            // of variation ("cv") are printed.
            if (r.run_type == Run::RT_Iteration ? !repeated
                                                 : r.aggregate_name == "median" || r.aggregate_name == "cv")
                shown.push_back(r);
            // Aggregates are left out here because they are already computed from the repetitions;
            // storing a "median" run as a sample would count the same measurements twice.
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            const auto perUnit = r.counters.find(bench::kPerUnit);
            const auto units = r.counters.find(bench::kUnits);
            // A run without both counters cannot be expressed per unit, so it gets no sample and
            // its name reads as missing in the summary. The iteration count is a divisor just
            // below.
            if (perUnit == r.counters.end() || units == r.counters.end() || r.iterations <= 0) continue;
            // The key takes only the function name and the arguments. Suffixes that the library
            // adds to the full name, such as the minimum time, the repeats or "real_time", stay
            // out, so the lookups in PrintSummary need not change when a benchmark's registration
            // options do.
            std::string key = r.run_name.function_name;
            if (!r.run_name.args.empty()) key += "/" + r.run_name.args;
            // Wall time arrives already divided in the counter, but the CPU time is a total over
            // all iterations, so it is divided by the iterations and then by the units in each.
            // For example, 2 s over 1000 iterations of 4 frames gives 0.5 ms per frame. The order
            // of the two values must match the fields of Sample.
            Sample sample{perUnit->second.value,
                          r.cpu_accumulated_time / static_cast<double>(r.iterations) / units->second.value};
            // A run that recorded no offset keeps slowCopy false, so it counts among the Fast ones
            // when Median is asked for those.
            if (const auto it = r.counters.find(bench::kCopyOffset); it != r.counters.end())
                sample.slowCopy = static_cast<int>(it->second.value) == bench::kSlowCopyOffset;
            if (const auto it = r.counters.find(bench::kSlowCopies); it != r.counters.end())
                sample.slowCopies = static_cast<int>(it->second.value);
            samples_[key].push_back(sample);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }

    // The median seconds per unit of the chosen repetitions, NaN when there are none.
    double Median(const std::string &key, Clock clock, Copies copies = Copies::All) const {
        // The matching values are copied out before sorting, so the stored samples keep the order
        // in which they were reported. An unknown name and a name with no repetition of the chosen
        // kind both end as NaN, which Time, Ratio and Share print as a dash.
        std::vector<double> v;
        if (const auto s = samples_.find(key); s != samples_.end())
            for (const Sample &x : s->second)
                if (copies == Copies::All || x.slowCopy == (copies == Copies::Slow))
                    v.push_back(clock == Clock::Wall ? x.wallPerUnit : x.cpuPerUnit);
        if (v.empty()) return std::numeric_limits<double>::quiet_NaN();
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        // An even number of values has no middle one, so the two around it are averaged: 1, 2, 4,
        // 8 gives (2 + 4) / 2 = 3.
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    int Repetitions(const std::string &key) const {
        const auto s = samples_.find(key);
        return s == samples_.end() ? 0 : static_cast<int>(s->second.size());
    }
    // Counts repetitions, not panels: one repetition adds one here however many slow copies it
    // recorded. SlowCopies reads the per-panel figure instead.
    int SlowRepetitions(const std::string &key) const {
        const auto s = samples_.find(key);
        return s == samples_.end() ? 0 : static_cast<int>(std::count_if(s->second.begin(), s->second.end(), [](const Sample &x) { return x.slowCopy; }));
    }
    // The most panels of one repetition that copied at the slow offset.
    int SlowCopies(const std::string &key) const {
        int most = 0;
        if (const auto s = samples_.find(key); s != samples_.end())
            for (const Sample &x : s->second) most = std::max(most, x.slowCopies);
        return most;
    }

private:
    // One repetition of one benchmark. The first two fields have no default and are filled by
    // position in ReportRuns; the copy fields keep their defaults unless the run carried the
    // matching counter.
    struct Sample {
        double wallPerUnit;
        double cpuPerUnit;
        bool slowCopy = false;
        int slowCopies = 0;
    };
    // Keyed by benchmark name with its arguments. Repetitions may arrive in separate batches,
    // since each is appended to whatever its key already holds.
    std::map<std::string, std::vector<Sample>> samples_;
};

// Formats seconds with a unit and a precision that keep about three significant digits: 0.0123 s
// becomes "12.3 ms", 0.0025 s "2.50 ms", 0.00025 s "250 µs" and 0.0000123 s "12.3 µs".
// Milliseconds start at 1000 µs, and NaN, meaning not measured, becomes a dash.
std::string Time(double seconds) {
    if (std::isnan(seconds)) return "–";
    char buf[64];
    const double us = seconds * 1e6;
    if (us >= 10000)
        std::snprintf(buf, sizeof buf, "%.1f ms", us / 1000);
    else if (us >= 1000)
        std::snprintf(buf, sizeof buf, "%.2f ms", us / 1000);
    else if (us >= 100)
        std::snprintf(buf, sizeof buf, "%.0f µs", us);
    else
        std::snprintf(buf, sizeof buf, "%.1f µs", us);
    return buf;
}

// Gives a / b as text, with two decimals below ten and none from ten up: 3 over 2 is "1.50×", 37
// over 3 is "12×". A missing figure on either side, or a divisor that is not positive, gives a
// dash rather than "nan" or "inf" in the table.
std::string Ratio(double a, double b) {
    if (std::isnan(a) || std::isnan(b) || b <= 0) return "–";
    char buf[32];
    std::snprintf(buf, sizeof buf, a / b >= 10 ? "%.0f×" : "%.2f×", a / b);
    return buf;
}

// The part as a whole percentage, so 0.3 ms of a 1.2 ms frame is "25 %". It follows the same dash
// rule as Ratio.
std::string Share(double part, double whole) {
    if (std::isnan(part) || std::isnan(whole) || whole <= 0) return "–";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f %%", 100 * part / whole);
    return buf;
}

std::string Size(int w, int h) { return std::to_string(w) + "×" + std::to_string(h); }
// Spells the arguments the way the benchmark library names them, for example "/w:549/h:202". The
// text must match the registered argument names exactly: a lookup with a different spelling raises
// no error, it just finds no samples and prints a dash.
std::string WH(int w, int h) { return "/w:" + std::to_string(w) + "/h:" + std::to_string(h); }

// The value of the first "key : value" line of a /proc file that starts with `key`.
std::string ProcValue(const char *path, const char *key) {
    QFile f(QString::fromLatin1(path));
    if (!f.open(QIODevice::ReadOnly)) return "?";
    // The file is read whole and then split, because files under /proc report a size of zero and
    // have no length to rely on.
    for (const QByteArray &line : f.readAll().split('\n')) {
        // A prefix test, so the first line that begins with the key wins. With several processors
        // listed in /proc/cpuinfo, the first one's entry is returned.
        if (!line.startsWith(key)) continue;
        const qsizetype colon = line.indexOf(':');
        // Takes what follows the first colon and trims the blanks around it; a matching line
        // without a colon is returned whole.
        return (colon >= 0 ? line.mid(colon + 1) : line).trimmed().toStdString();
    }
    return "?";
}

std::string LoadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return "?";
    // The first three fields are the averages over 1, 5 and 15 minutes; the fields after them are
    // dropped.
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() >= 3 ? (parts[0] + " " + parts[1] + " " + parts[2]).toStdString() : "?";
}

// How much of the panel's frame the hand-drawn one matches pixel for pixel, over the
// script's frames: it shows that the two draw the same picture (text edges and the
// figures' rasterisation differ a little).
double PixelsAlike(int w, int h, Text text) {
    // The panel and the hand-drawn frame are walked through the same script, and both get a step's
    // shapes and text position before either is compared, so each pair of images shows the same
    // moment. The result is a fraction from 0 to 1, which the caller turns into a percentage.
    const bench::FrameScript &script = bench::ScriptFor(w, h, text);
    auto panel = bench::MakeDemoPanel(w, h, text);
    bench::GiveShapesOneOfEachKind(*panel);
    bench::HandFrame hand(w, h, text);
    double alike = 0, total = 0;
    for (const auto &step : script.Steps) {
        panel->Shapes = step.Shapes;
        panel->TextTop = step.TextTop;
        panel->TimerFired();
        hand.Draw(step.Shapes, step.TextTop);
        // The capture is converted to 32 bits per pixel because the loop below reads its lines as
        // QRgb values.
        const QImage ours = vcl::CaptureControl(*panel).convertToFormat(QImage::Format_RGB32);
        const QImage &theirs = hand.Shown();
        for (int y = 0; y < h; ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(ours.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(theirs.constScanLine(y));
            // The top byte is masked off, since it holds no colour in this format and could differ
            // between two pixels that look the same. The comparison is exact: a difference of one
            // in one channel counts as unlike.
            for (int x = 0; x < w; ++x) alike += (a[x] & 0xFFFFFFu) == (b[x] & 0xFFFFFFu);
        }
        total += static_cast<double>(w) * h;
    }
    return total > 0 ? alike / total : 0;
}

// findChildren searches the whole tree below the widget but leaves out the widget itself, hence
// the one added.
int WidgetCount(QWidget *top) { return 1 + static_cast<int>(top->findChildren<QWidget *>().size()); }

// Takes its list by value so that sorting leaves the caller's samples in order. q runs from 0 to
// 1; beyond that the index would leave the list.
std::string Percentile(std::vector<double> v, double q) {
    if (v.empty()) return "–";
    std::sort(v.begin(), v.end());
    // Picks the nearest actual sample instead of interpolating. With 10 values and q = 0.9 the
    // position is 0.9 * 9 + 0.5 = 8.6, cut to index 8, the ninth smallest.
    return Time(v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)]);
}

double Mean(const std::vector<double> &v) {
    double sum = 0;
    for (const double x : v) sum += x;
    return v.empty() ? std::numeric_limits<double>::quiet_NaN() : sum / static_cast<double>(v.size());
}

// The same rule as SummaryReporter::Median, for a plain list of times; the parameter is a copy, so
// the rows printed by PrintCadence stay unsorted.
double MedianOf(std::vector<double> v) {
    if (v.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void PrintCadence(const std::vector<bench::CadenceRow> &rows, double seconds, int intervalMs) {
    // The list is empty when the cadence run was switched off, and then not even the heading is
    // printed.
    if (rows.empty()) return;
    std::printf("\n### At the demo's cadence: one frame per %d ms tick for %.0f s per text style, the panel, the peer "
                "and the hand-written frame taking turns (549×202), CPU time per frame\n\n",
                intervalMs, seconds);
    std::printf("| text | drawn by | frames | median | mean | 90th percentile | median / peer's | mean / peer's |\n"
                "|---|---|---|---|---|---|---|---|\n");
    for (const bench::CadenceRow &row : rows) {
        // The anchor is the row with the same text style whose `what` is exactly "peer", so the
        // peer's own line shows ratios of 1.00×. Without such a row the last two columns are
        // dashes.
        const bench::CadenceRow *peer = nullptr;
        for (const bench::CadenceRow &other : rows)
            if (other.text == row.text && other.what == "peer") peer = &other;
        // The strings made here are temporaries that live until the whole printf call has ended,
        // which is what keeps their c_str() pointers valid. Storing such a pointer in a variable
        // first would leave it dangling.
        std::printf("| %s | %s | %zu | %s | %s | %s | %s | %s |\n", row.text == Text::Normal ? "csNormal" : "csShrink",
                    row.what.c_str(), row.cpu.size(), Time(MedianOf(row.cpu)).c_str(), Time(Mean(row.cpu)).c_str(),
                    Percentile(row.cpu, 0.9).c_str(), peer ? Ratio(MedianOf(row.cpu), MedianOf(peer->cpu)).c_str() : "–",
                    peer ? Ratio(Mean(row.cpu), Mean(peer->cpu)).c_str() : "–");
    }
}

// Builds each table by asking the reporter for medians under the registered benchmark names, so it
// has to run after the benchmarks. A benchmark that was filtered out shows as dashes and the
// tables keep their shape. Some parts do work of their own: the pixel comparison draws frames, and
// the widget counts build both windows.
void PrintSummary(const SummaryReporter &r, const std::string &loadBefore) {
    using Clock = SummaryReporter::Clock;
    using Copies = SummaryReporter::Copies;
    const Clock cpu = Clock::Cpu, wall = Clock::Wall;
    std::printf("\n## Summary (medians of the repetitions, per frame, panel or window; CPU time of the "
                "measuring thread, and wall time)\n\n");
    std::printf("Machine: %u logical CPUs, %s; load average %s before the run, %s after. Qt %s, %s.\n\n",
                std::thread::hardware_concurrency(), ProcValue("/proc/cpuinfo", "model name").c_str(),
                loadBefore.c_str(), LoadAverage().c_str(), qVersion(),
                QGuiApplication::platformName().toStdString().c_str());

    // Repetitions whose frame copy met the slow placement, by benchmark, for the notes below.
    std::vector<std::string> slowHand, slowOurs;
    // Adds a note only when at least one repetition met the slow placement. The median in the note
    // covers just those repetitions, so it can be held against the table's figure, which covers
    // all of them.
    auto noteSlow = [&](std::vector<std::string> &list, const std::string &key) {
        if (const int k = r.SlowRepetitions(key))
            list.push_back(key + ": " + std::to_string(k) + " of " + std::to_string(r.Repetitions(key)) +
                           " repetitions, median " + Time(r.Median(key, cpu, Copies::Slow)) + " CPU");
    };

    std::printf("### One frame beside the same frame drawn with QPainter by a competent hand (the peer) and "
                "plainly (hand), and one fill + copy\n\n");
    struct Row {
        int w, h;
        const char *name;
        Text text;
    };
    std::vector<Row> rows;
    for (const auto &[w, h] : {std::pair{549, 202}, std::pair{1920, 1080}})
        for (const auto &[name, text] : {std::pair{"normal", Text::Normal}, std::pair{"shrink", Text::Shrink}})
            rows.push_back({w, h, name, text});
    // Joins benchmark, text style and size into the stored key, for example "BM_Frame/" with
    // "normal" and 549 by 202 gives "BM_Frame/normal/w:549/h:202".
    auto key = [](const char *bm, const Row &x) { return std::string(bm) + x.name + WH(x.w, x.h); };
    auto textName = [](Text t) { return t == Text::Normal ? "csNormal" : "csShrink"; };
    for (const Clock clock : {cpu, wall}) {
        std::printf(clock == cpu ? "CPU time:\n\n" : "\nWall time:\n\n");
        // The CPU table has one more column than the wall table. The two trailing placeholders add
        // its heading and its separator cell, and each row ends with `alike`, so all three have to
        // change together to keep the table valid.
        std::printf("| size | text | TZelCredits frame | peer | hand | fill + copy | frame / peer | frame / hand | "
                    "frame / fill+copy | peer / hand |%s\n|---|---|---|---|---|---|---|---|---|---|%s\n",
                    clock == cpu ? " pixels alike |" : "", clock == cpu ? "---|" : "");
        for (const Row &x : rows) {
            const double fill = r.Median("BM_FillAndCopy" + WH(x.w, x.h), clock);
            const double ours = r.Median(key("BM_Frame/", x), clock), peer = r.Median(key("BM_PeerFrame/", x), clock),
                         hand = r.Median(key("BM_HandFrame/", x), clock);
            std::string alike;
            // The slow-copy notes always quote CPU time and the pixel comparison does not depend
            // on the clock, so both are done in the CPU pass and not again in the wall pass.
            if (clock == cpu) {
                noteSlow(slowOurs, key("BM_Frame/", x));
                noteSlow(slowHand, key("BM_PeerFrame/", x));
                noteSlow(slowHand, key("BM_HandFrame/", x));
                // Compared only when the frames were measured (a run may be narrowed by a filter).
                alike = " – |";
                // PixelsAlike replays the whole script with both drawers, which is too much work
                // for a size and style that this run did not measure.
                if (!std::isnan(ours) || !std::isnan(hand)) {
                    char buf[32];
                    std::snprintf(buf, sizeof buf, " %.1f %% |", 100 * PixelsAlike(x.w, x.h, x.text));
                    alike = buf;
                }
            }
            std::printf("| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |%s\n", Size(x.w, x.h).c_str(),
                        textName(x.text), Time(ours).c_str(), Time(peer).c_str(), Time(hand).c_str(),
                        Time(fill).c_str(), Ratio(ours, peer).c_str(), Ratio(ours, hand).c_str(),
                        Ratio(ours, fill).c_str(), Ratio(peer, hand).c_str(), alike.c_str());
        }
    }

    std::printf("\n### The copy to the widget's buffer alone (QPainter::drawImage of a same-size image), CPU time\n\n");
    std::printf("| size | destination 0 bytes past the source (mod 4096) | 16 bytes past | 16 / 0 |\n|---|---|---|---|\n");
    for (const auto &size : {std::pair{549, 202}, std::pair{1920, 1080}}) {
        const int w = size.first, h = size.second; // variables, which every compiler lets a lambda capture
        // `apart` is the median with the destination at offset 0 and `near` the one at offset 16;
        // a ratio above 1.00× means that the copy at 16 bytes costs more.
        const double apart = r.Median("BM_DrawImageCopy" + WH(w, h) + "/offset:0", cpu);
        const double near = r.Median("BM_DrawImageCopy" + WH(w, h) + "/offset:16", cpu);
        std::printf("| %s | %s | %s | %s |\n", Size(w, h).c_str(), Time(apart).c_str(), Time(near).c_str(),
                    Ratio(near, apart).c_str());
    }

    std::printf("\n### Where a frame's time goes (csNormal frame = 100 %%), CPU time\n\n");
    std::printf("| size | part | time | share |\n|---|---|---|---|\n");
    for (const auto &size : {std::pair{549, 202}, std::pair{1920, 1080}}) {
        const int w = size.first, h = size.second; // variables, which every compiler lets a lambda capture
        // The divisor for every share below. If this one benchmark was filtered out, the whole
        // share column is dashes even where the times are known.
        const double frame = r.Median("BM_Frame/normal" + WH(w, h), cpu);
        // Prints one part and notes its slow repetitions as well. Inside it, `key` is the full
        // benchmark name and hides the outer lambda of that name. The parts are separate
        // measurements and some contain others, so the shares are not meant to add up to 100 %.
        auto row = [&](const char *part, const std::string &key) {
            const double t = r.Median(key, cpu);
            noteSlow(slowOurs, key);
            std::printf("| %s | %s | %s | %s |\n", Size(w, h).c_str(), part, Time(t).c_str(), Share(t, frame).c_str());
        };
        row("whole frame, csNormal", "BM_Frame/normal" + WH(w, h));
        row("the peer's frame, csNormal", "BM_PeerFrame/normal" + WH(w, h));
        row("frame without text, gsUpDown", "BM_FrameNoText" + WH(w, h) + "/style:0");
        row("frame without text, gsDiag1Middle", "BM_FrameNoText" + WH(w, h) + "/style:6");
        row("gradient alone, gsUpDown", "BM_Gradient" + WH(w, h) + "/style:0");
        row("gradient alone, gsDiag1Middle", "BM_Gradient" + WH(w, h) + "/style:6");
        row("the copy alone", "BM_DrawImageCopy" + WH(w, h) + "/offset:0");
        row("fill + copy", "BM_FillAndCopy" + WH(w, h));
        // Looked up for the large size alone, as the text rows below are for the small one;
        // outside these conditions the row is left out, not printed as a dash.
        if (w == 1920) row("fill + copy, images placed as the panel's (huge pages)", "BM_FillAndCopyPlaced" + WH(w, h));
        if (w == 549) {
            // These names carry bare numbers because bench_text.cpp registers its arguments
            // without names, so WH would not match them. The last number of a painter's name is
            // the ZelFromSize it was run with.
            row("whole cycle of the rising block, per frame", "BM_TextCycle/normal/549/202");
            row("rising text painter alone", "BM_Painter/PaintCreditsNormal/20");
            row("shrinking text painter alone", "BM_Painter/PaintCreditsShrink/20");
            row("shrinking painter, sizes 72 to 8", "BM_Painter/PaintCreditsShrink/72");
        }
    }

    for (const bool filled : {false, true}) {
        const std::string ours = filled ? "BM_FilledFigure/" : "BM_Figure/";
        const std::string theirs = filled ? "BM_HandFilledFigure/" : "BM_HandFigure/";
        std::printf(filled ? "\n### One figure of each kind, filled (the pen and a solid brush) by the canvas and by "
                             "QPainter, CPU time per figure\n\n"
                           : "\n### One figure of each kind, outlined by the canvas and by QPainter, CPU time per "
                             "figure\n\n");
        std::printf("| size | figure | TCanvas | QPainter by hand | canvas / hand | five, one of each kind |\n"
                    "|---|---|---|---|---|---|\n");
        for (const auto &size : {std::pair{549, 202}, std::pair{1920, 1080}}) {
            const int w = size.first, h = size.second; // variables, which every compiler lets a lambda capture
            // The sum of the five medians has to be known before the first row is printed, hence
            // the separate loop. The same sum stands in each of the size's five rows. One missing
            // kind makes it NaN, so the column shows a dash and not a sum that is too small.
            double five = 0;
            for (const char *kind : {"shEllipse", "shPie", "shPolygon", "shRndRectangle", "shRectangle"})
                five += r.Median(ours + kind + WH(w, h), cpu);
            for (const char *kind : {"shEllipse", "shPie", "shPolygon", "shRndRectangle", "shRectangle"}) {
                const double canvas = r.Median(ours + kind + WH(w, h), cpu);
                const double hand = r.Median(theirs + kind + WH(w, h), cpu);
                std::printf("| %s | %s | %s | %s | %s | %s |\n", Size(w, h).c_str(), kind, Time(canvas).c_str(),
                            Time(hand).c_str(), Ratio(canvas, hand).c_str(), Time(five).c_str());
            }
        }
        std::printf("\nThe canvas's pie beside its ellipse of the same boxes:");
        for (const auto &[w, h] : {std::pair{549, 202}, std::pair{1920, 1080}})
            std::printf(" %s %s", Size(w, h).c_str(),
                        Ratio(r.Median(ours + "shPie" + WH(w, h), cpu), r.Median(ours + "shEllipse" + WH(w, h), cpu))
                            .c_str());
        std::printf(".\n");
    }

    std::printf("\n### One tick of the shared timer, per panel, beside one frame (%s, csNormal), CPU time\n\n",
                Size(bench::kTickWidth, bench::kTickHeight).c_str());
    std::printf("| panels | tick per panel | one frame | per panel / frame | panels with the slow copy |\n"
                "|---|---|---|---|---|\n");
    // The anchor is a single frame at the size the ticking panels have, so a ratio near 1.00×
    // means that the shared timer adds little to the drawing itself.
    const double frame = r.Median("BM_Frame/normal" + WH(bench::kTickWidth, bench::kTickHeight), cpu);
    for (const int n : {1, 100, 1000}) {
        const std::string key = "BM_Tick/panels:" + std::to_string(n);
        const double per = r.Median(key, cpu);
        // The last column is the worst repetition's count, not a total over the repetitions.
        std::printf("| %d | %s | %s | %s | %d |\n", n, Time(per).c_str(), Time(frame).c_str(), Ratio(per, frame).c_str(),
                    r.SlowCopies(key));
    }

    std::printf("\n### Form1 from its description to its first frame, beside a bare Qt window, CPU time\n\n");
    const double ours = r.Median("BM_LoadForm1", cpu), bare = r.Median("BM_BareQtWindow", cpu);
    int *paints = nullptr;
    // The returned owner is a temporary that lasts until the end of this statement, so the window
    // still exists while its widgets are counted and is gone afterwards. `paints` is there because
    // the call wants it; its value is not used here.
    const int bareWidgets = WidgetCount(bench::MakeBareWindow(&paints).get());
    TForm1 *form = bench::LoadForm1();
    const int formWidgets = WidgetCount(form->Widget());
    // LoadForm1 hands back a plain pointer, and this function deletes the form once it has been
    // counted.
    delete form;
    // Objects released with deleteLater wait for an event loop, and none is running here, so their
    // deferred deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::printf("| Form1 (%d widgets) | bare Qt window (%d widgets) | ratio |\n|---|---|---|\n", formWidgets,
                bareWidgets);
    std::printf("| %s | %s | %s |\n", Time(ours).c_str(), Time(bare).c_str(), Ratio(ours, bare).c_str());

    rusage usage{};
    // ru_maxrss is a high-water mark in kilobytes on Linux, so the division gives megabytes. Being
    // read at this point, it also covers the cadence run and the frames and windows made for the
    // tables above.
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\nPeak resident memory of the whole run (every benchmark in one process): %ld MB.\n",
                usage.ru_maxrss / 1024);

    std::printf("\nThe panel and the hand-written frame place their two buffers on page boundaries; "
                "repetitions whose copy met the slow placement (destination 16 bytes past the source "
                "modulo a page), all counted above");
    // The notes on the peer and the hand-written frame are put after the panel's own, and the
    // joined list decides between "none in this run" and the itemised form.
    slowOurs.insert(slowOurs.end(), slowHand.begin(), slowHand.end());
    if (slowOurs.empty()) {
        std::printf(": none in this run.\n");
    } else {
        std::printf(":\n\n");
        for (const std::string &line : slowOurs) std::printf("- %s\n", line.c_str());
    }
}

} // namespace

int main(int argc, char **argv) {
    // Qt chooses its platform while QApplication is constructed, so the variable has to be set
    // before that. A value already in the environment is kept, which lets the benchmarks run on a
    // real display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Takes argc by reference and removes the options that Qt itself understands, so the argument
    // list is copied only after this line.
    QApplication app(argc, argv);
    // The repetitions of all benchmarks run in random order unless told otherwise, so that a
    // change in the machine's load during the run falls on a figure and its anchors alike.
    std::vector<char *> args(argv, argv + argc);
    // --cadence_seconds=N: the seconds of 20 ms ticks per text style after the benchmarks
    // (12 unless told; 0 leaves them out).
    constexpr int kCadenceMs = 20;
    double cadenceSeconds = 12;
    // Starts after the program name. erase returns the element after the removed one, so the
    // iterator is advanced only when nothing was erased. The option has to be taken out here,
    // because the benchmark library does not know it and the check for unrecognised arguments
    // below would end the program.
    for (auto it = args.begin() + 1; it != args.end();) {
        const std::string a = *it;
        if (a.rfind("--cadence_seconds=", 0) == 0) {
            // 18 is the length of "--cadence_seconds=". Text that is not a number reads as 0,
            // which leaves the cadence run out; if the option is given more than once, the last
            // one counts.
            cadenceSeconds = std::atof(a.c_str() + 18);
            it = args.erase(it);
        } else {
            ++it;
        }
    }
    // The argument list holds pointers to writable characters, so this is an array and not a
    // string literal, and static so that it outlives any use of the list.
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    // The flag is added only when the command line does not mention it in any form, so
    // "--benchmark_enable_random_interleaving=false" still turns the random order off.
    if (std::none_of(args.begin(), args.end(), [](const char *a) {
            return std::string(a).rfind("--benchmark_enable_random_interleaving", 0) == 0;
        }))
        args.insert(args.begin() + 1, interleave);
    // Counted before the null pointer is appended, so that the pair looks like main's own: argc
    // arguments followed by a terminating null.
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    // Initialize has removed the flags it knows and lowered the count, so whatever remains besides
    // the program name is a mistake, and the run stops before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    // Read before the first benchmark, since the benchmarks raise the load themselves;
    // PrintSummary reads it again for the value after the run.
    const std::string loadBefore = LoadAverage();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Runs after all benchmarks, so its paced frames do not overlap with their timings, and before
    // the summary, so the tables are printed together at the end.
    const std::vector<bench::CadenceRow> cadence =
        cadenceSeconds > 0 ? bench::RunCadence(cadenceSeconds, 549, 202, kCadenceMs) : std::vector<bench::CadenceRow>{};
    PrintSummary(reporter, loadBefore);
    PrintCadence(cadence, cadenceSeconds, kCadenceMs);
    benchmark::Shutdown();
    return 0;
}
