// One credits frame beside its anchors, at the demo's size and at full HD.
//
// Frame: one tick of a TZelCredits panel set up as the demo's (gradient, five shapes of
// every kind, seventeen lines rising or shrinking, block copy to the panel's back buffer).
// Peer: the same frame as a competent Qt developer writes it with QPainter (peer_frame.h),
// the anchor the frame is read against. Hand: the plain hand-written frame it was made
// from, which draws the same pixels with more of the work in the loop (hand_frame.h). Fill and copy: filling a buffer of the same size and copying it into another, the
// least any frame of that size can cost. Panel and hand play the same script of frames
// spread over the text block's cycle, so they draw the same pictures.
//
// Then the shares: the frame with the text off in a straight and a diagonal gradient, and
// the gradient alone.
#include "bench_common.h"
#include "hand_frame.h"
#include "peer_frame.h"
#include "vcl/system/image_memory.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

using bench::Text;

void Timed(benchmark::internal::Benchmark *b, int repetitions) {
    b->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(0.15)->Repetitions(repetitions);
}

void Common(benchmark::internal::Benchmark *b) { Timed(b, 7); }

// The frames and their anchors, whose ratios are the figures that count, get more
// repetitions, so that their medians move less with the machine's other work.
void Anchored(benchmark::internal::Benchmark *b) { Timed(b, 15); }

void BothSizes(benchmark::internal::Benchmark *b) {
    b->ArgNames({"w", "h"})->Args({549, 202})->Args({1920, 1080});
    Anchored(b);
}

void BM_Frame(benchmark::State &state, Text text) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const bench::FrameScript &script = bench::ScriptFor(w, h, text);
    auto panel = bench::MakeDemoPanel(w, h, text);
    bench::GiveShapesOneOfEachKind(*panel);
    panel->TimerFired(); // bitmap and back buffer made
    for (auto _ : state) {
        for (const auto &step : script.Steps) {
            panel->Shapes = step.Shapes;
            panel->TextTop = step.TextTop;
            panel->TimerFired();
        }
        benchmark::ClobberMemory();
    }
    bench::SetUnits(state, static_cast<double>(script.Steps.size()));
    bench::SetCopyOffset(state, panel->FrameBitmap->Canvas().Image()->constBits(), panel->Canvas().Image()->constBits());
}
BENCHMARK_CAPTURE(BM_Frame, normal, Text::Normal)->Apply(BothSizes)->Args({bench::kTickWidth, bench::kTickHeight});
BENCHMARK_CAPTURE(BM_Frame, shrink, Text::Shrink)->Apply(BothSizes);

// A frame drawn straight with QPainter (the hand-written frame or its competent peer).
template <class Frame> void BM_QtFrame(benchmark::State &state, Text text) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const bench::FrameScript &script = bench::ScriptFor(w, h, text);
    Frame frame(w, h, text);
    for (auto _ : state) {
        for (const auto &step : script.Steps) frame.Draw(step.Shapes, step.TextTop);
        benchmark::DoNotOptimize(frame.Shown().constBits());
        benchmark::ClobberMemory();
    }
    bench::SetUnits(state, static_cast<double>(script.Steps.size()));
    bench::SetCopyOffset(state, frame.Frame().constBits(), frame.Shown().constBits());
}
void BM_HandFrame(benchmark::State &state, Text text) { BM_QtFrame<bench::HandFrame>(state, text); }
void BM_PeerFrame(benchmark::State &state, Text text) { BM_QtFrame<bench::PeerFrame>(state, text); }
BENCHMARK_CAPTURE(BM_HandFrame, normal, Text::Normal)->Apply(BothSizes);
BENCHMARK_CAPTURE(BM_HandFrame, shrink, Text::Shrink)->Apply(BothSizes);
BENCHMARK_CAPTURE(BM_PeerFrame, normal, Text::Normal)->Apply(BothSizes);
BENCHMARK_CAPTURE(BM_PeerFrame, shrink, Text::Shrink)->Apply(BothSizes);

// One fill of the frame and one copy of it into the shown image, every iteration.
void FillAndCopy(benchmark::State &state, QImage &frame, QImage &shown) {
    unsigned colour = 0xFF102030u;
    for (auto _ : state) {
        frame.fill(colour++);
        std::memcpy(shown.bits(), frame.constBits(), static_cast<size_t>(frame.sizeInBytes()));
        benchmark::DoNotOptimize(shown.constBits());
        benchmark::ClobberMemory();
    }
    bench::SetUnits(state, 1);
}

