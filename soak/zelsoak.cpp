// A long run of the demo's form on a real display, its controls worked at random through
// their widgets as a user works them, while the credits panel animates at its own ticks.
//
// The form is loaded exactly as the demo loads it and runs in the real event loop. Every
// 50 to 100 ms a driver timer does one thing a user does: pastes or types into a spin edit
// (out-of-range values such as 40000 included), steps it, leaves it, edits the credit memo,
// clicks a radio button (the shape, the credit style), the check box or a colour panel,
// walks the gradient list with the keys, or opens the font dialog. A second timer answers the modal windows that opens: it
// accepts or cancels the colour and font dialogs and closes the error boxes.
//
// Errors are counted through Application->OnException: "Range check error" is the expected
// answer to an out-of-range spin edit; anything else is a failure. A few times per run the
// handler is taken away for one out-of-range paste, so that the error box itself is shown
// and closed.
//
// Resident memory (VmRSS) is read at every quiet moment (no modal window open, no action
// running) from the end of a warm-up (half the run unless told) on; the medians of the
// readings over a window right after the warm-up and over one at the end are compared. The
// heap in use (what the allocator has handed out) and the anonymous and file-backed parts of
// the resident memory are shown beside it. The heap in use is also followed second by second
// after the warm-up, and its trend is measured (see HeapTrend). Each action checks that it
// reached its widget (the field shows the text, the value moved, the button is checked, the
// dialog was opened). The program fails (exit code 1) when any other error was reported,
// the resident memory grew by 1 MiB or more, the heap in use grew steadily by more than 200
// bytes a second, an action kind reached its widget too seldom (a fifth of its share, at
// least three times), too few range errors came (one for twenty pastes that reached a
// field, at least three), or no frame was drawn.
//
// Usage: zelsoak [--duration S] [--warmup S] [--sample S] [--seed N] [--only KIND,...] [--trim]
//                [--no-kept-text] [--trend-info]
//   --only   only these kinds of action (names as in the report, blanks written as '-')
//   --trim   give the allocator's free pages back to the system before each reading
//   --no-kept-text  the panel lays its credit lines out anew for every frame instead of
//            keeping their layouts: to see whether what the heap does comes from them
//   --trend-info    the heap's trend is shown, not checked (the other checks stand)
#include "Unit1.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

struct Options {
    int duration = 600; // seconds
    // Seconds; -1: half the duration. Qt's caches (fonts and their glyphs at each size and
    // style met, pixmaps, text layouts) and the allocator's spread of them over the heap take
    // a few minutes of random use to settle: in a 22-minute run the resident memory rose by
    // about 2 MiB over the first five minutes and then stayed within a 1 MiB band with no
    // trend, while the heap in use kept within one 1.3 MiB band throughout.
    int warmup = -1;
    int sample = 10;    // seconds between memory readings shown while running
    unsigned seed = 0;  // 0: from the clock
    bool trim = false;  // give the allocator's free pages back before each reading
    bool keepTextLayouts = true; // the panel keeps its lines' layouts, as it always does
    // The trend of the heap in use is printed but does not decide the run: for the kinds of
    // action that fill the toolkit's bounded caches more slowly than a run lasts.
    bool trendDecides = true;
    // When not empty, only these kinds of action (names as in the report, blanks written as
    // '-', "box-round" for the error-box rounds; "none" for none): to find which one a change
    // in the figures comes from.
    std::vector<std::string> only;
};

Options ParseOptions(int argc, char **argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> long {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zelsoak: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return std::strtol(argv[++i], nullptr, 10);
        };
        if (a == "--duration") o.duration = static_cast<int>(next());
        else if (a == "--warmup") o.warmup = static_cast<int>(next());
        else if (a == "--sample") o.sample = static_cast<int>(next());
        else if (a == "--seed") o.seed = static_cast<unsigned>(next());
        else if (a == "--trim") o.trim = true;
        else if (a == "--no-kept-text") o.keepTextLayouts = false;
        else if (a == "--trend-info") o.trendDecides = false;
        else if (a == "--only") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zelsoak: --only needs a list of action kinds\n");
                std::exit(2);
            }
            std::string list = argv[++i];
            for (std::size_t from = 0; from <= list.size();) {
                const std::size_t comma = std::min(list.find(',', from), list.size());
                if (comma > from) o.only.push_back(list.substr(from, comma - from));
                from = comma + 1;
            }
        }
        else if (a.rfind("-", 0) == 0 && a.rfind("-platform", 0) != 0) {
            std::fprintf(stderr,
                         "usage: zelsoak [--duration S] [--warmup S] [--sample S] [--seed N] [--only KIND,...] [--trim] "
                         "[--no-kept-text] [--trend-info]\n");
            std::exit(2);
        }
    }
    o.duration = std::max(1, o.duration);
    if (o.warmup < 0) o.warmup = o.duration / 2;
    o.warmup = std::clamp(o.warmup, 0, o.duration);
    o.sample = std::max(1, o.sample);
    return o;
}

