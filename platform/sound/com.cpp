// COM's initialisation count per thread and the creation of our classes.
#include "platform/com.h"

#include "platform/sound/com_classes.h"
#include "platform/dmusic.h"
#include "platform/dshow.h"

namespace {

// CoCreateInstance refuses to work on a thread whose count is zero, whatever other threads have
// done.
thread_local int t_initialisations = 0;

struct ClassEntry {
    const CLSID* classId;
    HRESULT (*create)(IUnknown** object);
};

const ClassEntry kClasses[] = {
    {&CLSID_DirectMusicPerformance, CreateDirectMusicPerformance},
    {&CLSID_DirectMusicLoader, CreateDirectMusicLoader},
    {&CLSID_FilterGraph, CreateFilterGraph},
};

}  // namespace

HRESULT CoInitialize(LPVOID reserved)
{
    if (reserved) return E_INVALIDARG;
    // The first call on a thread gives S_OK, later ones S_FALSE; both add one, so each needs its
    // own CoUninitialize.
    return t_initialisations++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    // A surplus call leaves the count at zero; below it, the test for zero in CoCreateInstance
    // would let the thread through.
    if (t_initialisations > 0) --t_initialisations;
}

HRESULT CoCreateInstance(REFCLSID classId, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    if (t_initialisations == 0) return CO_E_NOTINITIALIZED;
    if (outer) return CLASS_E_NOAGGREGATION;
    if (!(context & CLSCTX_INPROC)) return REGDB_E_CLASSNOTREG;

    for (const ClassEntry& entry : kClasses) {
        if (!(*entry.classId == classId)) continue;
        IUnknown* created = nullptr;
        HRESULT hr = entry.create(&created);
        if (FAILED(hr)) return hr;
        // The caller's reference comes from QueryInterface; the creation's one goes.
        hr = created->QueryInterface(iid, object);
        // When the interface was refused, this drops the only reference and the new object goes
        // with it.
        created->Release();
        return hr;
    }
    return REGDB_E_CLASSNOTREG;
}
