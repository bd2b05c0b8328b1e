/*
 * Checks the platform layer's versions of some small Win32 calls: text formatting and copying,
 * rectangles, debugger output, the performance counter, the current directory and text widening.
 * Each test calls the function directly and compares both its return value and what it left in the
 * caller's buffer, with failing calls tried beside working ones. Captured output and the fake
 * counter are switched through platform_testing and outlive a single call, so the fixture resets
 * them before each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/testing.h"
#include "platform/win32.h"

namespace platform_test {
namespace {

class BaseCallsTest : public testing::Test {
protected:
    void SetUp() override { platform_testing::ResetAll(); }
};

TEST_F(BaseCallsTest, WsprintfFormatsAndStopsAt1024CharactersWithTheZero)
{
    // Larger than the 1024 character limit, so that a write past the limit would still land inside
    // the array and could be seen.
    char buffer[1100];
    EXPECT_EQ(wsprintfA(buffer, "FPS: %i", 61), 7);
    EXPECT_STREQ(buffer, "FPS: 61");

    const std::string exact(1023, 'x');
    EXPECT_EQ(wsprintfA(buffer, "%s", exact.c_str()), 1023);
    EXPECT_EQ(std::string(buffer), exact);

    // Longer texts are cut to 1023 characters and the zero; nothing after it is touched.
    const std::string longer(1050, 'y');
    // The cut text fills 0 to 1022 and its zero is at 1023, so 1024 is the first character that
    // must stay as it was.
    buffer[1024] = '#';
    EXPECT_EQ(wsprintfA(buffer, "%s", longer.c_str()), 1023);
    EXPECT_EQ(std::string(buffer), longer.substr(0, 1023));
    EXPECT_EQ(buffer[1024], '#');
}

TEST_F(BaseCallsTest, SetRectStoresTheFourSides)
{
    RECT rect{};
    EXPECT_TRUE(SetRect(&rect, 1, -2, 300, 4000));
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.top, -2);
    EXPECT_EQ(rect.right, 300);
    EXPECT_EQ(rect.bottom, 4000);
    EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
}

TEST_F(BaseCallsTest, StringLengthAndCopy)
{
    EXPECT_EQ(lstrlenA("lich.bmp"), 8);
    EXPECT_EQ(lstrlenA(""), 0);
    EXPECT_EQ(lstrlenA(nullptr), 0);
    char copy[16];
    EXPECT_EQ(lstrcpyA(copy, "tinker.bmp"), copy);
    EXPECT_STREQ(copy, "tinker.bmp");
    EXPECT_EQ(lstrcpyA(copy, nullptr), nullptr);
}

TEST_F(BaseCallsTest, DebugOutputGoesToStandardErrorOrIsCaptured)
{
    testing::internal::CaptureStderr();
    OutputDebugStringA("Could not create the sprite\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not create the sprite\n");

    // From here on the text goes to the capture instead of standard error. Standard error is
    // watched again to show that nothing reaches both.
    platform_testing::CaptureDebugOutput();
    testing::internal::CaptureStderr();
    OutputDebugStringA("one\n");
    OutputDebugStringA("two\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(platform_testing::CapturedDebugOutput(), "one\ntwo\n");
    platform_testing::ClearDebugOutput();
    EXPECT_EQ(platform_testing::CapturedDebugOutput(), "");
}

TEST_F(BaseCallsTest, RealCounterCountsNanoseconds)
{
    LARGE_INTEGER frequency{}, first{}, second{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(frequency.QuadPart, 1000000000);
    ASSERT_TRUE(QueryPerformanceCounter(&first));
    ASSERT_TRUE(QueryPerformanceCounter(&second));
    EXPECT_GT(first.QuadPart, 0);
    // Not strictly greater: two readings may fall within the same tick.
    EXPECT_GE(second.QuadPart, first.QuadPart);
}

TEST_F(BaseCallsTest, FakeCounterAnswersItsValuesAndZeroAsAFailure)
{
    LARGE_INTEGER value{};
    platform_testing::UseFakeCounter(1000000, 25000);
    ASSERT_TRUE(QueryPerformanceFrequency(&value));
    EXPECT_EQ(value.QuadPart, 1000000);
    ASSERT_TRUE(QueryPerformanceCounter(&value));
    EXPECT_EQ(value.QuadPart, 25000);
    // The fake time moves only when told to: 25000 + 24999 = 49999.
    platform_testing::AdvanceCounter(24999);
    ASSERT_TRUE(QueryPerformanceCounter(&value));
    EXPECT_EQ(value.QuadPart, 49999);

    // The value still holds 49999 here, so reading 0 afterwards shows that the failing call stores
    // its answer too.
    platform_testing::SetCounter(0);
    EXPECT_FALSE(QueryPerformanceCounter(&value));
    EXPECT_EQ(value.QuadPart, 0);
    platform_testing::UseFakeCounter(0, 5);
    EXPECT_FALSE(QueryPerformanceFrequency(&value));
    EXPECT_EQ(value.QuadPart, 0);

    platform_testing::UseRealCounter();
    ASSERT_TRUE(QueryPerformanceFrequency(&value));
    EXPECT_EQ(value.QuadPart, 1000000000);
}

TEST_F(BaseCallsTest, CurrentDirectoryTellsTheSizeItNeedsWhenTheBufferIsTooSmall)
{
    char expected[4096];
    ASSERT_NE(getcwd(expected, sizeof expected), nullptr);
    const DWORD length = DWORD(std::string(expected).size());

    char buffer[4096];
    EXPECT_EQ(GetCurrentDirectoryA(DWORD(sizeof buffer), buffer), length);
    EXPECT_STREQ(buffer, expected);

    // One short of the zero: nothing written, the size with the zero answered.
    buffer[0] = '#';
    // The length leaves out the zero, so a buffer of exactly that many characters is one too
    // small.
    EXPECT_EQ(GetCurrentDirectoryA(length, buffer), length + 1);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), length + 1);
}

TEST_F(BaseCallsTest, MultiByteToWideCharWidensEachByte)
{
    WCHAR wide[16];
    // -1: the text and its zero.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab", -1, wide, 16), 3);
    EXPECT_EQ(wide[0], L'a');
    EXPECT_EQ(wide[1], L'b');
    EXPECT_EQ(wide[2], L'\0');
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 2, wide, 16), 2);
    // A byte above 0x7F must widen as unsigned; sign extension would turn 0xE9 into another
    // character.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xE9", 1, wide, 16), 1);
    EXPECT_EQ(wide[0], WCHAR(0xE9));

    // Size 0 asks for the size needed; too small a buffer fails.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "music.mid", -1, nullptr, 0), 10);
    // The text has 9 characters and its zero makes 10, so a buffer of 9 is one short.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "music.mid", -1, wide, 9), 0);
}

}  // namespace
}  // namespace platform_test
