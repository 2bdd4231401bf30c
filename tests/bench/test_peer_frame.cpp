// The competent hand-written frame (the benchmark's anchor) draws the very pixels of the
// plain hand-written frame: whole frames of the benchmark's script and of the text block's
// cycle, and figures of every kind placed at random, flat and one-pixel boxes among them.
#include "bench_common.h"
#include "hand_frame.h"
#include "peer_frame.h"

#include "vcl/system.h"

#include "support/image_diff.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <tuple>

namespace {

using bench::Text;

class PeerFrames : public ::testing::TestWithParam<std::tuple<int, int, Text>> {};

TEST_P(PeerFrames, DrawTheHandFramesPixels) {
    const auto [w, h, text] = GetParam();
    const bench::FrameScript &script = bench::ScriptFor(w, h, text);
    bench::HandFrame hand(w, h, text);
    bench::PeerFrame peer(w, h, text);
    // The script's steps, then the text block's whole cycle (every third top) with the
    // first step's shapes.
    std::vector<bench::FrameScript::Step> steps = script.Steps;
    const std::int32_t first = script.Steps.front().TextTop;
    for (int i = 0; i < script.CycleFrames; i += 3) steps.push_back({script.Steps.front().Shapes, first - i});
    for (std::size_t i = 0; i < steps.size(); ++i) {
        hand.Draw(steps[i].Shapes, steps[i].TextTop);
        peer.Draw(steps[i].Shapes, steps[i].TextTop);
        const std::string d = FirstDifference(hand.Shown(), peer.Shown());
        ASSERT_TRUE(d.empty()) << "frame " << i << ", text top " << steps[i].TextTop << ": " << d;
    }
}

INSTANTIATE_TEST_SUITE_P(SizesAndStyles, PeerFrames,
                         ::testing::Values(std::make_tuple(549, 202, Text::Normal),
                                           std::make_tuple(549, 202, Text::Shrink),
                                           std::make_tuple(200, 100, Text::Normal),
                                           std::make_tuple(200, 100, Text::Shrink),
                                           std::make_tuple(1920, 1080, Text::Normal),
                                           std::make_tuple(1920, 1080, Text::Shrink)));

// Shapes of one kind with corners anywhere on a small frame, so that flat, one-pixel and
// crossed boxes come up often; both frames draw them over the same gradient.
TEST(PeerFigures, DrawTheHandFiguresPixels) {
    constexpr int w = 40, h = 30;
    bench::HandFrame hand(w, h, Text::Off);
    bench::PeerFrame peer(w, h, Text::Off);
    for (const zelcredit::TZelShape kind : bench::kShapeKinds) {
        vcl::RandSeed = 7u + static_cast<std::uint32_t>(kind);
        for (int frame = 0; frame < 400; ++frame) {
            std::array<zelcredit::TZelShapeRec, 5> shapes{};
            for (zelcredit::TZelShapeRec &s : shapes) {
                s.Kind = kind;
                s.Color = vcl::clYellow;
                for (std::size_t k = 0; k < 4; ++k) {
                    s.X[k] = static_cast<std::int16_t>(vcl::Random(w + 1));
                    s.Y[k] = static_cast<std::int16_t>(vcl::Random(h + 1));
                    s.XIncreasing[k] = vcl::Random(2) == 0;
                    s.YIncreasing[k] = vcl::Random(2) == 0;
                }
                // One box in three at most two pixels wide or high.
                if (vcl::Random(3) == 0) s.X[1] = static_cast<std::int16_t>(s.X[0] + vcl::Random(3));
                if (vcl::Random(3) == 0) s.Y[1] = static_cast<std::int16_t>(s.Y[0] + vcl::Random(3));
            }
            hand.Draw(shapes, 0);
            peer.Draw(shapes, 0);
            const std::string d = FirstDifference(hand.Shown(), peer.Shown());
            ASSERT_TRUE(d.empty()) << "kind " << int(kind) << ", frame " << frame << ": " << d;
        }
    }
}

} // namespace
