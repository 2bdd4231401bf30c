// zelrender's progress line and its estimate of the time left.
#include "progress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the texts for progress and remaining time against fixed strings, with the elapsed time
// passed in as a number so that no clock is involved.
struct LeftCase {
    int done, total;
    qint64 elapsedMs;
    const char *left;
};

class TimeLeft : public ::testing::TestWithParam<LeftCase> {};

TEST_P(TimeLeft, IsTheRestAtTheMeanRateSoFar) {
    const LeftCase c = GetParam();
    EXPECT_EQ(zelrender::TimeLeft(c.done, c.total, c.elapsedMs).toStdString(), std::string(c.left));
}

// The rest is elapsed time times frames left over frames done: 1 of 100 in 1 s leaves 99 s, or
// 1:39. In the last case 40000000 ms times 99000 frames is about 4e12, far past 32 bits.
INSTANTIATE_TEST_SUITE_P(Cases, TimeLeft,
                         ::testing::Values(LeftCase{0, 100, 0, ""},                       // nothing to go by yet
                                           LeftCase{100, 100, 9000, ""},                  // done
                                           LeftCase{50, 100, 10000, "about 10 s left"},
                                           LeftCase{3, 4, 1000, "about 0 s left"},        // a third of a second
                                           LeftCase{1, 100, 1000, "about 1:39 left"},
                                           LeftCase{10, 70, 100000, "about 10:00 left"},
                                           LeftCase{1, 100000, 5000, "about 138:53:15 left"},
                                           // a frame of 16384 x 16384 every 40 s, for 100000 frames
                                           LeftCase{1000, 100000, 40000000, "about 1100:00:00 left"}));

// Forty percent of the 30 places is 12 marks, and 60 frames at 500 ms each leave 30 s. At either
// end the estimate is empty and its separating spaces go with it.
TEST(ProgressLine, BarCountAndEstimate) {
    EXPECT_EQ(zelrender::ProgressLine(40, 100, 20000).toStdString(),
              "[############                  ] 40/100  about 30 s left");
    EXPECT_EQ(zelrender::ProgressLine(0, 100, 0).toStdString(), "[                              ] 0/100");
    EXPECT_EQ(zelrender::ProgressLine(100, 100, 5000).toStdString(), "[##############################] 100/100");
}

} // namespace
