// The shared tick timer and the ticking panel: the timer's life with its panels, the shared
// switch and interval, the order of a tick, panels destroyed or created inside a tick, errors
// thrown by a panel, and a refused system timer.
#include "zc_support.h"

#include <QTest>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace zelcredit;
using zctest::NoTimerLeft;

namespace {

using Log = std::vector<std::string>;

// A ticking panel that writes its name into a log at each tick and runs an optional action.
class TLoggingPanel : public TZelPolyTimerStatus {
public:
    // The log is held by reference, so it has to outlive the panel; the tests declare it first for
    // that reason. The handler captures this panel's address and is attached through the ordinary
    // event, so the tests go the same way as a host program's handler.
    TLoggingPanel(std::string name, Log &log) : TZelPolyTimerStatus(nullptr), name_(std::move(name)), log_(log) {
        SetOnTimerFired(vcl::TNotifyEvent([this](vcl::TObject *sender) {
            EXPECT_EQ(sender, this);
            // The name is logged before the action runs, so a panel that throws or destroys itself
            // still appears in the log for that tick.
            log_.push_back(name_);
            if (action) {
                // Destroying the panel destroys its action member too, so calling the member
                // directly would pull the function away while it runs. After the copy returns,
                // nothing of the panel may be touched.
                auto a = action; // the action may destroy this panel
                a();
            }
        }));
    }
    // It runs at every tick as long as it is set. A test that wants it once has to clear it or
    // keep a flag outside the panel.
    std::function<void()> action;

private:
    std::string name_;
    Log &log_;
};

// A logging panel that always lives in one and the same block of memory, so a panel freed
// during a tick and a new one made after it share their address.
class TSameAddressPanel : public TLoggingPanel {
public:
    using TLoggingPanel::TLoggingPanel;
    static void *operator new(std::size_t size) {
        // The block holds one object at a time. A second panel made while the first lives gets
        // bad_alloc instead of silently overwriting it, so the old one must be destroyed first.
        if (size > sizeof(storage) || inUse) throw std::bad_alloc();
        inUse = true;
        return storage;
    }
    // The tests delete through a pointer to TLoggingPanel; the virtual destructor makes this
    // operator the one that is called. It only marks the block as free, since the memory is
    // static.
    static void operator delete(void *) noexcept { inUse = false; }

private:
    // The size comes from the base class because this class is still incomplete at this point. It
    // adds no data members of its own, and operator new checks the real size against the block.
    alignas(std::max_align_t) static inline unsigned char storage[sizeof(TLoggingPanel) + 64];
    static inline bool inUse = false;
};

class PolyTimerTest : public NoTimerLeft {};

} // namespace

// Life of the shared timer ---------------------------------------------------------------

TEST_F(PolyTimerTest, FirstPanelMakesTheTimerEnabledAt50AndLastOneFreesIt) {
    {
        Log log;
        auto a = std::make_unique<TLoggingPanel>("A", log);
        ASSERT_NE(PolyTimer, nullptr);
        TZelPolyTimer *shared = PolyTimer;
        EXPECT_TRUE(shared->Timer->Enabled());
        EXPECT_EQ(shared->Timer->Interval(), 50);
        EXPECT_TRUE(shared->Timer->Armed());
        // No panel owns the timer, so it does not go with the panel that happened to create it, as
        // the reset of A below shows.
        EXPECT_EQ(shared->Timer->Owner(), nullptr);
        EXPECT_EQ(shared->Clients->Count(), 1);
        EXPECT_TRUE(a->ZelActive());
        EXPECT_EQ(a->ZelInterval(), 50);

        auto b = std::make_unique<TLoggingPanel>("B", log);
        EXPECT_EQ(PolyTimer, shared) << "a second panel joins the same timer";
        EXPECT_EQ(shared->Clients->Count(), 2);
        // A new panel is put at the end of the list; the order of ticks rests on this.
        EXPECT_EQ(shared->Clients->Items(1), b.get());
        EXPECT_TRUE(b->ZelActive());
        EXPECT_EQ(b->ZelInterval(), 50);

        a.reset();
        EXPECT_EQ(PolyTimer, shared) << "the timer stays while a panel remains";
        EXPECT_EQ(shared->Clients->Count(), 1);
        // Both settings are moved off their defaults just before the last panel goes, so the panel
        // C created later would reveal any value that was carried over.
        b->SetZelInterval(300);
        b->SetZelActive(false);
        b.reset();
        EXPECT_EQ(PolyTimer, nullptr) << "the last panel frees the timer";
    }
    // Settings do not outlive the timer: a new one starts enabled at 50 ms again.
    Log log;
    TLoggingPanel c("C", log);
    ASSERT_NE(PolyTimer, nullptr);
    EXPECT_TRUE(c.ZelActive());
    EXPECT_EQ(c.ZelInterval(), 50);
    EXPECT_TRUE(PolyTimer->Timer->Armed());
}

