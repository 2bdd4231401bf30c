// The demo's main form and loop, with a frame counter: what the demo program does, minus its
// main(), run for a given time on the display it is started on. It loads Form1 from its
// stored description (the shared timer at the form's 20 ms), counts the credits panel's
// ticks through its OnTimerFired event and the frames the platform has shown, and reads its
// own CPU time. The first second is left out of the figures (start-up, first exposure).
//
// Usage: demo_probe [seconds]   (default 30). Prints one line of key=value pairs.
#include "Unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "probe_clock.h"

#include <cstdio>
#include <cstdlib>

namespace {

struct Sample {
    double wall = 0, cpu = 0;
    long ticks = 0;
    int shown = 0;
};

} // namespace

int main(int argc, char **argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 30.0;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: demo_probe [seconds > 0]\n");
        return 2;
    }
    vcl::Application->Initialize(argc, argv);
    RegisterDemoClasses();
    vcl::Application->CreateForm(Form1);

    const int interval = Form1->ZelCredits->ZelInterval();
    long ticks = 0;
    Form1->ZelCredits->SetOnTimerFired(vcl::TNotifyEvent([&ticks](vcl::TObject *) { ++ticks; }));

    QElapsedTimer clock;
    clock.start();
    Sample from, to;
    auto take = [&] {
        return Sample{static_cast<double>(clock.nsecsElapsed()) / 1e9, bench::ProcessCpuSeconds(), ticks,
                      Form1->ZelCredits->ShownCount()};
    };
    constexpr int kWarmUpMs = 1000;
    QTimer::singleShot(kWarmUpMs, Qt::PreciseTimer, [&] { from = take(); });
    QTimer::singleShot(kWarmUpMs + static_cast<int>(seconds * 1000), Qt::PreciseTimer, [&] {
        to = take();
        Form1->Close();
    });
    const int rc = vcl::Application->Run();
    Form1 = nullptr;

    const double wall = to.wall - from.wall;
    if (wall <= 0) {
        std::fprintf(stderr, "demo_probe: the run ended before it was measured\n");
        return 1;
    }
    std::printf("wall=%.3f ticks=%ld shown=%d cpu=%.3f interval_ms=%d peak_mb=%ld\n", wall, to.ticks - from.ticks,
                to.shown - from.shown, to.cpu - from.cpu, interval, bench::PeakRssMb());
    return rc;
}
