// A fixture with the test controls reset and an 800 x 600 device of no window, whose
// frames stay in memory, for the texture loader and the sprite batch.
#pragma once

#include <gtest/gtest.h>

#include "platform/d3d9.h"
#include "platform/testing.h"

namespace platform_test {

class DeviceFixture : public testing::Test {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    void SetUp() override
    {
        platform_testing::ResetAll();
        m_d3d = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(m_d3d, nullptr);
        D3DPRESENT_PARAMETERS p = Parameters();
        ASSERT_EQ(m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                      D3DCREATE_SOFTWARE_VERTEXPROCESSING, &p, &m_device),
                  S_OK);
    }

    void TearDown() override
    {
        if (m_device) m_device->Release();
        if (m_d3d) m_d3d->Release();
    }

    IDirect3DDevice9* Device() const { return m_device; }

    // A windowed 800 x 600 X8R8G8B8 back buffer with no window.
    static D3DPRESENT_PARAMETERS Parameters()
    {
        D3DPRESENT_PARAMETERS p{};
        p.BackBufferWidth = kWidth;
        p.BackBufferHeight = kHeight;
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
        p.BackBufferCount = 1;
        p.SwapEffect = D3DSWAPEFFECT_DISCARD;
        p.Windowed = TRUE;
        p.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        return p;
    }

private:
    IDirect3D9* m_d3d = nullptr;
    IDirect3DDevice9* m_device = nullptr;
};

}  // namespace platform_test
