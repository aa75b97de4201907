// Owners for what COM hands out.
#pragma once

#include "base/Owner.h"

#include <objbase.h>
#include <oleauto.h>

inline void ReleaseInterface(IUnknown* object)
{
    object->Release();
}

template <typename Interface>
using UniqueCom = ZkCommon::Owner<Interface*, ReleaseInterface>;

using UniqueBstr = ZkCommon::Owner<BSTR, SysFreeString>;

// Balances an initialisation of COM, given its result. One that failed because the host has put the thread
// into the other kind of apartment is not ours to end, and COM works there all the same.
class ComScope {
public:
    explicit ComScope(HRESULT result) : m_result(result) {}
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

    ~ComScope()
    {
        if (SUCCEEDED(m_result))
            CoUninitialize();
    }

private:
    HRESULT m_result;
};
