#pragma once

#include "ZkPfwApi.h"
#include "base/Owner.h"

#include <stdexcept>

// One load of the DLL beside the test program, for programs that do not link it.
class LoadedDll {
public:
    LoadedDll() : m_module(LoadLibraryW(kName))
    {
        if (!m_module)
            throw std::runtime_error("cannot load the DLL");
    }

    static bool IsInProcess() { return GetModuleHandleW(kName) != nullptr; }

    void* Find(const char* name) const
    {
        return reinterpret_cast<void*>(GetProcAddress(m_module.Get(), name));
    }

private:
    static constexpr wchar_t kName[] = L"ZkPfwApi.dll";

    ZkCommon::UniqueModule m_module;
};

#define EXPORTED(dll, name) reinterpret_cast<decltype(&name)>((dll).Find(#name))