TEST_F(PolyTimerTest, SwitchAndIntervalAreSharedByEveryPanel) {
    Log log;
    TLoggingPanel a("A", log), b("B", log);
    // The reference stays valid only while a panel is alive, which both are until the test ends.
    vcl::TTimer &timer = *PolyTimer->Timer;

    a.SetZelInterval(100);
    EXPECT_EQ(b.ZelInterval(), 100);
    EXPECT_EQ(timer.Interval(), 100);

    b.SetZelActive(false);
    EXPECT_FALSE(a.ZelActive());
    EXPECT_FALSE(timer.Armed()) << "switching off on one panel stops the ticks of all";
    a.SetZelActive(true);
    EXPECT_TRUE(b.ZelActive());
    EXPECT_TRUE(timer.Armed());

    // The switch and the interval are separate conditions, and the timer is armed only when the
    // switch is on and the interval is not 0. Setting 50 again therefore rearms it without
    // touching the switch.
    b.SetZelInterval(0);
    EXPECT_TRUE(a.ZelActive()) << "interval 0 leaves the switch on";
    EXPECT_FALSE(timer.Armed()) << "but stops the ticks";
    a.SetZelInterval(50);
    EXPECT_TRUE(timer.Armed());

    // The count is compared before and after, because a needless rearm would leave Armed true and
    // go unseen. The two repeated writes must add nothing, and the change to 65535 adds exactly
    // one.
    const int arms = timer.ArmCount();
    a.SetZelInterval(50);
    b.SetZelActive(true);
    EXPECT_EQ(timer.ArmCount(), arms) << "writing the value it holds leaves the timer alone";
    a.SetZelInterval(65535);
    EXPECT_EQ(b.ZelInterval(), 65535) << "every Word is an interval";
    EXPECT_EQ(timer.ArmCount(), arms + 1);
}

TEST_F(PolyTimerTest, PanelWithoutHandlerTicksQuietly) {
    TZelPolyTimerStatus plain(nullptr);
    EXPECT_NO_THROW(PolyTimer->DispatchTick(nullptr));
    EXPECT_FALSE(plain.OnTimerFired());
}

TEST_F(PolyTimerTest, StoredIntervalReachesEveryPanelOfTheProcess) {
    Register();
    Log log;
    // This panel exists before the form is read, so the timer already runs at 50. The loaded panel
    // then writes 20 into that same timer, which is why this one changes as well although it is
    // not on the form.
    TLoggingPanel other("other", log);
    vcl::TForm form(nullptr);
    form.setObjectName(QStringLiteral("Host"));
    vcl::ReadComponent(QStringLiteral("object Host: TForm\n"
                                      "  object Ticker: TZelPolyTimerStatus\n"
                                      "    ZelInterval = 20\n"
                                      "  end\n"
                                      "end\n"),
                       &form);
    auto *ticker = qobject_cast<TZelPolyTimerStatus *>(form.FindComponent(QStringLiteral("Ticker")));
    ASSERT_NE(ticker, nullptr);
    EXPECT_EQ(ticker->ZelInterval(), 20);
    EXPECT_EQ(other.ZelInterval(), 20);
    EXPECT_EQ(PolyTimer->Clients->Count(), 2);
}

// Order of a tick ---------------------------------------------------------------------------

