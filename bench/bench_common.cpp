/*
 * Builds the demo's credits panel and turns it into a cached script of frames, and writes the
 * counters that benchmarks report. ScriptFor is the way in: on a miss it has MakeScript set up two
 * panels, one to record the text block's positions over a cycle and one to supply the shapes.
 * MakeScript writes the global vcl::RandSeed, so a caller that relies on that seed must set it
 * again after ScriptFor.
 */
#include "bench_common.h"

#include "vcl/graphics.h"
#include "vcl/system.h"

#include <map>
#include <tuple>

namespace bench {

using zelcredit::TZelCredits;

void SetUnits(benchmark::State &state, double unitsPerIteration) {
    // The two flags together give time / (units * iterations): 160 units over 1000 iterations in
    // 0.8 s come out as 0.000005 s a unit.
    state.counters[kPerUnit] = benchmark::Counter(
        unitsPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters[kUnits] = benchmark::Counter(unitsPerIteration);
}

int CopyOffset(const void *source, const void *destination) {
    // The subtraction is unsigned, so a destination below the source wraps round and still gives 0
    // to 4095: 16 bytes below reads as 4080.
    const auto d = reinterpret_cast<std::uintptr_t>(destination) - reinterpret_cast<std::uintptr_t>(source);
    return static_cast<int>(d % 4096u);
}

void SetCopyOffset(benchmark::State &state, const void *source, const void *destination) {
    state.counters[kCopyOffset] = CopyOffset(source, destination);
}

const QStringList &DemoLines() {
    static const QStringList lines = {
        QStringLiteral("Zel Credits"),          QString(),
        QStringLiteral("A demonstration of"),   QStringLiteral("animated credits"),
        QString(),                              QStringLiteral("Gradient, shapes and text"),
        QStringLiteral("drawn off screen"),     QStringLiteral("and shown in one copy"),
        QString(),                              QStringLiteral("Written in C++"),
        QStringLiteral("on Qt 6"),              QString(),
        QStringLiteral("Thanks for watching"),  QString(),
        QStringLiteral("Change anything"),      QStringLiteral("with the controls below"),
        QStringLiteral("Enjoy!")};
    return lines;
}

std::unique_ptr<TZelCredits> MakeDemoPanel(int width, int height, Text text) {
    auto panel = std::make_unique<TZelCredits>(nullptr);
    panel->SetZelActive(false);
    panel->SetBounds(0, 0, width, height);
    panel->SetZelNumber(5);
    panel->SetZelFromColor(vcl::clRed);
    panel->SetZelToColor(vcl::clBlack);
    panel->SetZelMaxGradBands(45);
    panel->SetZelToSize(8);
    panel->Font()->SetName(QStringLiteral("Arial"));
    // A negative height measures the characters without the internal leading; 14 points at 96 dots
    // per inch are 18.67 pixels, rounded to 19.
    panel->Font()->SetHeight(-19);
    panel->Font()->SetColor(vcl::clAqua);
    panel->ZelCredits()->SetLines(DemoLines());
    panel->SetZelCreditStyle(text == Text::Shrink ? zelcredit::csShrink : zelcredit::csNormal);
    panel->SetZelCreditsOn(text != Text::Off); // the block starts at the bottom edge
    return panel;
}

void GiveShapesOneOfEachKind(TZelCredits &panel) {
    // Pending shapes are set up first, so the kinds written below are not replaced by that
    // InitShapes call.
    if (panel.ShapesPending) panel.InitShapes();
    for (std::size_t i = 0; i < panel.Shapes.size(); ++i) panel.Shapes[i].Kind = kShapeKinds[i];
}

namespace {

FrameScript MakeScript(int width, int height, Text text) {
    FrameScript script;
    // The block's tops over one cycle, from its start at the bottom edge to its next
    // restart there, found by running the text painter alone. Without text there is no
    // cycle: take the rising block's.
    auto timing = MakeDemoPanel(width, height, text == Text::Off ? Text::Normal : text);
    timing->FrameBitmap->SetWidth(width);
    timing->FrameBitmap->SetHeight(height);
    const std::int32_t start = timing->TextTop;
    std::vector<std::int32_t> tops;
    // The test comes after the first paint because TextTop equals start on entry. The limit ends
    // the search if the block never returns to its start.
    do {
        tops.push_back(timing->TextTop);
        timing->PaintCredits();
    } while (timing->TextTop != start && tops.size() < 100000);
    script.CycleFrames = static_cast<int>(tops.size());

    // The shapes' cost depends much on where they stand, so each step places them afresh
    // (from a fixed seed, the same on every run) rather than following one flight.
    auto panel = MakeDemoPanel(width, height, text);
    for (int i = 0; i < kScriptSteps; ++i) {
        vcl::RandSeed = 20240611u + static_cast<std::uint32_t>(i);
        panel->InitShapes();
        GiveShapesOneOfEachKind(*panel);
        // The index spreads the steps evenly: with 320 tops, step 1 takes top 10 and step 31 takes
        // top 310. A cycle shorter than 32 frames repeats some tops.
        script.Steps.push_back({panel->Shapes, tops[static_cast<std::size_t>(i) * tops.size() / kScriptSteps]});
    }
    return script;
}

} // namespace

const FrameScript &ScriptFor(int width, int height, Text text) {
    static std::map<std::tuple<int, int, int>, FrameScript> scripts;
    const auto key = std::make_tuple(width, height, static_cast<int>(text));
    auto it = scripts.find(key);
    // MakeScript runs only on a miss. A map's entries stay put when others are added, so
    // references returned earlier remain valid.
    if (it == scripts.end()) it = scripts.emplace(key, MakeScript(width, height, text)).first;
    return it->second;
}

} // namespace bench
