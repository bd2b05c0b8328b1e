// The reference counting shared by our COM-style objects: created with one reference,
// deleted when the last one is released. An object may implement several interfaces; they
// share the one count, and QueryInterface (answering nothing here) hands out the others.
#pragma once

#include "platform/win32.h"

template <class... Interfaces>
class RefCounted : public Interfaces... {
public:
    HRESULT QueryInterface(REFIID, void** object) override
    {
        if (object) *object = nullptr;
        return E_NOINTERFACE;
    }

    ULONG AddRef() override { return ++m_references; }

    ULONG Release() override
    {
        ULONG left = --m_references;
        if (left == 0) delete this;
        return left;
    }

protected:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

private:
    ULONG m_references = 1;
};