// Resident memory of this process in KiB, from the kernel's status file: all of it (VmRSS)
// and its parts, anonymous pages (the heap, stacks) and pages of mapped files (the program,
// its libraries, the font files).
struct Resident {
    long total = -1, anon = -1, file = -1;
};
Resident ResidentNow() {
    Resident r;
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return r;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const int colon = int(line.indexOf(':'));
        if (colon < 0) continue;
        const QByteArray key = line.left(colon);
        long *to = key == "VmRSS" ? &r.total : key == "RssAnon" ? &r.anon : key == "RssFile" ? &r.file : nullptr;
        if (to) *to = line.mid(colon + 1).trimmed().split(' ').value(0).toLong();
    }
    return r;
}

double MiB(long kib) { return kib / 1024.0; }

int qtWarnings = 0;
std::map<QString, int> qtWarningTexts;

void CountQtMessage(QtMsgType type, const QMessageLogContext &, const QString &msg) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    ++qtWarnings;
    if (qtWarningTexts[msg]++ == 0) std::fprintf(stderr, "zelsoak: Qt says: %s\n", qPrintable(msg));
    if (type == QtFatalMsg) std::abort();
}

// Steady growth of the heap in use above this many bytes per second fails the run.
constexpr int kMaxHeapTrend = 200;

class Soak : public QObject {
public:
    Soak(TForm1 *form, const Options &o) : f_(form), o_(o), rng_(o.seed) {
        originalCredits_ = Memo()->toPlainText();
        spins_ = {f_->speNumber, f_->speStay, f_->speFromSize, f_->speToSize, f_->speGradBands};
        vcl::Application->OnException = [this](vcl::TObject *, const vcl::Exception &e) { Count(e.Message(), false); };
        f_->ZelCredits->SetOnTimerFired([this](vcl::TObject *) { ++frames_; });

        connect(&driver_, &QTimer::timeout, this, [this] { Drive(); });
        connect(&answerer_, &QTimer::timeout, this, [this] { AnswerModals(); });
        connect(&sampler_, &QTimer::timeout, this, [this] { Sample(); });
        connect(&finisher_, &QTimer::timeout, this, [this] { TryFinish(); });
        PrepareReadings();
        answerer_.setInterval(25);
        sampler_.setInterval(o_.sample * 1000);
        finisher_.setInterval(50);
    }

    ~Soak() override { vcl::Application->OnException = nullptr; }
    Soak(const Soak &) = delete;
    Soak &operator=(const Soak &) = delete;

    void Start() {
        if (!o_.keepTextLayouts) PanelCanvas().SetKeepTextLayouts(false);
        QWidget *window = f_->Widget()->window();
        window->activateWindow();
        windowActive_ = QTest::qWaitForWindowActive(window, 5000);
        if (!windowActive_) std::fprintf(stderr, "zelsoak: the window did not become active; focus changes may not fire\n");
        clock_.start();
        answerer_.start();
        sampler_.start();
        driver_.start(75);
        // Box rounds: the error box shown for real, spread over the run.
        const int rounds = Allowed("box round") ? std::clamp(o_.duration / 60, 3, 12) : 0;
        for (int i = 1; i <= rounds; ++i)
            QTimer::singleShot(static_cast<int>(std::int64_t(o_.duration) * 1000 * i / (rounds + 1)), this,
                               [this] { ++boxRoundsDue_; });
        QTimer::singleShot(o_.warmup * 1000, this, [this] { measuring_ = true; });
        QTimer::singleShot(o_.duration * 1000, this, [this] {
            finishing_ = true;
            driver_.stop();
            finisher_.start();
        });
        std::printf("zelsoak: %d s, warm-up %d s, seed %u, window active: %s\n", o_.duration, o_.warmup, o_.seed,
                    windowActive_ ? "yes" : "no");
        std::fflush(stdout);
    }

