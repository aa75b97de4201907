#pragma once

#include "base/Win32.h"

#include <optional>
#include <string>
#include <vector>

// A registry key that starts empty and is removed with all it holds at the end of the scope. It keeps no
// handle, so the code under test may delete and create the key freely.
class ScopedKey {
public:
    struct Value {
        DWORD type;
        std::vector<BYTE> bytes;

        bool operator==(const Value&) const = default;
    };

    // A key of a unique name under HKEY_CURRENT_USER.
    ScopedKey();
    ScopedKey(HKEY root, std::wstring path);
    ~ScopedKey() { Remove(); }
    ScopedKey(const ScopedKey&) = delete;
    ScopedKey& operator=(const ScopedKey&) = delete;

    HKEY Root() const { return m_root; }
    const std::wstring& Path() const { return m_path; }
    std::string NarrowPath() const { return {m_path.begin(), m_path.end()}; }

    void Set(const wchar_t* name, const Value& value) const;
    void SetDword(const wchar_t* name, DWORD value) const;
    void SetString(const wchar_t* name, const std::wstring& value) const;

    // Nothing when the value is missing or, for the typed forms, of another type.
    std::optional<Value> Get(const wchar_t* name) const;
    std::optional<DWORD> GetDword(const wchar_t* name) const;
    std::optional<std::wstring> GetString(const wchar_t* name) const;
    bool Has(const wchar_t* name) const { return Get(name).has_value(); }
    void Delete(const wchar_t* name) const;

    // An empty `subkey` is the key itself.
    void CreateKey(const std::wstring& subkey = {}) const;
    bool HasKey(const std::wstring& subkey = {}) const;

    // Removes the key ahead of time. The next Set creates it again.
    void Remove() const;

private:
    std::wstring PathOf(const std::wstring& subkey) const;

    HKEY m_root;
    std::wstring m_path;
};