TEST_F(PolyTimerTest, TicksReachPanelsInRegistrationOrder) {
    Log log;
    TLoggingPanel a("A", log);
    auto b = std::make_unique<TLoggingPanel>("B", log);
    TLoggingPanel c("C", log);
    // Calling the dispatch directly delivers one whole tick before it returns, with no event loop
    // and no waiting, so the log can be compared exactly.
    PolyTimer->DispatchTick(nullptr);
    EXPECT_EQ(log, (Log{"A", "B", "C"}));
    // Removing the middle panel must close the gap without disturbing the order of those around
    // it.
    b.reset();
    log.clear();
    PolyTimer->DispatchTick(nullptr);
    EXPECT_EQ(log, (Log{"A", "C"}));
}

TEST_F(PolyTimerTest, RealTimerTicksReachEveryPanelInOrder) {
    Log log;
    TLoggingPanel a("A", log), b("B", log), c("C", log);
    a.SetZelInterval(1);
    // Six entries make two full rounds of three panels; the 5 seconds are only a limit for a slow
    // machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.size() >= 6; }, 5000));
    a.SetZelActive(false);
    ASSERT_GE(log.size(), 6u);
    // The log may have grown past six by now, so the loop checks whatever is there. Entry 4, for
    // example, must be B, since 4 % 3 is 1.
    for (std::size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i], std::string(1, char('A' + i % 3))) << i;
}

// Panels destroyed or created inside a tick ---------------------------------------------------

namespace {

// Four panels P0..P3; during the first tick the panel `actor` runs `action`; the rows say
// which panels the first tick and the next one reach.
struct DispatchRow {
    const char *name;
    // An index from 0 to 3 into the panels, which is also the panel's place in the order of ticks.
    int actor;
    // The action gets the vector so it can destroy or add panels, and the log because a new panel
    // needs one.
    std::function<void(std::vector<std::unique_ptr<TLoggingPanel>> &, Log &)> action;
    Log firstTick;
    Log nextTick;
};

class MendedDispatch : public NoTimerLeft, public ::testing::WithParamInterface<DispatchRow> {};

auto Destroy(int i) {
    // Only the slot is emptied, the vector keeps its length, so the indices of the other panels
    // still hold afterwards.
    return [i](std::vector<std::unique_ptr<TLoggingPanel>> &p, Log &) { p[static_cast<std::size_t>(i)].reset(); };
}

} // namespace

TEST_P(MendedDispatch, EveryLivingPanelGetsTheTickOnceAndNoDeadOneIsCalled) {
    const DispatchRow &row = GetParam();
    Log log;
    std::vector<std::unique_ptr<TLoggingPanel>> panels;
    for (int i = 0; i < 4; ++i) panels.push_back(std::make_unique<TLoggingPanel>("P" + std::to_string(i), log));
    // The flag lives in the test and not in the panel, so it outlasts an actor that destroys
    // itself. It also keeps an actor that survives from acting again in the second tick.
    bool done = false;
    panels[static_cast<std::size_t>(row.actor)]->action = [&] {
        if (done) return;
        done = true;
        row.action(panels, log);
    };
    ASSERT_NO_THROW(PolyTimer->DispatchTick(nullptr));
    EXPECT_EQ(log, row.firstTick);
    log.clear();
    // Every row leaves at least one panel alive, so the timer must still be there for the second
    // tick.
    ASSERT_NE(PolyTimer, nullptr);
    PolyTimer->DispatchTick(nullptr);
    EXPECT_EQ(log, row.nextTick);
    panels.clear();
}