    int Report() const {
        const double seconds = std::max(1.0, elapsedAtEnd_ / 1000.0);
        const Memory m = MemoryFigures();
        const long growth = m.end - m.start;
        std::printf("\nzelsoak report (%.0f s, seed %u)\n", seconds, o_.seed);
        std::printf("  frames drawn:             %lld (%.1f per second; the panel was shown %d times)\n", frames_,
                    frames_ / seconds, shownAtEnd_);
        std::printf("  user actions:             %lld", actions_);
        const char *sep = " (";
        for (const auto &[name, n] : actionCounts_) {
            std::printf("%s%s %lld", sep, name.c_str(), n);
            sep = ", ";
        }
        std::printf("%s\n", actionCounts_.empty() ? "" : ")");
        std::printf("  dialogs answered:         %d accepted, %d cancelled (the form made active again %d times)\n",
                    dialogsAccepted_, dialogsCancelled_, reactivated_);
        std::printf("  range errors (expected):  %d (%d through OnException, %d error boxes shown and closed in %d "
                    "box rounds)\n",
                    rangeViaHandler_ + rangeBoxes_, rangeViaHandler_, rangeBoxes_, boxRoundsDone_);
        std::printf("  other exceptions:         %d\n", otherErrors_);
        for (const auto &[text, n] : otherTexts_) std::printf("      %dx %s\n", n, qPrintable(text));
        std::printf("  Qt warnings:              %d\n", qtWarnings);
        std::printf("  resident memory (VmRSS):  %.2f MiB after the warm-up (median of %d readings at %.0f..%.0f s), "
                    "%.2f MiB at the end (median of %d readings at %.0f..%.0f s), growth %+ld KiB (limit 1024 KiB)\n",
                    MiB(m.start), m.startCount, m.startFrom, m.startTo, MiB(m.end), m.endCount, m.endFrom, m.endTo, growth);
        std::printf("  resident memory readings: %lld after the warm-up, %.2f .. %.2f MiB; first %.2f MiB, last %.2f MiB\n",
                    m.count, MiB(m.min), MiB(m.max), MiB(m.first), MiB(m.last));
        std::printf("  its parts (same windows): anonymous %.2f -> %.2f MiB (%+ld KiB), file pages %.2f -> %.2f MiB (%+ld "
                    "KiB)\n",
                    MiB(m.anonStart), MiB(m.anonEnd), m.anonEnd - m.anonStart, MiB(m.fileStart), MiB(m.fileEnd),
                    m.fileEnd - m.fileStart);
        std::printf("  heap in use (same windows): %.2f MiB after the warm-up, %.2f MiB at the end, growth %+ld KiB\n",
                    MiB(m.heapStart), MiB(m.heapEnd), m.heapEnd - m.heapStart);
        const Trend trend = HeapTrend();
        std::printf("  heap in use, trend:       %+.0f bytes per second over %d seconds after the warm-up (lowest of each "
                    "second, %.2f -> %.2f MiB; %s +%d)\n",
                    trend.bytesPerSecond, trend.seconds, trend.first / 1048576.0, trend.last / 1048576.0,
                    o_.trendDecides ? "limit" : "shown only, not checked: --trend-info; limit otherwise", kMaxHeapTrend);
        std::printf("  panel's kept text layouts: %zu lines, %zu glyphs at the end (at most %zu lines, %zu glyphs at a "
                    "reading)%s\n",
                    keptLinesAtEnd_, keptGlyphsAtEnd_, mostKeptLines_, mostKeptGlyphs_,
                    o_.keepTextLayouts ? "" : " (not kept: --no-kept-text)");
        std::printf("  heap in use, each second (lowest quiet reading, KiB, from the start):");
        for (long long h : heapPerSecond_) std::printf(" %lld", h < 0 ? -1 : h / 1024);
        std::printf("\n");
        std::printf("  reached their widgets:   ");
        sep = " ";
        for (const Kind &k : Kinds()) {
            if (!Allowed(k.name)) continue;
            const auto it = reached_.find(k.name);
            std::printf("%s%s %lld (at least %lld)", sep, k.name, it == reached_.end() ? 0 : it->second, MinimumReached(k.name));
            sep = ", ";
        }
        std::printf("\n");

        int rc = 0;
        if (otherErrors_ > 0) rc = 1, std::printf("FAIL: errors other than the expected range errors\n");
        if (m.startCount == 0 || m.endCount == 0 || m.min <= 0) rc = 1, std::printf("FAIL: resident memory could not be read\n");
        else if (growth >= 1024) rc = 1, std::printf("FAIL: resident memory grew by 1 MiB or more\n");
        if (o_.trendDecides && trend.seconds < 30)
            rc = 1, std::printf("FAIL: fewer than 30 seconds of heap readings after the warm-up\n");
        else if (o_.trendDecides && trend.bytesPerSecond > kMaxHeapTrend)
            rc = 1, std::printf("FAIL: the heap in use grows steadily (%+.0f bytes per second)\n", trend.bytesPerSecond);
        for (const Kind &k : Kinds()) {
            if (!Allowed(k.name)) continue;
            const auto it = reached_.find(k.name);
            const long long n = it == reached_.end() ? 0 : it->second;
            if (n < MinimumReached(k.name))
                rc = 1, std::printf("FAIL: only %lld '%s' actions reached their widget\n", n, k.name);
        }
        const auto pastes = reached_.find("spin paste");
        const long long minRange = pastes == reached_.end() ? 0 : std::max<long long>(3, pastes->second / 20);
        if (rangeViaHandler_ + rangeBoxes_ < minRange)
            rc = 1, std::printf("FAIL: only %d range errors (at least %lld expected among the spin pastes)\n",
                                rangeViaHandler_ + rangeBoxes_, minRange);
        if (frames_ == 0) rc = 1, std::printf("FAIL: no frame was drawn\n");
        if (boxRoundsDone_ > 0 && rangeBoxes_ < boxRoundsDone_)
            rc = 1, std::printf("FAIL: %d box rounds showed only %d error boxes\n", boxRoundsDone_, rangeBoxes_);
        if (rc == 0) std::printf("PASS\n");
        std::fflush(stdout);
        return rc;
    }

private:
    QPlainTextEdit *Memo() const { return qobject_cast<QPlainTextEdit *>(f_->memCredits->Widget()); }
    static QLineEdit *EditOf(vcl::TSpinEdit *s) { return s->Widget()->findChild<QLineEdit *>(); }
    // The canvas the panel draws its frames on, and keeps its lines' layouts in.
    vcl::TCanvas &PanelCanvas() const { return f_->ZelCredits->FrameBitmap->Canvas(); }