void BM_FillAndCopy(benchmark::State &state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    QImage frame(w, h, QImage::Format_RGB32);
    QImage shown(w, h, QImage::Format_RGB32);
    FillAndCopy(state, frame, shown);
}
BENCHMARK(BM_FillAndCopy)->Apply(BothSizes);

// The same on two images placed as the platform places a large bitmap and back buffer (a
// full-HD frame: on 2 MiB boundaries, with huge pages advised), to show what the placement
// alone is worth beside the plain images above.
void BM_FillAndCopyPlaced(benchmark::State &state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    QImage frame = vcl::sys::PageAlignedImage(w, h, QImage::Format_RGB32);
    QImage shown = vcl::sys::PageAlignedImage(w, h, QImage::Format_RGB32);
    if (frame.isNull() || shown.isNull()) {
        state.SkipWithError("out of memory");
        return;
    }
    FillAndCopy(state, frame, shown);
}
BENCHMARK(BM_FillAndCopyPlaced)->ArgNames({"w", "h"})->Args({1920, 1080})->Apply(Anchored);

// The copy alone, as both frames end (QPainter::drawImage of a same-size image), with the
// destination at a chosen distance past the source modulo a page: 0, or 16 as the
// allocator sometimes places two images.
void BM_DrawImageCopy(benchmark::State &state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const auto offset = static_cast<std::size_t>(state.range(2));
    const std::size_t bytes = static_cast<std::size_t>(w) * 4 * static_cast<std::size_t>(h);
    const std::size_t size = (bytes + 2 * 4096) / 4096 * 4096;
    struct PageDelete {
        void operator()(uchar *p) const { ::operator delete(p, std::align_val_t(4096)); }
    };
    auto page = [size] { return static_cast<uchar *>(::operator new(size, std::align_val_t(4096), std::nothrow)); };
    std::unique_ptr<uchar, PageDelete> from(page()), to(page());
    if (!from || !to) {
        state.SkipWithError("out of memory");
        return;
    }
    QImage frame(from.get(), w, h, w * 4, QImage::Format_RGB32);
    QImage shown(to.get() + offset, w, h, w * 4, QImage::Format_RGB32);
    frame.fill(0xFF204060u);
    shown.fill(0xFF000000u);
    for (auto _ : state) {
        QPainter p(&shown);
        p.drawImage(0, 0, frame);
        p.end();
        benchmark::DoNotOptimize(shown.constBits());
        benchmark::ClobberMemory();
    }
    bench::SetUnits(state, 1);
}
BENCHMARK(BM_DrawImageCopy)
    ->ArgNames({"w", "h", "offset"})
    ->Args({549, 202, 0})
    ->Args({549, 202, 16})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 16})
    ->Apply(Common);

// The text off: gradient, shapes and copy, in the demo's straight style and in a diagonal
// middle one (polygon bands).
void BM_FrameNoText(benchmark::State &state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const bench::FrameScript &script = bench::ScriptFor(w, h, Text::Off);
    auto panel = bench::MakeDemoPanel(w, h, Text::Off);
    panel->SetZelGradStyle(static_cast<zelcredit::TZelGradStyle>(state.range(2)));
    bench::GiveShapesOneOfEachKind(*panel);
    panel->TimerFired();
    for (auto _ : state) {
        for (const auto &step : script.Steps) {
            panel->Shapes = step.Shapes;
            panel->TimerFired();
        }
        benchmark::ClobberMemory();
    }
    bench::SetUnits(state, static_cast<double>(script.Steps.size()));
    bench::SetCopyOffset(state, panel->FrameBitmap->Canvas().Image()->constBits(), panel->Canvas().Image()->constBits());
}

// The gradient alone, as the frame draws it.
void BM_Gradient(benchmark::State &state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    auto panel = bench::MakeDemoPanel(w, h, Text::Off);
    panel->SetZelGradStyle(static_cast<zelcredit::TZelGradStyle>(state.range(2)));
    panel->FrameBitmap->SetWidth(w);
    panel->FrameBitmap->SetHeight(h);
    for (auto _ : state) {
        panel->PaintGradient();
        benchmark::ClobberMemory();
    }
    bench::SetUnits(state, 1);
}

void SizesAndStyles(benchmark::internal::Benchmark *b) {
    b->ArgNames({"w", "h", "style"});
    for (const auto &[w, h] : {std::pair{549, 202}, std::pair{1920, 1080}})
        for (const int style : {zelcredit::gsUpDown, zelcredit::gsDiag1Middle}) b->Args({w, h, style});
    Common(b);
}
BENCHMARK(BM_FrameNoText)->Apply(SizesAndStyles);
BENCHMARK(BM_Gradient)->Apply(SizesAndStyles);

} // namespace
