/*
 * Keeps an image's dimensions and its storage in step, so that a failed allocation shows up as a 0
 * x 0 buffer. Lock checks a rectangle and lends out a pointer straight into the rows, and one loan
 * at a time is allowed until Unlock. Fill writes to the rows directly and does not look at the
 * lock.
 */
#include "platform/common/pixel_buffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

HeapArray<uint32_t> Black(int width, int height)
{
    HeapArray<uint32_t> pixels;
    if (pixels.Allocate(size_t(width) * size_t(height))) std::fill(pixels.begin(), pixels.end(), 0u);
    return pixels;
}

}  // namespace

PixelBuffer::PixelBuffer(int width, int height) : PixelBuffer(width, height, Black(width, height)) {}

PixelBuffer::PixelBuffer(int width, int height, HeapArray<uint32_t> pixels)
    : m_width(width), m_height(height), m_pixels(std::move(pixels))
{
    // A failed Allocate leaves Size() at 0, so 800 x 600 finds 0 instead of 480000 and falls
    // through to the empty size.
    if (m_pixels.Size() == size_t(width) * size_t(height)) return;
    m_width = 0;
    m_height = 0;
}

HRESULT PixelBuffer::Lock(D3DLOCKED_RECT* locked, const RECT* rect)
{
    if (!locked || m_locked) return D3DERR_INVALIDCALL;
    LONG left = 0, top = 0;
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
            rect->right > m_width || rect->bottom > m_height)
            return D3DERR_INVALIDCALL;
        left = rect->left;
        top = rect->top;
    }
    locked->Pitch = m_width * 4;
    // The offset counts pixels while Pitch counts bytes: 800 pixels wide, left 10 and top 2 give
    // pixel 1610 and a pitch of 3200.
    locked->pBits = m_pixels.Data() + size_t(top) * size_t(m_width) + size_t(left);
    m_locked = true;
    return S_OK;
}

HRESULT PixelBuffer::Unlock()
{
    if (!m_locked) return D3DERR_INVALIDCALL;
    m_locked = false;
    return S_OK;
}

void PixelBuffer::Fill(const RECT& area, uint32_t value)
{
    const LONG left = std::max<LONG>(area.left, 0), right = std::min<LONG>(area.right, m_width);
    const LONG top = std::max<LONG>(area.top, 0), bottom = std::min<LONG>(area.bottom, m_height);
    if (left >= right || top >= bottom) return;
    // The first row filled, the others copied from it, which is as quick whatever the
    // width.
    uint32_t* first = m_pixels.Data() + size_t(top) * size_t(m_width) + left;
    std::fill(first, first + (right - left), value);
    for (LONG y = top + 1; y < bottom; ++y)
        std::memcpy(first + size_t(y - top) * size_t(m_width), first, sizeof(uint32_t) * size_t(right - left));
}
