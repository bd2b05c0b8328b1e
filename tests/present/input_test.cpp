/*
 * Checks a DirectInput keyboard reader: what it writes into a 256-byte key table, how it recovers
 * when input is lost, and how its set-up can fail. A test creates DirectInput, then the keyboard
 * for a shown window, then sets key states or forces results and reads. Lost input counts as a
 * successful read with no key down, while other read errors give E_FAIL; in both cases the table
 * is cleared, so stale keys cannot show.
 */
#include <algorithm>
#include <array>

#include "present/input.h"
#include "tests/present/present_fixture.h"

namespace present_test {
namespace {

using platform_testing::Call;
using platform_testing::CallCount;
using platform_testing::ForceResult;

using Keys = std::array<BYTE, 256>;

bool AllZero(const Keys& keys)
{
    return std::all_of(keys.begin(), keys.end(), [](BYTE b) { return b == 0; });
}

class InputTest : public PresentTest {
protected:
    void SetUp() override
    {
        PresentTest::SetUp();
        ASSERT_NE(m_window, nullptr);
        // The window has to be shown first, because CreateKeyboard fails for a window without
        // focus.
        ShowWindow(m_window, SW_SHOW);
    }

    // Not part of SetUp, so that the set-up tests can take focus away or force failures before a
    // keyboard exists.
    void CreateReader()
    {
        m_input = std::make_unique<CInput>();
        ASSERT_EQ(m_input->Create(nullptr), S_OK);
        ASSERT_EQ(m_input->CreateKeyboard(m_window), S_OK);
    }

    // A read into a buffer that starts with every byte set, so a skipped write shows.
    HRESULT Read(Keys& keys)
    {
        keys.fill(0xFF);
        return m_input->ReadKeyboard(keys.data());
    }

    // Declared first, so the window outlives the keyboard.
    TestWindow m_windowHolder;
    HWND m_window = m_windowHolder.Handle();
    std::unique_ptr<CInput> m_input;
};

TEST_F(InputTest, HeldKeyReadsDownOnEveryCall)
{
    CreateReader();
    platform_testing::SetKey(DIK_SPACE, true);
    platform_testing::SetKey(DIK_LEFT, true);

    Keys keys;
    for (int read = 0; read < 2; ++read) {
        ASSERT_EQ(Read(keys), S_OK);
        EXPECT_NE(keys[DIK_SPACE] & 0x80, 0);
        EXPECT_NE(keys[DIK_LEFT] & 0x80, 0);
        // The high bit marks a key as down. Exactly two such bytes also prove that the 0xFF
        // filling was overwritten throughout.
        EXPECT_EQ(std::count_if(keys.begin(), keys.end(), [](BYTE b) { return b & 0x80; }), 2);
    }

    platform_testing::SetKey(DIK_SPACE, false);
    ASSERT_EQ(Read(keys), S_OK);
    EXPECT_EQ(keys[DIK_SPACE] & 0x80, 0);
    EXPECT_NE(keys[DIK_LEFT] & 0x80, 0);
}

TEST_F(InputTest, LostInputReadsNoKeyAndAcquiresAgain)
{
    CreateReader();
    platform_testing::SetKey(DIK_RETURN, true);
    platform_testing::TakeFocus();
    platform_testing::GiveFocus();
    const int acquires = CallCount(Call::Acquire);

    Keys keys;
    // The read that discovers the loss gives no keys, even though focus is already back; it
    // acquires once, and the next read sees the keyboard again.
    EXPECT_EQ(Read(keys), S_OK);
    EXPECT_TRUE(AllZero(keys));
    EXPECT_EQ(CallCount(Call::Acquire), acquires + 1);

    // Acquired again: keys read as they are.
    platform_testing::SetKey(DIK_RETURN, true);
    EXPECT_EQ(Read(keys), S_OK);
    EXPECT_NE(keys[DIK_RETURN] & 0x80, 0);
}

TEST_F(InputTest, LostInputWithoutFocusStillReadsNoKey)
{
    CreateReader();
    platform_testing::TakeFocus();

    Keys keys;
    EXPECT_EQ(Read(keys), S_OK);
    EXPECT_TRUE(AllZero(keys));
    // One Acquire comes from creating the keyboard, so at least one more was tried by the read.
    EXPECT_GE(CallCount(Call::Acquire), 2);
}

TEST_F(InputTest, RetryOfAcquireIsBounded)
{
    CreateReader();
    const int acquires = CallCount(Call::Acquire);
    ForceResult(Call::GetDeviceState, DIERR_INPUTLOST, 1);
    // Forced without a limit, so a reader that repeated Acquire until it succeeded would hang
    // here.
    ForceResult(Call::Acquire, DIERR_INPUTLOST);

    Keys keys;
    EXPECT_EQ(Read(keys), S_OK);
    EXPECT_TRUE(AllZero(keys));
    const int retries = CallCount(Call::Acquire) - acquires;
    EXPECT_GE(retries, 2);
    EXPECT_LE(retries, 3);
}

TEST_F(InputTest, OtherReadFailureGivesZeroBytesWithoutAcquire)
{
    CreateReader();
    platform_testing::SetKey(DIK_SPACE, true);
    const int acquires = CallCount(Call::Acquire);
    // Only DIERR_INPUTLOST leads to a new Acquire. These codes do not, not even DIERR_NOTACQUIRED,
    // and the held space bar still reads as 0.
    for (HRESULT code : {DIERR_NOTACQUIRED, E_FAIL, DIERR_INVALIDPARAM}) {
        SCOPED_TRACE(code);
        ForceResult(Call::GetDeviceState, code, 1);
        Keys keys;
        EXPECT_EQ(Read(keys), E_FAIL);
        EXPECT_TRUE(AllZero(keys));
    }
    EXPECT_EQ(CallCount(Call::Acquire), acquires);
}

TEST_F(InputTest, KeyboardNeedsDirectInput)
{
    CInput input;
    EXPECT_EQ(input.CreateKeyboard(m_window), E_FAIL);
    EXPECT_EQ(CallCount(Call::CreateInputDevice), 0);

    ForceResult(Call::DirectInput8Create, DIERR_DEVICENOTREG);
    CInput failed;
    // The specific DirectInput code is not passed on; callers see E_FAIL.
    EXPECT_EQ(failed.Create(nullptr), E_FAIL);
    EXPECT_EQ(failed.CreateKeyboard(m_window), E_FAIL);
    EXPECT_EQ(CallCount(Call::CreateInputDevice), 0);
}

TEST_F(InputTest, EveryKeyboardSetUpStepCanFail)
{
    for (Call step : {Call::CreateInputDevice, Call::SetDataFormat, Call::SetCooperativeLevel, Call::Acquire}) {
        SCOPED_TRACE(int(step));
        // Removes what the previous pass forced, so that only the step under test fails.
        platform_testing::ClearForcedResults();
        CInput input;
        ASSERT_EQ(input.Create(nullptr), S_OK);
        ForceResult(step, DIERR_OTHERAPPHASPRIO, 1);
        EXPECT_EQ(input.CreateKeyboard(m_window), E_FAIL);
    }
}

TEST_F(InputTest, KeyboardIsRefusedWhileAnotherWindowHasFocus)
{
    platform_testing::TakeFocus();
    CInput input;
    ASSERT_EQ(input.Create(nullptr), S_OK);
    EXPECT_EQ(input.CreateKeyboard(m_window), E_FAIL);
}

}  // namespace
}  // namespace present_test
