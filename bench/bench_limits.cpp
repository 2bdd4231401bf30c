// Inputs at their limits, each of which once cost seconds and gigabytes: a label stored at
// the largest size a description can give it, read, shown and painted on a small form; and
// ten thousand lines of ten thousand characters cut to 255 as they enter a string list. The
// counter "peak_mb" is the growth of the process's peak memory during the run. And single
// values that once held the GUI thread for seconds, each read and drawn within 100 ms: a line
// of 65 536 characters without a space in a shown memo that wraps, and a credit line of one
// letter with 60 000 combining marks (each iteration is one such value, so its time is the
// stall it causes).

#include "vcl/classes.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "Zelverlbl/Zelverlbl.h"
#include "bench_common.h"
#include "zelcredit/zelcredit.h"

#include <QCoreApplication>
#include <QWidget>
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

// One line of 65 536 characters without a space added to a memo that wraps, on a shown form,
// and the memo painted; the memo is emptied again outside the timing.
void BM_MemoLongLine(benchmark::State &state) {
    vcl::TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    auto *memo = new vcl::TMemo(&form);
    memo->SetParent(&form);
    memo->SetBounds(10, 10, 185, 89);
    form.Show();
    QCoreApplication::processEvents();
    const QString line(65536, QLatin1Char('a'));
    for (auto _ : state) {
        memo->Lines()->Add(line);
        QCoreApplication::processEvents();
        memo->Widget()->repaint();
        state.PauseTiming();
        memo->Lines()->Clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MemoLongLine)->Unit(benchmark::kMillisecond)->UseRealTime();

// A new credit line of one letter and 60 000 combining marks, and the frame that shows it (a
// different letter each time, so each is laid out anew).
void BM_CreditLineOfMarks(benchmark::State &state) {
    auto panel = MakeDemoPanel(549, 202, Text::Normal);
    panel->TimerFired();
    const QString marks(60000, QChar(0x0301));
    char letter = 'a';
    for (auto _ : state) {
        panel->ZelCredits()->SetLines({QString(QLatin1Char(letter)) + marks});
        panel->TextTop = 100; // the line in the middle of the panel, where it is drawn
        panel->TimerFired();
        letter = letter == 'z' ? 'a' : static_cast<char>(letter + 1);
    }
}
BENCHMARK(BM_CreditLineOfMarks)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace bench
