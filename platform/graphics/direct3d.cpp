// The Direct3D object: the desktop's display mode and the making of devices.
#include <SDL.h>

#include "platform/graphics/device.h"
#include "platform/window/test_controls.h"
#include "platform/window/window.h"

using platform_testing::Call;
using platform_testing::detail::ForcedResult;

namespace {

// Holds nothing beyond its reference count. A device gets no pointer back to this object, so it
// may be released while its devices live on.
class Direct3D : public RefCounted<IDirect3D9> {
public:
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override;
    HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT surfaceFormat, BOOL windowed,
                                       D3DMULTISAMPLE_TYPE multiSampleType, DWORD* qualityLevels) override;
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE deviceType, HWND focusWindow, DWORD behaviorFlags,
                         D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) override;
};

HRESULT Direct3D::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode)
{
    if (auto forced = ForcedResult(Call::GetAdapterDisplayMode)) return *forced;
    if (adapter != D3DADAPTER_DEFAULT || !mode) return D3DERR_INVALIDCALL;
    SDL_DisplayMode desktop;
    // SDL can describe displays only once its video part runs, hence StartVideo first. The default
    // adapter is answered with SDL's display 0.
    if (!platform::StartVideo() || SDL_GetDesktopDisplayMode(0, &desktop) != 0) return D3DERR_NOTAVAILABLE;
    mode->Width = UINT(desktop.w);
    mode->Height = UINT(desktop.h);
    mode->RefreshRate = UINT(desktop.refresh_rate);
    mode->Format = D3DFMT_X8R8G8B8;  // what our back buffers are, whatever the desktop's depth
    return S_OK;
}

// The frames are drawn without multisampling.
HRESULT Direct3D::CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT surfaceFormat, BOOL,
                                             D3DMULTISAMPLE_TYPE multiSampleType, DWORD* qualityLevels)
{
    if (auto forced = ForcedResult(Call::CheckDeviceMultiSampleType)) return *forced;
    if (adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
    // A query for two samples is refused here although device creation accepts that type, so a
    // caller who asks first learns that no multisampling is done.
    if (deviceType != D3DDEVTYPE_HAL || surfaceFormat != D3DFMT_X8R8G8B8 || multiSampleType != D3DMULTISAMPLE_NONE)
        return D3DERR_NOTAVAILABLE;
    if (qualityLevels) *qualityLevels = 1;
    return S_OK;
}

HRESULT Direct3D::CreateDevice(UINT adapter, D3DDEVTYPE deviceType, HWND focusWindow, DWORD behaviorFlags,
                               D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device)
{
    // Noted before any check, so refused and forced calls are recorded too; null parameters are
    // noted as a zeroed structure.
    platform_testing::detail::NoteCreateDevice(behaviorFlags, parameters ? *parameters : D3DPRESENT_PARAMETERS{});
    if (device) *device = nullptr;
    if (auto forced = ForcedResult(Call::CreateDevice)) return *forced;
    if (adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
    if (deviceType != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
    // Exactly one way of vertex processing; both work the same here.
    const DWORD vertexProcessing =
        behaviorFlags & (D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_SOFTWARE_VERTEXPROCESSING);
    // With both flags set the masked value equals neither one, and with none set it is 0, so both
    // cases are refused.
    if (vertexProcessing != D3DCREATE_HARDWARE_VERTEXPROCESSING &&
        vertexProcessing != D3DCREATE_SOFTWARE_VERTEXPROCESSING)
        return D3DERR_INVALIDCALL;
    // A null `device` or null `parameters` gets this far and is turned down inside Create.
    return Device::Create(focusWindow, parameters, device);
}

}  // namespace

IDirect3D9* Direct3DCreate9(UINT sdkVersion)
{
    // There is no HRESULT to return, so a forced result of whatever value shows up as a null
    // object.
    if (ForcedResult(Call::Direct3DCreate9)) return nullptr;
    if (sdkVersion != D3D_SDK_VERSION) return nullptr;
    // The object starts with one reference, which belongs to the caller.
    return new Direct3D;
}