// A panel destroyed before its turn is missing from the first tick: when P0 destroys P2, the log
// is P0, P1, P3. One destroyed after its turn stays in that log and is missing only from the next,
// and its removal must not make a later panel lose its turn, as when P2 destroys P0 and P3 is
// still reached. A panel created during a tick waits for the next one and then comes last.
INSTANTIATE_TEST_SUITE_P(
    Rows, MendedDispatch,
    ::testing::Values(
        DispatchRow{"DestroysLaterPanel", 0, Destroy(2), {"P0", "P1", "P3"}, {"P0", "P1", "P3"}},
        DispatchRow{"DestroysNextPanel", 1, Destroy(2), {"P0", "P1", "P3"}, {"P0", "P1", "P3"}},
        DispatchRow{"DestroysEarlierPanel", 2, Destroy(0), {"P0", "P1", "P2", "P3"}, {"P1", "P2", "P3"}},
        DispatchRow{"DestroysItself", 1, Destroy(1), {"P0", "P1", "P2", "P3"}, {"P0", "P2", "P3"}},
        DispatchRow{"DestroysLastOfList", 1, Destroy(3), {"P0", "P1", "P2"}, {"P0", "P1", "P2"}},
        DispatchRow{"LastOfListDestroysItself", 3, Destroy(3), {"P0", "P1", "P2", "P3"}, {"P0", "P1", "P2"}},
        DispatchRow{"DestroysSeveral", 1,
                    [](auto &p, Log &) {
                        p[0].reset();
                        // Here the acting panel destroys itself halfway. The next line still works
                        // because the vector belongs to the test and the running function is a
                        // copy.
                        p[1].reset();
                        p[3].reset();
                    },
                    {"P0", "P1", "P2"}, {"P2"}},
        DispatchRow{"CreatesPanel", 1,
                    [](auto &p, Log &log) { p.push_back(std::make_unique<TLoggingPanel>("Q", log)); },
                    {"P0", "P1", "P2", "P3"}, {"P0", "P1", "P2", "P3", "Q"}},
        DispatchRow{"DestroysAndCreates", 2,
                    [](auto &p, Log &log) {
                        p[0].reset();
                        p[3].reset();
                        p.push_back(std::make_unique<TLoggingPanel>("Q", log));
                    },
                    {"P0", "P1", "P2"}, {"P1", "P2", "Q"}}),
    [](const ::testing::TestParamInfo<DispatchRow> &info) { return std::string(info.param.name); });

TEST_F(PolyTimerTest, PanelMadeAtFreedPanelsAddressWaitsForTheNextTick) {
    Log log;
    TLoggingPanel a("A", log);
    std::unique_ptr<TLoggingPanel> b(new TSameAddressPanel("B", log));
    TLoggingPanel c("C", log);
    // The address is kept for comparison only and never followed, since its panel is about to be
    // freed.
    void *const address = b.get();
    a.action = [&] {
        a.action = nullptr;
        // The old panel must be freed in a step of its own. In a single reset with a new object,
        // the new one would be allocated first, while the block is still in use, and that throws.
        b.reset();
        b.reset(new TSameAddressPanel("B2", log));
        ASSERT_EQ(static_cast<void *>(b.get()), address);
    };
    PolyTimer->DispatchTick(nullptr);
    EXPECT_EQ(log, (Log{"A", "C"})) << "the new panel at the old address is not the old one";
    log.clear();
    // The replacement registered after C, so it now comes last and does not take over B's former
    // place.
    PolyTimer->DispatchTick(nullptr);
    EXPECT_EQ(log, (Log{"A", "C", "B2"}));
}

TEST_F(PolyTimerTest, PanelDestroyedInANestedTickIsSkippedByBothTicks) {
    // A handler that runs the event loop can let another tick in; a panel destroyed in the
    // inner tick must be left out by the outer one too.
    Log log;
    std::vector<std::unique_ptr<TLoggingPanel>> p;
    for (int i = 0; i < 4; ++i) p.push_back(std::make_unique<TLoggingPanel>("P" + std::to_string(i), log));
    p[1]->action = [&] {
        // Clearing the action first keeps the inner tick from starting another one, which would go
        // on without end.
        p[1]->action = nullptr;
        PolyTimer->DispatchTick(nullptr);
    };
    p[2]->action = [&] {
        p[2]->action = nullptr;
        p[3].reset();
    };
    PolyTimer->DispatchTick(nullptr);
    // The outer tick logs P0 and P1, then P1 starts the inner one, which logs P0, P1 and P2. There
    // P2 destroys P3, so the inner tick ends, and the outer one goes on with P2 and skips P3 too.
    EXPECT_EQ(log, (Log{"P0", "P1", "P0", "P1", "P2", "P2"}));
    log.clear();
    PolyTimer->DispatchTick(nullptr);
    EXPECT_EQ(log, (Log{"P0", "P1", "P2"}));
}

