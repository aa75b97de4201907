// Short forms for the values under the firewall key. A read gives the fallback when the value is absent,
// unreadable or too long for the buffer.
#pragma once

#include "FirewallKey.h"
#include "storage/RegUtil.h"

#include <cstddef>

inline DWORD ReadSetting(const wchar_t* name, DWORD fallback)
{
    return RegUtil::ReadDwordW(HKEY_LOCAL_MACHINE, kFirewallKeyW, name, fallback);
}

template <std::size_t Size>
void ReadSetting(const wchar_t* name, const wchar_t* fallback, wchar_t (&text)[Size])
{
    RegUtil::ReadStringW(HKEY_LOCAL_MACHINE, kFirewallKeyW, name, fallback, text, sizeof text);
}

inline bool WriteSetting(const wchar_t* name, DWORD value)
{
    return RegUtil::WriteDwordW(HKEY_LOCAL_MACHINE, kFirewallKeyW, name, value) != 0;
}

inline bool WriteSetting(const wchar_t* name, const wchar_t* text)
{
    return RegUtil::WriteStringW(HKEY_LOCAL_MACHINE, kFirewallKeyW, name, text) != 0;
}

// A null or empty text leaves the value as it is, and is no failure.
inline bool WriteSettingIfGiven(const wchar_t* name, const wchar_t* text)
{
    return !text || !*text || WriteSetting(name, text);
}

inline bool DeleteSetting(const wchar_t* name)
{
    return RegUtil::DeleteValueW(HKEY_LOCAL_MACHINE, kFirewallKeyW, name) != 0;
}
