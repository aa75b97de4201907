#pragma once

#include "base/Win32.h"

#include <cstdint>
#include <utility>

namespace ZkCommon {

// The sole owner of a system resource of type T, which Close releases. InvalidBits is the value that
// stands for "none". Releasing keeps the thread's last error, so that it still tells why a call failed.
template <typename T, auto Close, std::intptr_t InvalidBits = 0>
class Owner {
public:
    Owner() = default;
    explicit Owner(T value) : m_value(value) {}
    Owner(Owner&& other) noexcept : m_value(other.Release()) {}
    ~Owner() { Reset(); }

    Owner& operator=(Owner&& other) noexcept
    {
        Reset(other.Release());
        return *this;
    }

    explicit operator bool() const { return m_value != Invalid(); }
    T Get() const { return m_value; }
    T operator->() const { return m_value; }

    // Releases what is held and gives the address for a call's out-parameter.
    T* Put()
    {
        Reset();
        return &m_value;
    }

    // Gives up ownership without releasing.
    [[nodiscard]] T Release() { return std::exchange(m_value, Invalid()); }

    void Reset(T value = Invalid())
    {
        const T old = std::exchange(m_value, value);
        if (old == Invalid())
            return;
        const DWORD error = GetLastError();
        Close(old);
        SetLastError(error);
    }

private:
    static T Invalid() { return (T)InvalidBits; }

    T m_value = Invalid();
};

using UniqueHandle = Owner<HANDLE, CloseHandle>;
using UniqueFile = Owner<HANDLE, CloseHandle, -1>;
using UniqueKey = Owner<HKEY, RegCloseKey>;
using UniqueModule = Owner<HMODULE, FreeLibrary>;
using UniqueView = Owner<void*, UnmapViewOfFile>;

template <typename Pointer>
using UniqueLocal = Owner<Pointer, LocalFree>;

} // namespace ZkCommon