    bool Allowed(const char *kind) const {
        if (o_.only.empty()) return true;
        std::string name = kind;
        std::replace(name.begin(), name.end(), ' ', '-');
        return std::find(o_.only.begin(), o_.only.end(), name) != o_.only.end();
    }

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    template <class T> const T &Pick(const std::vector<T> &v) { return v[static_cast<std::size_t>(Uniform(0, int(v.size()) - 1))]; }

    void Count(const QString &message, bool fromBox) {
        if (message.startsWith(QStringLiteral("Range check error"))) {
            ++(fromBox ? rangeBoxes_ : rangeViaHandler_);
            return;
        }
        ++otherErrors_;
        if (otherTexts_[message]++ == 0)
            std::fprintf(stderr, "zelsoak: unexpected error%s: %s\n", fromBox ? " box" : "", qPrintable(message));
    }

    // A quiet moment: no modal window open and no action half done.
    bool Quiet() const { return !inAction_ && !QApplication::activeModalWidget(); }

    // The heap's high-water marks and the allocator's free lists make single readings jump by
    // a few hundred KiB either way; the figures compared are the medians of the quiet readings
    // taken over a window right after the warm-up and over one at the end.
    struct Memory {
        long start = 0, end = 0, min = 0, max = 0, first = 0, last = 0;
        long heapStart = 0, heapEnd = 0; // what the allocator has handed out and not got back
        long anonStart = 0, anonEnd = 0, fileStart = 0, fileEnd = 0;
        int startCount = 0, endCount = 0;
        long long count = 0;
        double startFrom = 0, startTo = 0, endFrom = 0, endTo = 0;
    };
    struct Sampled {
        qint64 ms = 0;
        long rssKiB = 0, heapKiB = 0, anonKiB = 0, fileKiB = 0;
    };
    qint64 WindowMs() const { return std::clamp<qint64>(std::int64_t(o_.duration) * 1000 / 20, 2000, 30000); }
    static long Median(std::vector<long> v) {
        if (v.empty()) return 0;
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    }
    Memory MemoryFigures() const {
        Memory m = totals_;
        if (startN_ == 0) return m;
        const qint64 t0 = startWindow_.front().ms;
        std::vector<long> a, b, ha, hb, aa, ab, fa, fb;
        for (std::size_t i = 0; i < startN_; ++i) {
            a.push_back(startWindow_[i].rssKiB);
            ha.push_back(startWindow_[i].heapKiB);
            aa.push_back(startWindow_[i].anonKiB);
            fa.push_back(startWindow_[i].fileKiB);
        }
        const std::size_t inRing = std::min<std::size_t>(endRing_.size(), static_cast<std::size_t>(totals_.count));
        qint64 t1 = 0;
        for (std::size_t i = 0; i < inRing; ++i) t1 = std::max(t1, endRing_[i].ms);
        qint64 from = t1;
        for (std::size_t i = 0; i < inRing; ++i) {
            if (endRing_[i].ms < t1 - WindowMs()) continue;
            b.push_back(endRing_[i].rssKiB);
            hb.push_back(endRing_[i].heapKiB);
            ab.push_back(endRing_[i].anonKiB);
            fb.push_back(endRing_[i].fileKiB);
            from = std::min(from, endRing_[i].ms);
        }
        m.start = Median(a);
        m.end = Median(b);
        m.heapStart = Median(ha);
        m.heapEnd = Median(hb);
        m.anonStart = Median(aa);
        m.anonEnd = Median(ab);
        m.fileStart = Median(fa);
        m.fileEnd = Median(fb);
        m.startCount = int(a.size());
        m.endCount = int(b.size());
        m.startFrom = t0 / 1000.0;
        m.startTo = startWindow_[startN_ - 1].ms / 1000.0;
        m.endFrom = from / 1000.0;
        m.endTo = t1 / 1000.0;
        return m;
    }

    // The heap in use: what the allocator has handed out (from its arenas and in mappings of
    // its own) and not yet got back. It moves with live objects only, not with the free
    // pages that the allocator keeps.
    static long long HeapBytes() {
        const struct mallinfo2 mi = mallinfo2();
        return static_cast<long long>(mi.uordblks + mi.hblkhd);
    }
    static long HeapKiB() { return static_cast<long>(HeapBytes() / 1024); }

    // The trend of the heap in use after the warm-up, in bytes per second: the lowest quiet
    // reading of each second (what stays live between actions, without the allocations of
    // one in flight), and the median of the slopes between every two of those seconds
    // (Theil-Sen), which a jump of the caches or the allocator here and there does not tilt
    // as it tilts a least-squares line. A leak of a few bytes a frame is a steady climb.
    struct Trend {
        double bytesPerSecond = 0;
        int seconds = 0; // seconds with a reading
        long long first = 0, last = 0;
    };
    Trend HeapTrend() const {
        std::vector<std::pair<int, long long>> points;
        for (std::size_t i = static_cast<std::size_t>(o_.warmup); i < heapPerSecond_.size(); ++i)
            if (heapPerSecond_[i] >= 0) points.emplace_back(static_cast<int>(i), heapPerSecond_[i]);
        Trend t;
        t.seconds = static_cast<int>(points.size());
        if (points.size() < 2) return t;
        t.first = points.front().second;
        t.last = points.back().second;
        // Every pair up to about 2000 points (two million slopes); beyond, every k-th point.
        const std::size_t step = std::max<std::size_t>(1, points.size() / 2000);
        std::vector<double> slopes;
        for (std::size_t i = 0; i < points.size(); i += step)
            for (std::size_t j = i + step; j < points.size(); j += step)
                slopes.push_back(double(points[j].second - points[i].second) / (points[j].first - points[i].first));
        std::nth_element(slopes.begin(), slopes.begin() + std::ptrdiff_t(slopes.size() / 2), slopes.end());
        t.bytesPerSecond = slopes[slopes.size() / 2];
        return t;
    }

