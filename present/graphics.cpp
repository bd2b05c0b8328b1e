/*
 * Owns the Direct3D object, the device and a reference to the back buffer. Init creates the first
 * two from the settings its owner filled in. Each frame then runs from BeginFrame, which checks
 * the device and fetches the back buffer, to EndFrame, which lets the buffer go and presents. The
 * present parameters kept by Init are what CheckDevice resets a lost device with.
 */
#include "present/graphics.h"

// The settings start cleared; the owner fills them in before Init.
CGraphics::CGraphics()
    : m_height(0),
      m_width(0),
      m_windowed(FALSE),
      m_multisample(FALSE),
      m_fullScreenFormat(D3DFMT_UNKNOWN),
      m_presentParams{},
      m_d3d(nullptr),
      m_device(nullptr),
      m_backBuffer(nullptr)
{
}

// Released in the reverse order of creation: surface, device, then the Direct3D object.
CGraphics::~CGraphics()
{
    ReleaseBackBuffer();
    if (m_device) m_device->Release();
    m_device = nullptr;
    if (m_d3d) m_d3d->Release();
    m_d3d = nullptr;
}

void CGraphics::ReleaseBackBuffer()
{
    if (m_backBuffer) m_backBuffer->Release();
    m_backBuffer = nullptr;
}

HRESULT CGraphics::FetchBackBuffer()
{
    // GetBackBuffer adds a reference, so the one already held must go first or it would leak.
    ReleaseBackBuffer();
    HRESULT hr = m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &m_backBuffer);
    if (FAILED(hr)) m_backBuffer = nullptr;
    return hr;
}

HRESULT CGraphics::Init(HWND hWnd)
{
    m_d3d = Direct3DCreate9(D3D_SDK_VERSION);
    if (!m_d3d) return E_FAIL;

    D3DDISPLAYMODE mode{};
    HRESULT hr = m_d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
    if (FAILED(hr)) return hr;

    D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = UINT(m_width);
    params.BackBufferHeight = UINT(m_height);
    // A window takes the format of the desktop; full screen uses the format the owner chose.
    params.BackBufferFormat = m_windowed ? mode.Format : m_fullScreenFormat;
    params.BackBufferCount = 1;
    params.MultiSampleType = D3DMULTISAMPLE_NONE;
    params.MultiSampleQuality = 0;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.hDeviceWindow = hWnd;
    params.Windowed = m_windowed;
    params.EnableAutoDepthStencil = TRUE;
    params.AutoDepthStencilFormat = D3DFMT_D16;
    params.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    params.FullScreen_RefreshRateInHz = 0;
    params.PresentationInterval = m_windowed ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;

    if (m_multisample &&
        SUCCEEDED(m_d3d->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, params.BackBufferFormat,
                                                    m_windowed, D3DMULTISAMPLE_2_SAMPLES, nullptr)))
        params.MultiSampleType = D3DMULTISAMPLE_2_SAMPLES;

    // Hardware vertex processing is tried first, and software processing is the fallback for
    // adapters without it.
    hr = m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWnd, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                             &params, &m_device);
    if (FAILED(hr)) {
        m_device = nullptr;
        hr = m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWnd, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                 &params, &m_device);
        if (FAILED(hr)) {
            m_device = nullptr;
            return hr;
        }
    }

    m_presentParams = params;
    if (m_windowed) m_fullScreenFormat = params.BackBufferFormat;
    return S_OK;
}

// Fails while the device is lost and cannot be reset yet, so the caller skips the frame and tries
// again later. Once a reset is possible it is done here, and a failure then ends the game through
// the quit message.
HRESULT CGraphics::CheckDevice()
{
    HRESULT hr = m_device->TestCooperativeLevel();
    if (hr == D3DERR_DEVICELOST) return E_FAIL;
    if (hr != D3DERR_DEVICENOTRESET) return S_OK;

    // Reset fails while a reference to the back buffer is still held.
    ReleaseBackBuffer();
    hr = m_device->Reset(&m_presentParams);
    if (FAILED(hr)) {
        PostQuitMessage(0);
        return hr;
    }
    hr = FetchBackBuffer();
    if (FAILED(hr)) {
        PostQuitMessage(0);
        return hr;
    }
    return S_OK;
}

// EndFrame may follow only if this succeeds.
HRESULT CGraphics::BeginFrame()
{
    if (!m_device) return E_FAIL;
    HRESULT hr = CheckDevice();
    if (FAILED(hr)) return hr;

    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 0.0f, 0);
    hr = FetchBackBuffer();
    if (FAILED(hr)) return hr;
    hr = m_device->BeginScene();
    if (FAILED(hr)) return hr;
    return S_OK;
}

HRESULT CGraphics::EndFrame()
{
    HRESULT hr = m_device->EndScene();
    if (FAILED(hr)) return hr;
    ReleaseBackBuffer();
    hr = m_device->Present(nullptr, nullptr, nullptr, nullptr);
    if (FAILED(hr)) return hr;
    return S_OK;
}
