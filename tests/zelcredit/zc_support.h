#pragma once
// Helpers shared by the credits panel's tests.

#include "support/settle.h"
#include "zelcredit/zelcredit.h"

#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/system.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdint>

namespace zctest {

// Every test starts and ends without a shared timer, so no test sees another's panels.
class NoTimerLeft : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(zelcredit::PolyTimer, nullptr) << "a panel of an earlier test is still alive"; }
    void TearDown() override { EXPECT_EQ(zelcredit::PolyTimer, nullptr) << "a panel of this test is still alive"; }
};

// The generator's own rule, written out again so the tests don't lean on vcl::Random.
struct Lcg {
    std::uint32_t Seed;
    std::uint16_t Next(std::uint16_t n) {
        Seed = Seed * 134775813u + 1u;
        return static_cast<std::uint16_t>((std::uint64_t{Seed} * n) >> 32);
    }
};

// How many draws lead from `from` to the generator's current seed (-1 beyond `limit`).
inline int DrawsSince(std::uint32_t from, int limit = 10000) {
    std::uint32_t s = from;
    for (int n = 0; n <= limit; ++n) {
        if (s == vcl::RandSeed) return n;
        s = s * 134775813u + 1u;
    }
    return -1;
}

using zeltest::Settle;

// Turns the system's timer supply down for one scope.
struct TimerLimit {
    explicit TimerLimit(int limit) : old(vcl::TTimer::SystemTimerLimit()) { vcl::TTimer::SetSystemTimerLimit(limit); }
    ~TimerLimit() { vcl::TTimer::SetSystemTimerLimit(old); }
    int old;
};

// Collects the error reports of the application for one scope.
struct CaptureErrors {
    CaptureErrors() {
        vcl::Application->OnException = [this](vcl::TObject *, const vcl::Exception &e) { messages << e.Message(); };
    }
    ~CaptureErrors() { vcl::Application->OnException = nullptr; }
    QStringList messages;
};

} // namespace zctest
