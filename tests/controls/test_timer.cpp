// The timer: when it is armed, that unchanged writes leave it alone, and a refused timer.
#include "vcl/extctrls.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

using namespace vcl;

namespace {
// Builds TTimer objects and checks their armed state, their arm count and the ticks that reach a
// handler. The limit on timers and the number of armed ones belong to the whole process, so
// TimerLimit keeps the current limit, sets another for its scope and puts the old one back when
// destroyed, even if a test returns early.
struct TimerLimit {
    explicit TimerLimit(int n) : old(TTimer::SystemTimerLimit()) { TTimer::SetSystemTimerLimit(n); }
    ~TimerLimit() { TTimer::SetSystemTimerLimit(old); }
    int old;
};
} // namespace

TEST(Timer, ArmsOnlyWithEnabledIntervalAndHandler) {
    TTimer t(nullptr);
    EXPECT_TRUE(t.Enabled());
    EXPECT_EQ(t.Interval(), 1000);
    EXPECT_FALSE(t.Armed()) << "no handler bound yet";
    t.SetOnTimer(TNotifyEvent([](TObject *) {}));
    EXPECT_TRUE(t.Armed());
    t.SetInterval(0);
    EXPECT_FALSE(t.Armed());
    EXPECT_TRUE(t.Enabled()) << "interval 0 stops the ticks but leaves the switch on";
    t.SetInterval(20);
    EXPECT_TRUE(t.Armed());
    t.SetEnabled(false);
    EXPECT_FALSE(t.Armed());
}

TEST(Timer, EachChangeRearmsAndUnchangedWritesDoNothing) {
    TTimer t(nullptr);
    // Kept in one object so that the same-handler row writes an equal value; a freshly built
    // handler counts as a change, as a later row shows.
    const TNotifyEvent handler([](TObject *) {});
    t.SetOnTimer(handler);
    const int armed = t.ArmCount();
    struct Step {
        const char *what;
        std::function<void()> write;
        int rearms;
    };
    const Step steps[] = {
        {"same interval", [&] { t.SetInterval(1000); }, 0},
        {"same switch", [&] { t.SetEnabled(true); }, 0},
        {"same handler", [&] { t.SetOnTimer(handler); }, 0},
        {"new interval", [&] { t.SetInterval(500); }, 1},
        {"new handler", [&] { t.SetOnTimer(TNotifyEvent([](TObject *) {})); }, 1},
        {"off and on", [&] { t.SetEnabled(false); t.SetEnabled(true); }, 1},
    };
    // Runs on from row to row, because they all write to the same timer: three rows add 0 and
    // three add 1, so the last check expects armed + 3. Switching off adds nothing, only the
    // arming after it.
    int expected = armed;
    for (const Step &s : steps) {
        s.write();
        expected += s.rearms;
        EXPECT_EQ(t.ArmCount(), expected) << s.what;
    }
}

TEST(Timer, TicksArriveAndIntervalZeroGivesNone) {
    TTimer t(nullptr);
    int ticks = 0;
    TObject *sender = nullptr;
    t.SetInterval(5);
    t.SetOnTimer(TNotifyEvent([&](TObject *s) {
        ++ticks;
        sender = s;
    }));
    (void)QTest::qWaitFor([&] { return ticks >= 3; }, 2000);
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(sender, &t);
    t.SetInterval(0);
    const int stopped = ticks;
    QTest::qWait(50);
    EXPECT_EQ(ticks, stopped);
}

TEST(Timer, RefusedTimerRaisesNamedErrorAndStaysUnarmed) {
    TimerLimit none(0);
    TTimer t(nullptr);
    try {
        t.SetOnTimer(TNotifyEvent([](TObject *) {}));
        FAIL() << "the refused timer must raise";
    } catch (const EOutOfResources &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Not enough timers available"));
    }
    EXPECT_FALSE(t.Armed());
    EXPECT_EQ(TTimer::ArmedTimerCount(), 0);
}

TEST(Timer, LimitCountsArmedTimersAcrossTheProcess) {
    // Counted from the timers already armed, so exactly one more fits: a takes it and b is
    // refused.
    TimerLimit one(TTimer::ArmedTimerCount() + 1);
    TTimer a(nullptr), b(nullptr);
    a.SetOnTimer(TNotifyEvent([](TObject *) {}));
    EXPECT_THROW(b.SetOnTimer(TNotifyEvent([](TObject *) {})), EOutOfResources);
    a.SetEnabled(false); // gives its timer back
    // The refused b still holds its handler. Writing false first makes the next write of true a
    // real change, which arms it.
    EXPECT_NO_THROW(b.SetEnabled(false));
    EXPECT_NO_THROW(b.SetEnabled(true));
    EXPECT_TRUE(b.Armed());
}
