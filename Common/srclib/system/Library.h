#pragma once

#include "base/Owner.h"
#include "base/Win32.h"

namespace ZkCommon::Library {

// A library loaded by name and freed with the object. Failures are Win32 codes in the optional `error`.
// One thread at a time.
class Base {
public:
    virtual ~Base() = default;

    // With `retry`, a library whose initialisation fails is tried again for about a tenth of a second.
    bool Load(const char* fileName, bool retry = false, DWORD* error = nullptr);
    bool Unload(DWORD* error = nullptr);
    bool IsLoaded() const { return static_cast<bool>(m_module); }

    bool GetProcAddress(FARPROC* entry, const char* name, DWORD* error = nullptr) const;
    bool GetProcAddressW(FARPROC* entry, const wchar_t* name, DWORD* error = nullptr) const;

    // GetProcAddress for a typed pointer, which is null after any failure.
    template <typename Function>
    bool Bind(Function*& entry, const char* name, DWORD* error = nullptr) const
    {
        FARPROC address = nullptr;
        const bool found = GetProcAddress(&address, name, error);
        entry = reinterpret_cast<Function*>(reinterpret_cast<void*>(address));
        return found;
    }

private:
    UniqueModule m_module;
};

// A library whose subclass binds its entry points. One that cannot be bound stays loaded, and not ready,
// until the object is destroyed.
class Wrapper : public Base {
public:
    bool Load(const char* fileName, bool retry = false, DWORD* error = nullptr);
    bool Unload(DWORD* error = nullptr);
    bool IsReady() const { return m_ready; }

protected:
    // After a load: binds the entry points and sets the ready flag if all were found. After an unload:
    // forgets them and clears it.
    virtual bool OnLoad(bool /*loaded*/, DWORD* /*error*/) { return true; }

    void SetReady(bool ready) { m_ready = ready; }

private:
    bool m_ready = false;
};

} // namespace ZkCommon::Library
