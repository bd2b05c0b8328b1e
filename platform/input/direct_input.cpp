// The DirectInput object, its identifiers and the data formats of its two devices.
#include "platform/dinput.h"
#include "platform/input/input_device.h"
#include "platform/window/test_controls.h"

using platform_testing::Call;
using platform_testing::detail::ForcedResult;

// Our own values: only their identity matters.
const IID IID_IDirectInput8A = {0x5a7e0001, 0x1f2e, 0x4d3c, {0x9b, 0x01, 0x2a, 0x3b, 0x4c, 0x5d, 0x6e, 0x01}};
const GUID GUID_SysKeyboard = {0x5a7e0002, 0x1f2e, 0x4d3c, {0x9b, 0x01, 0x2a, 0x3b, 0x4c, 0x5d, 0x6e, 0x02}};
const GUID GUID_SysMouse = {0x5a7e0003, 0x1f2e, 0x4d3c, {0x9b, 0x01, 0x2a, 0x3b, 0x4c, 0x5d, 0x6e, 0x03}};

// The object list stays empty because InputDevice::SetDataFormat compares a format's address, not
// its contents, so a copy of this struct is refused. InputDevice reads back dwDataSize alone, here
// 256 for one byte a key, as the exact size GetDeviceState demands.
const DIDATAFORMAT c_dfDIKeyboard = {sizeof(DIDATAFORMAT), 0, 0, 256, 0, nullptr};
const DIDATAFORMAT c_dfDIMouse2 = {sizeof(DIDATAFORMAT), 0, 0, sizeof(DIMOUSESTATE2), 0, nullptr};

namespace {

class DirectInput : public RefCounted<IDirectInput8A> {
public:
    HRESULT CreateDevice(REFGUID guid, IDirectInputDevice8A** device, LPUNKNOWN outer) override
    {
        // Cleared before the first check, so a caller that passed a pointer finds null there after
        // every failure, a forced one included.
        if (device) *device = nullptr;
        if (auto forced = ForcedResult(Call::CreateInputDevice)) return *forced;
        if (!device || outer) return DIERR_INVALIDPARAM;
        if (guid == GUID_SysKeyboard) {
            *device = new InputDevice(InputDevice::Kind::Keyboard);
        } else if (guid == GUID_SysMouse) {
            *device = new InputDevice(InputDevice::Kind::Mouse);
        } else {
            // Only the two system GUIDs name a device; another one, such as a joystick's, ends
            // here with *device still null.
            return DIERR_DEVICENOTREG;
        }
        return S_OK;
    }
};

}  // namespace

HRESULT DirectInput8Create(HINSTANCE, DWORD version, REFIID riid, LPVOID* out, LPUNKNOWN outer)
{
    if (out) *out = nullptr;
    if (auto forced = ForcedResult(Call::DirectInput8Create)) return *forced;
    // A non-null outer asks for COM aggregation, which is refused, as is a caller built for
    // another DirectInput version.
    if (!out || outer || version != DIRECTINPUT_VERSION) return DIERR_INVALIDPARAM;
    if (!(riid == IID_IDirectInput8A)) return E_NOINTERFACE;
    *out = static_cast<IDirectInput8A*>(new DirectInput);
    return S_OK;
}
