// Inputs at their limits, each of which once cost seconds and gigabytes: a label stored at
// the largest size a description can give it, read, shown and painted on a small form; and
// ten thousand lines of ten thousand characters cut to 255 as they enter a string list. The
// counter "peak_mb" is the growth of the process's peak memory during the run.

#include "vcl/classes.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "Zelverlbl/Zelverlbl.h"

#include <QCoreApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

namespace bench {

namespace {

double PeakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_LoadBigLabel(benchmark::State &state, const char *className) {
    static const bool registered = [] {
        vcl::RegisterClass<vcl::TLabel>();
        Zelverlbl::Register();
        return true;
    }();
    (void)registered;
    const QString text = QStringLiteral("object Form1: TForm\n  Width = 400\n  Height = 300\n"
                                        "  object Big: %1\n    Caption = 'Big'\n    Width = 32767\n"
                                        "    Height = 32767\n  end\nend\n")
                             .arg(QLatin1String(className));
    const double before = PeakMb();
    for (auto _ : state) {
        auto form = std::make_unique<vcl::TForm>(nullptr);
        vcl::ReadComponent(text, form.get());
        auto *label = qobject_cast<vcl::TGraphicControl *>(form->FindComponent(QStringLiteral("Big")));
        form->Show();
        for (int i = 0; i < 100 && label->PaintCount() == 0; ++i) QCoreApplication::processEvents();
        if (label->PaintCount() == 0) {
            state.SkipWithError("the label was never painted");
            break;
        }
    }
    state.counters["peak_mb"] = PeakMb() - before;
}
BENCHMARK_CAPTURE(BM_LoadBigLabel, TLabel, "TLabel")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LoadBigLabel, TZelVertLabel, "TZelVertLabel")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CutLongLines(benchmark::State &state) {
    QStringList lines;
    const QString line(10000, QLatin1Char('x'));
    for (int i = 0; i < 10000; ++i) lines << line;
    const double before = PeakMb();
    for (auto _ : state) {
        vcl::TStringList list;
        list.SetLines(lines);
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["peak_mb"] = PeakMb() - before;
}
BENCHMARK(BM_CutLongLines)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace bench
