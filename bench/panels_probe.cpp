// Many small credits panels in one window, all ticking from the shared timer every 20 ms:
// the frames they draw and show and the CPU time the process uses, with the panels on
// windows of their own or shown through the window's backing store. The first second is
// left out of the figures (start-up, first exposure).
//
// Usage: panels_probe [seconds] [panels] [own|store]   (default 30, 100, own); each panel is
// 200 x 100, set up as the demo's, ten to a row. Prints one line of key=value pairs.
#include "bench_common.h"

#include "vcl/controls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "probe_clock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Sample {
    double wall = 0, cpu = 0;
    long ticks = 0, shown = 0;
};

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 30.0;
    const int count = argc > 2 ? std::atoi(argv[2]) : 100;
    const bool own = argc > 3 ? std::strcmp(argv[3], "store") != 0 : true;
    if (seconds <= 0 || count <= 0 || count > 1000) {
        std::fprintf(stderr, "usage: panels_probe [seconds > 0] [panels 1..1000] [own|store]\n");
        return 2;
    }
    constexpr int kWidth = 200, kHeight = 100, kPerRow = 10;
    QWidget window;
    window.setWindowTitle(QStringLiteral("panels_probe"));
    window.resize(kWidth * std::min(count, kPerRow), kHeight * ((count + kPerRow - 1) / kPerRow));
    std::vector<std::unique_ptr<zelcredit::TZelCredits>> panels;
    for (int i = 0; i < count; ++i) {
        auto panel = bench::MakeDemoPanel(kWidth, kHeight, bench::Text::Normal);
        panel->SetOwnScreen(own);
        panel->SetParentWidget(&window);
        panel->SetBounds((i % kPerRow) * kWidth, (i / kPerRow) * kHeight, kWidth, kHeight);
        panel->Show();
        panels.push_back(std::move(panel));
    }
    long ticks = 0;
    panels.front()->SetOnTimerFired(vcl::TNotifyEvent([&ticks](vcl::TObject *) { ++ticks; }));
    panels.front()->SetZelInterval(20);
    panels.front()->SetZelActive(true);
    window.show();

    QElapsedTimer clock;
    clock.start();
    Sample from, to;
    auto take = [&] {
        long shown = 0;
        for (const auto &p : panels) shown += p->ShownCount();
        return Sample{static_cast<double>(clock.nsecsElapsed()) / 1e9, bench::ProcessCpuSeconds(), ticks, shown};
    };
    constexpr int kWarmUpMs = 1000;
    QTimer::singleShot(kWarmUpMs, Qt::PreciseTimer, [&] { from = take(); });
    QTimer::singleShot(kWarmUpMs + static_cast<int>(seconds * 1000), Qt::PreciseTimer, [&] {
        to = take();
        QCoreApplication::quit();
    });
    app.exec();
    int owned = 0;
    for (const auto &p : panels) owned += p->HasOwnScreen();
    panels.clear();
    const double wall = to.wall - from.wall;
    if (wall <= 0) {
        std::fprintf(stderr, "panels_probe: the run ended before it was measured\n");
        return 1;
    }
    std::printf("wall=%.3f ticks=%ld shown=%ld cpu=%.3f panels=%d own_windows=%d peak_mb=%ld\n", wall, to.ticks - from.ticks,
                to.shown - from.shown, to.cpu - from.cpu, count, owned, bench::PeakRssMb());
    return 0;
}
