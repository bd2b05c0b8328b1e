// Our stand-in for the COM calls the music player uses: per-thread initialisation and the
// creation of the DirectMusic and DirectShow objects by class identifier.
#pragma once

#include "platform/win32.h"

// In-process server or handler: the only kind of server we have.
#define CLSCTX_INPROC 3

#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110)
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154)
#define CO_E_NOTINITIALIZED ((HRESULT)0x800401F0)

// S_OK the first time on a thread, S_FALSE when the thread had already initialised COM.
HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();
// Needs COM initialised on the calling thread. The object is null on every failure.
HRESULT CoCreateInstance(REFCLSID classId, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object);
