// Ways to see who may do what to a kernel object.
#pragma once

#include "base/Owner.h"

#include <gtest/gtest.h>
#include <sddl.h>

#include <string>
#include <vector>

// An object name that no test in another process uses.
inline std::string UniqueName(const std::string& stem = "ZkTest")
{
    return stem + std::to_string(GetCurrentProcessId());
}

// The SID and the mask of each entry of an access list.
using Entries = std::vector<std::pair<std::string, DWORD>>;

inline Entries EntriesOf(ACL* list, BYTE expectedType = ACCESS_ALLOWED_ACE_TYPE)
{
    Entries entries;
    void* found = nullptr;
    for (DWORD i = 0; list && GetAce(list, i, &found); ++i) {
        auto* entry = static_cast<ACCESS_ALLOWED_ACE*>(found);
        EXPECT_EQ(entry->Header.AceType, expectedType);
        ZkCommon::UniqueLocal<char*> sid;
        ConvertSidToStringSidA(&entry->SidStart, sid.Put());
        entries.emplace_back(sid.Get(), entry->Mask);
    }
    return entries;
}

inline Entries EntriesOfObject(HANDLE object, SECURITY_INFORMATION what = DACL_SECURITY_INFORMATION)
{
    std::vector<BYTE> descriptor(1024);
    DWORD size = 0;
    EXPECT_TRUE(GetKernelObjectSecurity(object, what, descriptor.data(), descriptor.size(), &size));
    const bool isLabel = what == LABEL_SECURITY_INFORMATION;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    ACL* list = nullptr;
    (isLabel ? GetSecurityDescriptorSacl : GetSecurityDescriptorDacl)(descriptor.data(), &present, &list,
                                                                      &defaulted);
    return EntriesOf(list, isLabel ? SYSTEM_MANDATORY_LABEL_ACE_TYPE : ACCESS_ALLOWED_ACE_TYPE);
}

inline bool IsLabelledLow(HANDLE object)
{
    return EntriesOfObject(object, LABEL_SECURITY_INFORMATION) ==
           Entries{{"S-1-16-4096", SYSTEM_MANDATORY_LABEL_NO_WRITE_UP}};
}

// To the end of the scope the thread is neither an administrator nor the owner of what the process created.
class AsOrdinaryUser {
public:
    AsOrdinaryUser()
    {
        ZkCommon::UniqueHandle own;
        EXPECT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, own.Put()));
        struct : TOKEN_OWNER {
            BYTE sid[SECURITY_MAX_SID_SIZE];
        } owner{};
        DWORD size = 0;
        EXPECT_TRUE(GetTokenInformation(own.Get(), TokenOwner, &owner, sizeof(owner), &size));
        ZkCommon::UniqueLocal<PSID> administrators;
        ConvertStringSidToSidA("S-1-5-32-544", administrators.Put());

        SID_AND_ATTRIBUTES disabled[] = {{administrators.Get(), 0}, {owner.Owner, 0}};
        ZkCommon::UniqueHandle restricted;
        EXPECT_TRUE(
            CreateRestrictedToken(own.Get(), 0, 2, disabled, 0, nullptr, 0, nullptr, restricted.Put()));
        EXPECT_TRUE(ImpersonateLoggedOnUser(restricted.Get()));
    }
    ~AsOrdinaryUser() { RevertToSelf(); }
};
