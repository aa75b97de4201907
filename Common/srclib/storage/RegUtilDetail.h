// What the narrow and wide forms of RegUtil share. For RegUtil's own source files only.
#pragma once

#include "base/Owner.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace RegUtil::Detail {

using ZkCommon::UniqueKey;

constexpr REGSAM kOwnView = 0;

template <typename Char>
struct Api;

template <>
struct Api<char> {
    static LSTATUS Open(auto... arguments) { return RegOpenKeyExA(arguments...); }
    static LSTATUS Create(auto... arguments) { return RegCreateKeyExA(arguments...); }
    static LSTATUS Query(auto... arguments) { return RegQueryValueExA(arguments...); }
    static LSTATUS Set(auto... arguments) { return RegSetValueExA(arguments...); }
    static LSTATUS DeleteValue(auto... arguments) { return RegDeleteValueA(arguments...); }
    static LSTATUS DeleteKey(auto... arguments) { return RegDeleteKeyA(arguments...); }
};

template <>
struct Api<wchar_t> {
    static LSTATUS Open(auto... arguments) { return RegOpenKeyExW(arguments...); }
    static LSTATUS Create(auto... arguments) { return RegCreateKeyExW(arguments...); }
    static LSTATUS Query(auto... arguments) { return RegQueryValueExW(arguments...); }
    static LSTATUS Set(auto... arguments) { return RegSetValueExW(arguments...); }
    static LSTATUS DeleteValue(auto... arguments) { return RegDeleteValueW(arguments...); }
    static LSTATUS DeleteKey(auto... arguments) { return RegDeleteKeyW(arguments...); }
};

template <typename Char>
LSTATUS Open(HKEY root, const Char* subkey, REGSAM access, UniqueKey& key)
{
    return Api<Char>::Open(root, subkey, 0, access, key.Put());
}

template <typename Char>
bool Query(HKEY root, const Char* subkey, const Char* name, REGSAM view, DWORD* type, void* data, DWORD* size)
{
    UniqueKey key;
    return Open(root, subkey, KEY_READ | view, key) == ERROR_SUCCESS &&
           Api<Char>::Query(key.Get(), name, nullptr, type, static_cast<BYTE*>(data), size) == ERROR_SUCCESS;
}

template <typename Number, typename Char>
Number ReadNumber(HKEY root, const Char* subkey, const Char* name, DWORD wantedType, Number defaultValue)
{
    Number value = 0;
    DWORD type = REG_NONE;
    DWORD size = sizeof value;
    const bool read = subkey && name && Query(root, subkey, name, kOwnView, &type, &value, &size);
    return read && type == wantedType && size == sizeof value ? value : defaultValue;
}

inline void CopyDefault(const wchar_t* text, wchar_t* out, std::size_t capacity)
{
    const std::size_t length = wcsnlen(text, capacity - 1);
    std::copy_n(text, length, out);
    out[length] = L'\0';
}

inline void CopyDefault(const char* text, char* out, std::size_t capacity)
{
    std::size_t length = 0;
    while (text[length]) {
        const std::size_t next = length + (IsDBCSLeadByte(text[length]) && text[length + 1] ? 2 : 1);
        if (next >= capacity)
            break;
        length = next;
    }
    std::fill(std::copy_n(text, length, out), out + capacity, '\0');
}

// The registry stores whatever bytes it is given: a text may lack its terminator or end in half a
// character. False when there is no room to mend that.
template <typename Char>
bool Terminate(Char* text, std::size_t storedBytes, std::size_t capacity)
{
    const std::size_t end = std::min((storedBytes + sizeof(Char) - 1) / sizeof(Char) + 1, capacity);
    std::memset(reinterpret_cast<BYTE*>(text) + storedBytes, 0, end * sizeof(Char) - storedBytes);
    return std::find(text, text + end, Char()) != text + end;
}

template <typename Char>
bool ReadText(HKEY root, const Char* subkey, const Char* name, REGSAM view, const Char* defaultText,
              Char* out, DWORD outBytes)
{
    const std::size_t capacity = outBytes / sizeof(Char);
    if (!out || capacity == 0)
        return false;

    DWORD size = capacity * sizeof(Char);
    if (Query(root, subkey, name, view, nullptr, out, &size) && Terminate(out, size, capacity))
        return true;

    constexpr Char kEmpty[1] = {};
    CopyDefault(defaultText ? defaultText : kEmpty, out, capacity);
    return false;
}

template <typename Char>
bool Write(HKEY root, const Char* subkey, const Char* name, REGSAM view, DWORD type, const void* data,
           DWORD size)
{
    UniqueKey key;
    return Api<Char>::Create(root, subkey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE | view,
                             nullptr, key.Put(), nullptr) == ERROR_SUCCESS &&
           Api<Char>::Set(key.Get(), name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

template <typename Char>
bool WriteText(HKEY root, const Char* subkey, const Char* name, REGSAM view, const Char* text)
{
    return text && Write(root, subkey, name, view, REG_SZ, text,
                         (std::char_traits<Char>::length(text) + 1) * sizeof(Char));
}

template <typename Char>
bool DeleteValue(HKEY root, const Char* subkey, const Char* name, REGSAM view)
{
    UniqueKey key;
    return Open(root, subkey, KEY_ALL_ACCESS | view, key) == ERROR_SUCCESS &&
           Api<Char>::DeleteValue(key.Get(), name) == ERROR_SUCCESS;
}

} // namespace RegUtil::Detail
