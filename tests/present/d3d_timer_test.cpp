/*
 * Checks a timer's ticks, elapsed milliseconds and frame counts against a counter that moves only
 * when a test moves it, so each expected value can be worked out exactly. The fixture sets that
 * counter up at a rate of one million counts per second; a test then calls Init, shifts the
 * counter and asks again. Captured debug text is compared too, since it shows which check turned a
 * call away. That text piles up until ClearDebugOutput, so clears and calls have to stay in order.
 */
#include "present/d3d_timer.h"
#include "tests/present/present_fixture.h"

namespace present_test {
namespace {

using platform_testing::AdvanceCounter;
using platform_testing::CapturedDebugOutput;
using platform_testing::ClearDebugOutput;
using platform_testing::SetCounter;

constexpr LONGLONG kMicroseconds = 1000000;  // counts per second of the fake counter
// Must not be 0: a counter that reads 0 is treated by the timer as a failed read.
constexpr LONGLONG kStart = 5 * kMicroseconds;
constexpr const char* kNoTimer = "System does not support high resolution Timers\n";
constexpr const char* kNotInitialised = "CD3DTimer class not initialised.\n";

class TimerTest : public PresentTest {
protected:
    void SetUp() override
    {
        PresentTest::SetUp();
        platform_testing::UseFakeCounter(kMicroseconds, kStart);
    }

    CD3DTimer m_timer;
};

TEST_F(TimerTest, TickIsDueOnceAnIntervalHasPassed)
{
    ASSERT_EQ(m_timer.Init(40), S_OK);
    EXPECT_TRUE(m_timer.IsTickDue());  // the first test after construction
    EXPECT_FALSE(m_timer.IsTickDue());

    // At 40 ticks per second an interval is 1,000,000 / 40 = 25,000 counts, so 24,999 is one
    // short.
    AdvanceCounter(24999);
    EXPECT_FALSE(m_timer.IsTickDue());
    AdvanceCounter(1);
    EXPECT_TRUE(m_timer.IsTickDue());
    EXPECT_EQ(CapturedDebugOutput(), "");
}

TEST_F(TimerTest, StallGivesOneTickAndIsNotMadeUp)
{
    ASSERT_EQ(m_timer.Init(40), S_OK);
    ASSERT_TRUE(m_timer.IsTickDue());

    // Ten intervals and 7 counts late. On a fixed grid the following tick would come after 24,993
    // counts, and the check at 24,999 would fail.
    AdvanceCounter(10 * 25000 + 7);
    EXPECT_TRUE(m_timer.IsTickDue());
    EXPECT_FALSE(m_timer.IsTickDue());
    // The next tick is measured from the moment the late one was seen.
    AdvanceCounter(24999);
    EXPECT_FALSE(m_timer.IsTickDue());
    AdvanceCounter(1);
    EXPECT_TRUE(m_timer.IsTickDue());
}

TEST_F(TimerTest, ElapsedMillisecondsAreTruncated)
{
    ASSERT_EQ(m_timer.Init(40), S_OK);
    EXPECT_EQ(m_timer.GetElapsedMs(), 0);
    SetCounter(kStart + 1500000);
    EXPECT_EQ(m_timer.GetElapsedMs(), 1500);
    // 1,999,999 counts are 1999.999 ms, which rounding would turn into 2000.
    SetCounter(kStart + 1999999);
    EXPECT_EQ(m_timer.GetElapsedMs(), 1999);
    SetCounter(kStart + 2000000);
    EXPECT_EQ(m_timer.GetElapsedMs(), 2000);

    // A new start counts from 0 again.
    ASSERT_EQ(m_timer.Init(40), S_OK);
    EXPECT_EQ(m_timer.GetElapsedMs(), 0);
    AdvanceCounter(1000);
    EXPECT_EQ(m_timer.GetElapsedMs(), 1);
}

TEST_F(TimerTest, UninitialisedTimerAnswersNoOnEveryCall)
{
    for (int call = 0; call < 2; ++call) {
        EXPECT_FALSE(m_timer.IsTickDue());
        EXPECT_EQ(m_timer.CountFrame(), 0);
    }
    // Two calls in each of two passes: the message comes with each refused call, not just the
    // first.
    EXPECT_EQ(CapturedDebugOutput(), std::string(kNotInitialised) + kNotInitialised + kNotInitialised +
                                         kNotInitialised);
}

TEST_F(TimerTest, MissingFrequencyFailsStartAndGivesNoTime)
{
    platform_testing::UseFakeCounter(0, kStart);
    EXPECT_EQ(m_timer.Init(40), E_FAIL);
    EXPECT_EQ(CapturedDebugOutput(), kNoTimer);
    EXPECT_EQ(m_timer.GetRate(), 0);

    // The game goes on after a failed start and still asks for the time.
    ClearDebugOutput();
    EXPECT_EQ(m_timer.GetElapsedMs(), 0);
    EXPECT_EQ(CapturedDebugOutput(), kNoTimer);
    ClearDebugOutput();
    EXPECT_FALSE(m_timer.IsTickDue());
    EXPECT_EQ(CapturedDebugOutput(), kNotInitialised);
}

TEST_F(TimerTest, ZeroCounterAtStartLeavesTimerUninitialised)
{
    SetCounter(0);
    EXPECT_EQ(m_timer.Init(40), S_OK);
    EXPECT_EQ(CapturedDebugOutput(), kNoTimer);
    EXPECT_EQ(m_timer.GetRate(), 40);

    // A counter that works again does not repair a start that read 0.
    SetCounter(kStart);
    ClearDebugOutput();
    EXPECT_FALSE(m_timer.IsTickDue());
    EXPECT_EQ(CapturedDebugOutput(), kNotInitialised);
}

TEST_F(TimerTest, ZeroCounterLaterGivesNoTickNoTimeNoFrames)
{
    ASSERT_EQ(m_timer.Init(40), S_OK);
    SetCounter(0);

    EXPECT_FALSE(m_timer.IsTickDue());
    EXPECT_EQ(m_timer.GetElapsedMs(), 0);
    EXPECT_EQ(m_timer.CountFrame(), 0);
    EXPECT_EQ(CapturedDebugOutput(),
              std::string(kNoTimer) + kNoTimer + "System does not support high resolution Frames\n");
}

TEST_F(TimerTest, FramesPerSecondIsPublishedOncePerSecond)
{
    ASSERT_EQ(m_timer.Init(40), S_OK);
    // The first count publishes at once.
    EXPECT_EQ(m_timer.CountFrame(), 1);

    // Sixty steps of 16,000 reach 960,000 counts, inside the second, so the first published value
    // stays.
    for (int frame = 0; frame < 60; ++frame) {
        AdvanceCounter(16000);
        EXPECT_EQ(m_timer.CountFrame(), 1);
    }
    SetCounter(kStart + kMicroseconds);  // the 61st frame of the window closes it
    EXPECT_EQ(m_timer.CountFrame(), 61);
    EXPECT_EQ(m_timer.GetFps(), 61);

    // Ten steps of 99,999 reach 999,990 counts, ten short of the second; the call at the exact
    // boundary publishes 11.
    for (int frame = 0; frame < 10; ++frame) {
        AdvanceCounter(99999);
        EXPECT_EQ(m_timer.CountFrame(), 61);
    }
    SetCounter(kStart + 2 * kMicroseconds);
    EXPECT_EQ(m_timer.CountFrame(), 11);
    EXPECT_EQ(m_timer.GetTotalFrames(), 1 + 61 + 11);
}

}  // namespace
}  // namespace present_test
