#pragma once

#include "base/Owner.h"

#include <gtest/gtest.h>

#include <string>

// To the end of the scope, a root of the registry is an empty key that only this process sees there.
class PrivateRoot {
public:
    explicit PrivateRoot(HKEY root) : m_root(root)
    {
        EXPECT_EQ(RegCreateKeyExA(HKEY_USERS, m_path.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                                  nullptr, m_key.Put(), nullptr),
                  0);
        EXPECT_EQ(RegOverridePredefKey(root, m_key.Get()), 0);
    }

    ~PrivateRoot()
    {
        RegOverridePredefKey(m_root, nullptr);
        RegDeleteTreeA(HKEY_USERS, m_path.c_str());
    }

    void Set(const char* subkey, const char* name, const std::string& text)
    {
        ZkCommon::UniqueKey key;
        RegCreateKeyExA(m_key.Get(), subkey, 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE, nullptr, key.Put(),
                        nullptr);
        EXPECT_EQ(RegSetKeyValueA(key.Get(), nullptr, name, REG_SZ, text.c_str(), text.size() + 1), 0);
    }

private:
    HKEY m_root;
    std::string m_path = ".Default\\ZkRoot" + std::to_string(GetCurrentProcessId()) + "-" +
                         std::to_string(reinterpret_cast<std::uintptr_t>(m_root));
    ZkCommon::UniqueKey m_key;
};