TEST_F(PolyTimerTest, LastPanelDestroyedInsideATick) {
    Log log;
    auto only = std::make_unique<TLoggingPanel>("only", log);
    // The pointer is copied because the global becomes null during the tick. It may not be used
    // after the dispatch returns.
    TZelPolyTimer *shared = PolyTimer;
    bool sawNoTimer = false;
    only->action = [&] {
        only.reset();
        sawNoTimer = PolyTimer == nullptr;
    };
    shared->DispatchTick(nullptr); // the timer object is freed as this call returns
    EXPECT_TRUE(sawNoTimer) << "the timer is gone for everyone once its last panel goes";
    EXPECT_EQ(PolyTimer, nullptr);
    EXPECT_EQ(log, (Log{"only"}));
}

TEST_F(PolyTimerTest, LastPanelReplacedInsideATickStartsAFreshTimer) {
    Log log;
    auto first = std::make_unique<TLoggingPanel>("first", log);
    std::unique_ptr<TLoggingPanel> second;
    // An interval other than 50 is set so that the check inside the action can tell a fresh timer
    // from the old one being used again.
    first->SetZelInterval(200);
    TZelPolyTimer *old = PolyTimer;
    first->action = [&] {
        first.reset();
        // The new panel is made while the old timer's dispatch is still running, so for a moment
        // two timer objects exist and the global already names the new one.
        second = std::make_unique<TLoggingPanel>("second", log);
        EXPECT_NE(PolyTimer, nullptr);
        EXPECT_EQ(second->ZelInterval(), 50);
        EXPECT_EQ(PolyTimer->Clients->Count(), 1);
    };
    old->DispatchTick(nullptr);
    EXPECT_EQ(log, (Log{"first"})) << "the new panel is not called in the old timer's tick";
    log.clear();
    PolyTimer->DispatchTick(nullptr);
    EXPECT_EQ(log, (Log{"second"}));
}

TEST_F(PolyTimerTest, LastPanelDestroyedByARealTick) {
    Log log;
    auto only = std::make_unique<TLoggingPanel>("only", log);
    only->SetZelInterval(1);
    only->action = [&] { only.reset(); };
    // The action empties this pointer, so waiting for it to be null means waiting for the first
    // real tick to have run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !only; }, 5000));
    EXPECT_EQ(PolyTimer, nullptr);
    QTest::qWait(5); // whatever the freed timer had pending must not reach anything
    EXPECT_EQ(log, (Log{"only"}));
}

// Errors of a panel ------------------------------------------------------------------------

TEST_F(PolyTimerTest, ErrorOfAPanelLeavesTheDispatchConsistent) {
    Log log;
    TLoggingPanel a("A", log);
    auto b = std::make_unique<TLoggingPanel>("B", log);
    TLoggingPanel c("C", log);
    b->action = [] { throw vcl::ERangeError(); };
    // The error passes out of the dispatch to its caller and C does not get this tick. What
    // matters is that the next ticks work as if nothing had happened.
    EXPECT_THROW(PolyTimer->DispatchTick(nullptr), vcl::ERangeError);
    EXPECT_EQ(log, (Log{"A", "B"}));
    b->action = nullptr;
    log.clear();
    // Outside any tick now: a destroyed panel leaves at once and the next tick is whole.
    b.reset();
    PolyTimer->DispatchTick(nullptr);
    EXPECT_EQ(log, (Log{"A", "C"}));
}

TEST_F(PolyTimerTest, ErrorOfTheOnlyPanelStillFreesTheTimerWithIt) {
    Log log;
    auto only = std::make_unique<TLoggingPanel>("only", log);
    only->action = [] { throw vcl::ERangeError(); };
    EXPECT_THROW(PolyTimer->DispatchTick(nullptr), vcl::ERangeError);
    // If the failed dispatch still counted as running, the timer's release would be put off until
    // a return that never comes. The null pointer below shows that it is freed at once.
    only.reset();
    EXPECT_EQ(PolyTimer, nullptr) << "no dispatch is left marked as running";
}

