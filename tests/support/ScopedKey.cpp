#include "support/ScopedKey.h"

#include "base/Owner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <iterator>

namespace {

std::wstring UniquePath()
{
    static std::atomic<int> count;
    return L"Software\\ZkPfwTest-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++count);
}

// Removes a key with all beneath it. A link goes itself, unfollowed: RegDeleteTreeW would delete what the
// link leads to and keep the link, and with it every key above. A key left so would stay in the Wine prefix,
// and meet a later test process that has the same id, and so the same key.
void RemoveTree(HKEY parent, const wchar_t* path)
{
    ZkCommon::UniqueKey key;
    if (RegOpenKeyExW(parent, path, REG_OPTION_OPEN_LINK, KEY_READ | DELETE, key.Put()) != ERROR_SUCCESS)
        return;
    DWORD count = 0;
    RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
    while (count > 0) {
        wchar_t child[MAX_PATH];
        if (RegEnumKeyW(key.Get(), --count, child, std::size(child)) == ERROR_SUCCESS && child[0] != L'\0')
            RemoveTree(key.Get(), child);
    }
    // Only the native call deletes the very key of a handle; RegDeleteKeyW goes by name and follows a link.
    using NativeDelete = LONG(NTAPI*)(HANDLE key);
    static const auto deleteKey = reinterpret_cast<NativeDelete>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtDeleteKey")));
    deleteKey(key.Get());
}

std::vector<BYTE> BytesAt(const void* data, std::size_t size)
{
    const auto* first = static_cast<const BYTE*>(data);
    return {first, first + size};
}

} // namespace

ScopedKey::ScopedKey() : ScopedKey(HKEY_CURRENT_USER, UniquePath()) {}

ScopedKey::ScopedKey(HKEY root, std::wstring path) : m_root(root), m_path(std::move(path))
{
    Remove();
    CreateKey();
}

void ScopedKey::Set(const wchar_t* name, const Value& value) const
{
    // Windows takes a terminator that happens to follow a text into the value.
    std::vector<BYTE> padded = value.bytes;
    padded.insert(padded.end(), sizeof(wchar_t), 0xFF);
    CreateKey();
    EXPECT_EQ(RegSetKeyValueW(m_root, m_path.c_str(), name, value.type, padded.data(), value.bytes.size()),
              ERROR_SUCCESS);
}

void ScopedKey::SetDword(const wchar_t* name, DWORD value) const
{
    Set(name, {REG_DWORD, BytesAt(&value, sizeof value)});
}

void ScopedKey::SetString(const wchar_t* name, const std::wstring& value) const
{
    Set(name, {REG_SZ, BytesAt(value.c_str(), (value.size() + 1) * sizeof(wchar_t))});
}

std::optional<ScopedKey::Value> ScopedKey::Get(const wchar_t* name) const
{
    constexpr DWORD kLargestValue = 0x10000;
    Value value{REG_NONE, std::vector<BYTE>(kLargestValue)};
    DWORD size = kLargestValue;
    ZkCommon::UniqueKey key;
    if (RegOpenKeyExW(m_root, m_path.c_str(), 0, KEY_READ, key.Put()) != ERROR_SUCCESS ||
        RegQueryValueExW(key.Get(), name, nullptr, &value.type, value.bytes.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    value.bytes.resize(size);
    return value;
}

std::optional<DWORD> ScopedKey::GetDword(const wchar_t* name) const
{
    const auto value = Get(name);
    DWORD number = 0;
    if (!value || value->type != REG_DWORD || value->bytes.size() != sizeof number)
        return std::nullopt;
    std::memcpy(&number, value->bytes.data(), sizeof number);
    return number;
}

std::optional<std::wstring> ScopedKey::GetString(const wchar_t* name) const
{
    const auto value = Get(name);
    if (!value || value->type != REG_SZ)
        return std::nullopt;
    std::wstring text(reinterpret_cast<const wchar_t*>(value->bytes.data()),
                      value->bytes.size() / sizeof(wchar_t));
    if (text.ends_with(L'\0'))
        text.pop_back();
    return text;
}

void ScopedKey::Delete(const wchar_t* name) const
{
    RegDeleteKeyValueW(m_root, m_path.c_str(), name);
}

void ScopedKey::CreateKey(const std::wstring& subkey) const
{
    ZkCommon::UniqueKey key;
    EXPECT_EQ(RegCreateKeyW(m_root, PathOf(subkey).c_str(), key.Put()), ERROR_SUCCESS);
}

bool ScopedKey::HasKey(const std::wstring& subkey) const
{
    ZkCommon::UniqueKey key;
    return RegOpenKeyExW(m_root, PathOf(subkey).c_str(), 0, KEY_READ, key.Put()) == ERROR_SUCCESS;
}

void ScopedKey::Remove() const
{
    RemoveTree(m_root, m_path.c_str());
}

std::wstring ScopedKey::PathOf(const std::wstring& subkey) const
{
    return subkey.empty() ? m_path : m_path + L"\\" + subkey;
}
