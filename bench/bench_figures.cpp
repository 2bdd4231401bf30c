// The five figures alone, one kind at a time, as the panel outlines them (the canvas's pen
// and a clear brush) beside the same outlines drawn with QPainter without antialiasing, at
// the demo's size and at full HD: which figure a frame's time goes to. Each iteration
// draws the 160 shapes of the frame script (32 steps of five) as that one kind. The same
// again filled: the pen and a solid brush on both sides.
#include "bench_common.h"
#include "hand_frame.h"

#include "vcl/graphics.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using zelcredit::TZelShapeRec;

std::vector<TZelShapeRec> ScriptShapes(int w, int h, zelcredit::TZelShape kind) {
    std::vector<TZelShapeRec> shapes;
    for (const auto &step : bench::ScriptFor(w, h, bench::Text::Off).Steps)
        for (TZelShapeRec s : step.Shapes) {
            s.Kind = kind;
            shapes.push_back(s);
        }
    return shapes;
}

// A solid brush for the filled rows, the same colour on both sides.
constexpr vcl::TColor kFillColour{0x3366CC};

void Figures(benchmark::State &state, zelcredit::TZelShape kind, bool filled) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const std::vector<TZelShapeRec> shapes = ScriptShapes(w, h, kind);
    vcl::TBitmap bitmap;
    bitmap.SetWidth(w);
    bitmap.SetHeight(h);
    vcl::TCanvas &c = bitmap.Canvas();
    c.Brush().SetColor(kFillColour);
    c.Brush().SetStyle(filled ? vcl::bsSolid : vcl::bsClear);
    for (auto _ : state) {
        for (const TZelShapeRec &s : shapes) {
            c.Pen().SetColor(s.Color);
            zelcredit::TZelCredits::DrawShape(c, s);
        }
        benchmark::ClobberMemory();
    }
    bench::SetUnits(state, static_cast<double>(shapes.size()));
}

void HandFigures(benchmark::State &state, zelcredit::TZelShape kind, bool filled) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const std::vector<TZelShapeRec> shapes = ScriptShapes(w, h, kind);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    if (filled)
        p.setBrush(bench::hand::PanelColour(kFillColour));
    else
        p.setBrush(Qt::NoBrush);
    for (auto _ : state) {
        for (const TZelShapeRec &s : shapes) bench::HandFigure(p, s);
        benchmark::ClobberMemory();
    }
    bench::SetUnits(state, static_cast<double>(shapes.size()));
}

void BM_Figure(benchmark::State &state, zelcredit::TZelShape kind) { Figures(state, kind, false); }
void BM_HandFigure(benchmark::State &state, zelcredit::TZelShape kind) { HandFigures(state, kind, false); }
void BM_FilledFigure(benchmark::State &state, zelcredit::TZelShape kind) { Figures(state, kind, true); }
void BM_HandFilledFigure(benchmark::State &state, zelcredit::TZelShape kind) { HandFigures(state, kind, true); }

void Sizes(benchmark::internal::Benchmark *b) {
    b->ArgNames({"w", "h"})->Args({549, 202})->Args({1920, 1080});
    b->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(0.1)->Repetitions(5);
}

#define ZEL_FIGURE_ROWS(fn)                                                                          \
    BENCHMARK_CAPTURE(fn, shEllipse, zelcredit::shEllipse)->Apply(Sizes);                            \
    BENCHMARK_CAPTURE(fn, shPie, zelcredit::shPie)->Apply(Sizes);                                    \
    BENCHMARK_CAPTURE(fn, shPolygon, zelcredit::shPolygon)->Apply(Sizes);                            \
    BENCHMARK_CAPTURE(fn, shRndRectangle, zelcredit::shRndRectangle)->Apply(Sizes);                  \
    BENCHMARK_CAPTURE(fn, shRectangle, zelcredit::shRectangle)->Apply(Sizes)

ZEL_FIGURE_ROWS(BM_Figure);
ZEL_FIGURE_ROWS(BM_HandFigure);
ZEL_FIGURE_ROWS(BM_FilledFigure);
ZEL_FIGURE_ROWS(BM_HandFilledFigure);

} // namespace