TEST_F(PolyTimerTest, ErrorInARealTickReachesTheErrorReportAndTicksGoOn) {
    zctest::CaptureErrors errors;
    Log log;
    TLoggingPanel a("A", log), b("B", log);
    a.action = [] { throw vcl::ERangeError(); };
    a.SetZelInterval(1);
    // Two reports mean two separate ticks, so the first error did not stop the timer. In each of
    // them B is not reached, which is why the log starts with A twice.
    EXPECT_TRUE(QTest::qWaitFor([&] { return errors.messages.size() >= 2; }, 5000));
    a.SetZelActive(false);
    ASSERT_GE(errors.messages.size(), 2);
    EXPECT_EQ(errors.messages[0], QStringLiteral("Range check error"));
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "A") << "the error cut that tick short after A";
    EXPECT_EQ(log[1], "A");
}

// Refused timer and panels that never joined ----------------------------------------------------

TEST_F(PolyTimerTest, RefusedTimerLeavesNothingBehind) {
    // The owner is declared before the panel made at the end, so that panel is destroyed first and
    // takes itself off the owner's list; it is not deleted a second time.
    vcl::TComponent owner(nullptr);
    const int armedBefore = vcl::TTimer::ArmedTimerCount();
    {
        // The limit holds until the end of this block, so every panel that would need a new system
        // timer in here is refused.
        zctest::TimerLimit none(0);
        try {
            // When the constructor throws, the language frees the memory and runs the destructors
            // of the finished base parts. That has to undo the entry in the owner's list, as the
            // count below checks.
            new TZelCredits(&owner);
            ADD_FAILURE() << "the panel was made without a timer";
        } catch (const vcl::EOutOfResources &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Not enough timers available"));
        }
        EXPECT_EQ(PolyTimer, nullptr);
        EXPECT_EQ(owner.ComponentCount(), 0) << "the half-made panel is gone";
        EXPECT_EQ(vcl::TTimer::ArmedTimerCount(), armedBefore);
        EXPECT_THROW(TZelPolyTimerStatus plain(nullptr), vcl::EOutOfResources);
        EXPECT_EQ(PolyTimer, nullptr);
    }
    // Once timers are given again the next panel starts normally.
    TZelCredits panel(&owner);
    ASSERT_NE(PolyTimer, nullptr);
    EXPECT_TRUE(PolyTimer->Timer->Armed());
}

TEST_F(PolyTimerTest, LaterPanelsNeedNoTimerOfTheirOwn) {
    Log log;
    TLoggingPanel first("first", log);
    // The limit starts after the first panel has its timer. The second only joins the list, so it
    // must be accepted although no system timer is to be had.
    zctest::TimerLimit none(0);
    TLoggingPanel second("second", log);
    EXPECT_EQ(PolyTimer->Clients->Count(), 2);
}

TEST_F(PolyTimerTest, PanelMissingFromTheListLeavesTheTimerAsItWas) {
    Log log;
    TLoggingPanel stays("stays", log);
    auto stray = std::make_unique<TLoggingPanel>("stray", log);
    TZelPolyTimer *shared = PolyTimer;
    // The panel is taken off the list without its knowledge. Remove returns the place it had, 1,
    // being the second to register.
    ASSERT_EQ(shared->Clients->Remove(stray.get()), 1);
    stray.reset();
    EXPECT_EQ(PolyTimer, shared);
    EXPECT_EQ(shared->Clients->Count(), 1);
    EXPECT_EQ(shared->Clients->Items(0), &stays);
}

TEST_F(PolyTimerTest, LonePanelMissingFromTheListDoesNotFreeTheTimer) {
    Log log;
    auto stray = std::make_unique<TLoggingPanel>("stray", log);
    TZelPolyTimer *shared = PolyTimer;
    shared->Clients->Remove(stray.get());
    stray.reset();
    // An empty list alone does not free the timer; that takes a panel that finds itself in the
    // list and was the last one there.
    EXPECT_EQ(PolyTimer, shared);
    EXPECT_EQ(shared->Clients->Count(), 0);
    delete PolyTimer; // it was the test's doing; clean up by hand
    // The global must be null again, because a later panel makes a timer only when there is none
    // and would otherwise join the deleted one.
    PolyTimer = nullptr;
}