    // At least this many actions of each kind must have reached their widget: a fifth of the
    // kind's share of the actions done, and never fewer than three.
    long long MinimumReached(const char *kind) const {
        int weight = 0, total = 0;
        for (const Kind &k : Kinds()) {
            if (!Allowed(k.name)) continue;
            total += k.weight;
            if (std::string(k.name) == kind) weight = k.weight;
        }
        if (total == 0 || weight == 0) return 0;
        return std::max<long long>(3, actions_ * weight / total / 5);
    }

    // The readings are kept in storage made before the run, so that keeping them does not
    // itself move the figures: the window after the warm-up, and a ring of the latest ones.
    void PrepareReadings() {
        const std::size_t n = static_cast<std::size_t>(WindowMs() / 50 + 64);
        startWindow_.assign(n, Sampled{});
        endRing_.assign(n, Sampled{});
        heapPerSecond_.assign(static_cast<std::size_t>(o_.duration) + 2, -1);
    }

    void Reading() {
        if (!Quiet()) return;
        const long long heap = HeapBytes();
        const auto second = static_cast<std::size_t>(clock_.elapsed() / 1000);
        if (second < heapPerSecond_.size() && (heapPerSecond_[second] < 0 || heap < heapPerSecond_[second]))
            heapPerSecond_[second] = heap;
        if (!measuring_) return;
        if (o_.trim) malloc_trim(0);
        const Resident now = ResidentNow();
        const Sampled r{clock_.elapsed(), now.total, static_cast<long>(heap / 1024), now.anon, now.file};
        if (totals_.count == 0) {
            totals_.min = totals_.max = totals_.first = r.rssKiB;
            windowStart_ = r.ms;
        }
        totals_.min = std::min(totals_.min, r.rssKiB);
        totals_.max = std::max(totals_.max, r.rssKiB);
        totals_.last = r.rssKiB;
        if (startN_ < startWindow_.size() && r.ms <= windowStart_ + WindowMs()) startWindow_[startN_++] = r;
        endRing_[static_cast<std::size_t>(totals_.count) % endRing_.size()] = r;
        ++totals_.count;
    }

    void Sample() {
        const Resident now = ResidentNow();
        mostKeptLines_ = std::max(mostKeptLines_, PanelCanvas().KeptTextLines());
        mostKeptGlyphs_ = std::max(mostKeptGlyphs_, PanelCanvas().KeptTextGlyphs());
        std::printf("  t=%4llds  frames %8lld  actions %6lld  range errors %5d  other %d  VmRSS %.2f MiB (anon %.2f, file %.2f)  heap in use %.2f MiB  widgets %d  kept text %zu lines, %zu glyphs\n",
                    static_cast<long long>(clock_.elapsed() / 1000), frames_, actions_, rangeViaHandler_ + rangeBoxes_,
                    otherErrors_, MiB(now.total), MiB(now.anon), MiB(now.file), MiB(HeapKiB()),
                    int(QApplication::allWidgets().size()), PanelCanvas().KeptTextLines(), PanelCanvas().KeptTextGlyphs());
        std::fflush(stdout);
    }

    void Drive() {
        if (finishing_) return;
        Reading();
        inAction_ = true;
        // A dialog that closes leaves no window active on a display without a window manager;
        // the form is made active again, as a user's click on it would, so focus changes
        // (leaving a field) take place.
        QWidget *window = f_->Widget()->window();
        if (!window->isActiveWindow()) {
            window->activateWindow();
            if (QTest::qWaitForWindowActive(window, 1000)) ++reactivated_;
        }
        if (boxRoundsDue_ > 0) {
            --boxRoundsDue_;
            BoxRound();
        } else {
            RandomAction();
        }
        inAction_ = false;
        if (!finishing_) driver_.start(Uniform(50, 100));
    }

    void Note(const char *what) {
        ++actions_;
        ++actionCounts_[what];
    }

    // One out-of-range paste with no error handler: the error box is shown and closed.
    void BoxRound() {
        Note("box round");
        ++boxRoundsDone_;
        const auto saved = vcl::Application->OnException;
        vcl::Application->OnException = nullptr;
        vcl::TSpinEdit *s = Pick(std::vector<vcl::TSpinEdit *>{f_->speNumber, f_->speStay, f_->speGradBands, f_->speFromSize});
        // A field that already shows the text would not report a change.
        if (EditOf(s)->text() == QStringLiteral("40000")) Paste(s, QStringLiteral("1"));
        const int boxesBefore = rangeBoxes_;
        Paste(s, QStringLiteral("40000"));
        vcl::Application->OnException = saved;
        if (rangeBoxes_ > boxesBefore) ++reached_["box round"];
    }

    static void Paste(vcl::TSpinEdit *s, const QString &text) {
        QLineEdit *e = EditOf(s);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    }

    QString SpinText(vcl::TSpinEdit *s) {
        switch (Uniform(0, 9)) {
        case 0: return QStringLiteral("40000");
        case 1: return QStringLiteral("-40000");
        case 2: return Pick(std::vector<QString>{QStringLiteral("32767"), QStringLiteral("-32768"), QStringLiteral("32768"),
                                                 QStringLiteral("2147483647"), QStringLiteral("-2147483649"),
                                                 QStringLiteral("99999999999999")});
        case 3: return Pick(std::vector<QString>{QString(), QStringLiteral("abc"), QStringLiteral(" 7 "), QStringLiteral("+3"),
                                                 QStringLiteral("-0"), QStringLiteral("1x")});
        default: return QString::number(Uniform(s->MinValue() - 3, s->MaxValue() + 3));
        }
    }

    static void Click(QWidget *w) {
        if (w) QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(std::min(6, w->width() / 2), w->height() / 2));
    }

    struct Kind {
        const char *name;
        int weight;
        bool (Soak::*run)(); // true when the action reached its widget
    };
    static const std::vector<Kind> &Kinds() {
        static const std::vector<Kind> kinds = {
            {"spin paste", 20, &Soak::SpinPaste}, {"spin typing", 8, &Soak::SpinTyping},
            {"spin keys", 6, &Soak::SpinKeys},   {"spin buttons", 4, &Soak::SpinButtons},
            {"leave field", 8, &Soak::LeaveField}, {"memo", 15, &Soak::MemoEdit},
            {"shape radio", 6, &Soak::ShapeRadio}, {"credit style", 4, &Soak::CreditStyle},
            {"gradient list", 10, &Soak::Combo},
            {"check box", 5, &Soak::CheckBox},   {"colour dialog", 3, &Soak::ColourDialog},
            {"font dialog", 2, &Soak::FontDialog},
        };
        return kinds;
    }

    void RandomAction() {
        const std::vector<Kind> &kinds = Kinds();
        int total = 0;
        for (const Kind &k : kinds) total += Allowed(k.name) ? k.weight : 0;
        if (total == 0) return;
        int r = Uniform(0, total - 1);
        for (const Kind &k : kinds) {
            if (!Allowed(k.name)) continue;
            if (r < k.weight) {
                Note(k.name);
                if ((this->*k.run)()) ++reached_[k.name];
                return;
            }
            r -= k.weight;
        }
    }

    // A paste or typing reached the field when the field shows the text (a range error may
    // follow it), or when it raised a range error.
    bool SpinPaste() {
        vcl::TSpinEdit *s = Pick(spins_);
        const QString text = SpinText(s);
        const int errorsBefore = rangeViaHandler_;
        Paste(s, text);
        return EditOf(s)->text() == text || rangeViaHandler_ > errorsBefore;
    }

    bool SpinTyping() {
        vcl::TSpinEdit *s = Pick(spins_);
        QLineEdit *e = EditOf(s);
        e->setFocus();
        const int errorsBefore = rangeViaHandler_;
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QString text = SpinText(s);
        QTest::keyClicks(e, text);
        if (Chance(0.3)) {
            QTest::keyClick(e, Qt::Key_Backspace);
            text.chop(1);
        }
        return e->text() == text || rangeViaHandler_ > errorsBefore;
    }

    // A step reached the spin edit when its value moved, or when it stood at the end it was
    // stepped towards.
    static bool Stepped(vcl::TSpinEdit *s, int before, int direction) {
        const int now = s->Value();
        if (now != before) return true;
        return direction > 0 ? now >= s->MaxValue() : now <= s->MinValue();
    }

    bool SpinKeys() {
        vcl::TSpinEdit *s = Pick(spins_);
        QLineEdit *e = EditOf(s);
        e->setFocus();
        const int n = Uniform(1, 5);
        const bool up = Chance(0.5);
        const int before = s->Value();
        for (int i = 0; i < n; ++i) QTest::keyClick(e, up ? Qt::Key_Up : Qt::Key_Down);
        return Stepped(s, before, up ? 1 : -1);
    }

    bool SpinButtons() {
        vcl::TSpinEdit *s = Pick(spins_);
        const auto buttons = s->Widget()->findChildren<QToolButton *>();
        if (buttons.isEmpty()) return false;
        const int before = s->Value();
        const int values = s->MaxValue() - s->MinValue();
        QToolButton *b = buttons.value(Uniform(0, int(buttons.size()) - 1));
        Click(b);
        // Which button steps up is told by the move; at an end, either end counts.
        return s->Value() != before || (values > 0 && (before >= s->MaxValue() || before <= s->MinValue()));
    }

    // Moves the focus to a control that takes no text, as tabbing away does; a spin edit that
    // was left out of range corrects itself.
    bool LeaveField() {
        QWidget *to = Pick(std::vector<QWidget *>{f_->btnFont->Widget(), f_->cbxGradStyle->Widget(), f_->cbxOn->Widget()});
        to->setFocus();
        return to->hasFocus();
    }

    // An edit reached the memo when its text or its cursor moved.
    bool MemoEdit() {
        QPlainTextEdit *m = Memo();
        m->setFocus();
        const QString before = m->toPlainText();
        const int cursorBefore = m->textCursor().position();
        MemoAction(m);
        return m->toPlainText() != before || m->textCursor().position() != cursorBefore;
    }

    void MemoAction(QPlainTextEdit *m) {
        if (m->toPlainText().size() > 3000) {
            Restore(m);
            return;
        }
        switch (Uniform(0, 9)) {
        case 0: Restore(m); break;
        case 1:
            QTest::keyClick(m, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(m, Qt::Key_Delete);
            break;
        case 2: QTest::keyClick(m, Qt::Key_Return); break;
        case 3:
            for (int i = Uniform(1, 6); i > 0; --i) QTest::keyClick(m, Qt::Key_Backspace);
            break;
        case 4:
            QGuiApplication::clipboard()->setText(QString(Uniform(200, 320), QLatin1Char('x')));
            QTest::keyClick(m, Qt::Key_V, Qt::ControlModifier);
            break;
        case 5:
            QTest::keyClick(m, Pick(std::vector<Qt::Key>{Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left,
                                                          Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown}),
                            Chance(0.3) ? Qt::ControlModifier : Qt::NoModifier);
            break;
        case 6:
            // Text beyond ASCII arrives as key events that carry their text.
            for (const QString &t : {QStringLiteral("\u00e9t\u00e9"), QStringLiteral("\U0001F600"), QStringLiteral("e\u0301")}) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, t);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, t);
                QApplication::sendEvent(m, &press);
                QApplication::sendEvent(m, &release);
            }
            break;
        default:
            QTest::keyClicks(m, Pick(std::vector<QString>{QStringLiteral("Zel"), QStringLiteral(" credits "),
                                                          QStringLiteral("a&b"), QStringLiteral("42")}));
            break;
        }
    }

    void Restore(QPlainTextEdit *m) {
        QTest::keyClick(m, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(originalCredits_);
        QTest::keyClick(m, Qt::Key_V, Qt::ControlModifier);
    }

    bool ShapeRadio() { return Radio(f_->grbStyle); }
    // The credit style: constant size, or shrinking through every size between the two sizes
    // set as the block rises.
    bool CreditStyle() { return Radio(f_->rgbCreditStyle); }
    bool Radio(vcl::TRadioGroup *g) {
        const auto buttons = g->Widget()->findChildren<QRadioButton *>();
        if (buttons.isEmpty()) return false;
        QRadioButton *b = buttons.value(Uniform(0, int(buttons.size()) - 1));
        Click(b);
        return b->isChecked();
    }

    // A key reached the list when its choice moved, or stood at the end the key goes to.
    bool Combo() {
        auto *c = qobject_cast<QComboBox *>(f_->cbxGradStyle->Widget());
        if (!c) return false;
        c->setFocus();
        const Qt::Key key = Pick(std::vector<Qt::Key>{Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Home, Qt::Key_End,
                                                      Qt::Key_PageUp, Qt::Key_PageDown});
        const int before = c->currentIndex();
        QTest::keyClick(c, key);
        const bool towardsStart = key == Qt::Key_Up || key == Qt::Key_Home || key == Qt::Key_PageUp;
        return c->currentIndex() != before || c->currentIndex() == (towardsStart ? 0 : c->count() - 1);
    }

    bool CheckBox() {
        auto *b = qobject_cast<QAbstractButton *>(f_->cbxOn->Widget());
        const bool before = b && b->isChecked();
        Click(f_->cbxOn->Widget());
        return b && b->isChecked() != before;
    }
    // The dialogs are modal: the click returns once the answerer has answered the dialog.
    bool ColourDialog() {
        const int before = colourDialogs_;
        Click((Chance(0.5) ? f_->pnlFromColor : f_->pnlToColor)->Widget());
        return colourDialogs_ > before;
    }
    bool FontDialog() {
        const int before = fontDialogs_;
        Click(f_->btnFont->Widget());
        return fontDialogs_ > before;
    }

    // Answers the modal window that is open, after it has stood for a moment (the panel goes
    // on ticking meanwhile).
    void AnswerModals() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            modalSeen_ = nullptr;
            return;
        }
        if (modal != modalSeen_) {
            modalSeen_ = modal;
            modalSince_.start();
            modalWait_ = Uniform(0, 300);
            return;
        }
        if (modalSince_.elapsed() < modalWait_) return;
        modalSeen_ = nullptr;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            QString text = box->text();
            if (text.endsWith(QLatin1Char('.'))) text.chop(1);
            Count(text, true);
            if (QAbstractButton *ok = box->button(QMessageBox::Ok)) Click(ok);
            else box->done(0);
            return;
        }
        const bool accept = Chance(0.7);
        if (auto *d = qobject_cast<QColorDialog *>(modal)) {
            ++colourDialogs_;
            if (accept) d->setCurrentColor(QColor(Uniform(0, 255), Uniform(0, 255), Uniform(0, 255)));
        } else if (modal->objectName() == QLatin1String("FontDialog")) {
            ++fontDialogs_;
            if (accept) ChooseFont(modal);
        }
        ++(accept ? dialogsAccepted_ : dialogsCancelled_);
        auto *dialog = qobject_cast<QDialog *>(modal);
        auto *buttons = modal->findChild<QDialogButtonBox *>();
        QPushButton *b = buttons ? buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel) : nullptr;
        if (b) Click(b);
        else if (dialog) accept ? dialog->accept() : dialog->reject();
        else modal->close();
    }

    // Picks a family, size, style, effects and colour in the font dialog, as a user does.
    void ChooseFont(QWidget *d) {
        auto type = [](QLineEdit *e, const QString &text) {
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, text);
        };
        // A few fonts only (two families in two sizes, and the styles): each font met fills
        // the toolkit's font and glyph caches, which with hundreds of choices keep filling
        // and emptying for many minutes and hide any trend of the heap.
        if (auto *e = d->findChild<QLineEdit *>(QStringLiteral("familyEdit")))
            type(e, Pick(std::vector<QString>{QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Serif")}));
        if (auto *e = d->findChild<QLineEdit *>(QStringLiteral("sizeEdit"))) type(e, Chance(0.5) ? QStringLiteral("10") : QStringLiteral("16"));
        if (auto *styles = d->findChild<QListWidget *>(QStringLiteral("style")); styles && styles->count() > 0) {
            QListWidgetItem *item = styles->item(Uniform(0, styles->count() - 1));
            QTest::mouseClick(styles->viewport(), Qt::LeftButton, {}, styles->visualItemRect(item).center());
        }
        for (const char *name : {"underline", "strikeout"})
            if (auto *box = d->findChild<QCheckBox *>(QString::fromLatin1(name)); box && Chance(0.2)) Click(box);
        if (auto *colors = d->findChild<QComboBox *>(QStringLiteral("color")))
            for (int i = Uniform(0, 5); i > 0; --i) QTest::keyClick(colors, Chance(0.5) ? Qt::Key_Down : Qt::Key_Up);
    }

    void TryFinish() {
        if (!Quiet()) return;
        finisher_.stop();
        answerer_.stop();
        sampler_.stop();
        Reading();
        elapsedAtEnd_ = clock_.elapsed();
        shownAtEnd_ = f_->ZelCredits->ShownCount();
        keptLinesAtEnd_ = PanelCanvas().KeptTextLines();
        keptGlyphsAtEnd_ = PanelCanvas().KeptTextGlyphs();
        Sample();
        f_->Close(); // as the window's close box does: ends the loop
    }

    TForm1 *f_;
    Options o_;
    std::mt19937 rng_;
    QString originalCredits_;
    std::vector<vcl::TSpinEdit *> spins_;
    QTimer driver_, answerer_, sampler_, finisher_;
    QElapsedTimer clock_, modalSince_;
    QWidget *modalSeen_ = nullptr;
    int modalWait_ = 0;
    bool windowActive_ = false, inAction_ = false, finishing_ = false, measuring_ = false;
    int boxRoundsDue_ = 0, boxRoundsDone_ = 0, reactivated_ = 0;

    long long frames_ = 0, actions_ = 0;
    std::map<std::string, long long> actionCounts_;
    int rangeViaHandler_ = 0, rangeBoxes_ = 0, otherErrors_ = 0;
    std::map<QString, int> otherTexts_;
    int dialogsAccepted_ = 0, dialogsCancelled_ = 0, colourDialogs_ = 0, fontDialogs_ = 0;
    std::map<std::string, long long> reached_; // actions of each kind that reached their widget
    std::vector<Sampled> startWindow_, endRing_;
    std::vector<long long> heapPerSecond_; // lowest quiet heap reading of each second, -1: none
    std::size_t startN_ = 0;
    qint64 windowStart_ = 0;
    Memory totals_;
    qint64 elapsedAtEnd_ = 0;
    int shownAtEnd_ = 0;
    // The panel's kept layouts: the most at a reading shown, and at the end (the form is gone
    // when the report is written).
    std::size_t mostKeptLines_ = 0, mostKeptGlyphs_ = 0, keptLinesAtEnd_ = 0, keptGlyphsAtEnd_ = 0;
};

} // namespace

int main(int argc, char **argv) {
    Options o = ParseOptions(argc, argv);
    if (o.seed == 0) o.seed = static_cast<unsigned>(std::random_device{}());
    qInstallMessageHandler(CountQtMessage);

    // The demo's own start: the application, the form from its stored description.
    vcl::Application->Initialize(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/MAINICON")));
    RegisterDemoClasses();
    vcl::Application->CreateForm(Form1);

    Soak soak(Form1, o);
    QTimer::singleShot(0, &soak, [&soak] { soak.Start(); });
    const int loop = vcl::Application->Run(); // shows the form; returns when it closes
    Form1 = nullptr;
    const int rc = soak.Report();
    if (loop != 0) {
        std::printf("FAIL: the event loop ended with code %d\n", loop);
        return 1;
    }
    return rc;
}
