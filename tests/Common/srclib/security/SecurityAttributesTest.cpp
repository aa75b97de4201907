#include "security/DefSecAttr.h"
#include "security/ZkComn_SecurityAttributes.h"

#include "AccessProbe.h"
#include "support/ImportPatch.h"

#include <array>
#include <memory>

using namespace ZkCommon;
using namespace ZkCommon::AccessControl;

namespace {

Entries DaclOf(const SECURITY_ATTRIBUTES& attributes)
{
    BOOL present = FALSE;
    BOOL defaulted = TRUE;
    ACL* dacl = nullptr;
    EXPECT_TRUE(GetSecurityDescriptorDacl(attributes.lpSecurityDescriptor, &present, &dacl, &defaulted));
    EXPECT_FALSE(defaulted);
    return EntriesOf(dacl);
}

template <typename Action>
std::pair<DWORD, DWORD> CodesThrownBy(Action action)
{
    try {
        action();
    } catch (AccessControl::Exception* thrown) {
        const std::unique_ptr<AccessControl::Exception> exception(thrown);
        EXPECT_EQ(exception->GetSourceFile(), "ZkComn_SecurityAttributes");
        return {exception->GetErrorCode(), exception->GetSecondCode()};
    }
    return {};
}

TEST(DefSecAttr, UsersMayUseAnEventButOnlyAdministratorsControlIt)
{
    for (const auto users : {DefSecAttr::Users::MayChange, DefSecAttr::Users::MayOnlyWait}) {
        const std::string name = UniqueName();
        const auto mayOpen = [&](DWORD access) {
            return !!UniqueHandle(OpenEventA(access, FALSE, name.c_str()));
        };
        const UniqueHandle event(CreateEventExA(DefSecAttr(users).Get(), name.c_str(), 0, SYNCHRONIZE));
        DWORD flags = 0;
        ASSERT_TRUE(GetHandleInformation(event.Get(), &flags));
        EXPECT_EQ(flags, DWORD{HANDLE_FLAG_INHERIT});
        EXPECT_TRUE(mayOpen(EVENT_ALL_ACCESS));

        const AsOrdinaryUser user;
        EXPECT_TRUE(mayOpen(SYNCHRONIZE));
        EXPECT_EQ(mayOpen(EVENT_MODIFY_STATE), users == DefSecAttr::Users::MayChange);
        EXPECT_FALSE(mayOpen(WRITE_DAC));
        EXPECT_FALSE(mayOpen(WRITE_OWNER));
    }
}

TEST(DefSecAttr, TheServiceKeepsFullAccessInTheNarrowedForm)
{
    EXPECT_EQ(DaclOf(DefSecAttr(DefSecAttr::Users::MayOnlyWait)),
              (Entries{{"S-1-5-18", GENERIC_ALL}, {"S-1-5-32-544", GENERIC_ALL}, {"S-1-1-0", SYNCHRONIZE}}));
}

TEST(SecurityAttributes, EachKindGivesTheSevenGroupsTheirRights)
{
    const char* groups[] = {"S-1-5-32-544", "S-1-5-32-547", "S-1-5-18", "S-1-5-11",
                            "S-1-5-32-545", "S-1-5-4",      "S-1-3-0"};
    using Masks = std::array<DWORD, 7>;
    const auto all = [](DWORD mask) { return Masks{mask, mask, mask, mask, mask, mask, mask}; };
    const std::pair<int, Masks> cases[] = {
        {0, {0x11013F, 0x10002F, 0x11013F, 0x100029, 0x100029, 0x100029, 0x1F01FF}},
        {1, {0x1100C7, 0x100087, 0x1100C7, 0x100081, 0x100081, 0x100081, 0x1F01FF}},
        {2, {0x101F7, 0x18D, 0x1F5, 0x185, 0x185, 0x185, 0xF01FF}},
        {4, {0x10037, 0x37, 0x10037, 0x9, 0x9, 0x9, 0xF003F}},
        {5, {0x100FFB, 0x100E92, 0x100FFB, 0x100410, 0x100410, 0x100410, 0x1F0FFF}},
        {6, {0x1000FB, 0x10006A, 0x1000FB, 0x100048, 0x100048, 0x100048, 0x1F03FB}},
        {9, all(0x100002)},
        {10, all(0x1F0003)},
        {11, all(0x100001)},
        {12, all(0x1F0001)},
    };
    for (const auto& [number, masks] : cases) {
        SCOPED_TRACE(number);
        const auto kind = static_cast<ObjectKind>(number);
        Entries expected;
        for (std::size_t i = 0; i < masks.size(); ++i)
            expected.emplace_back(groups[i], masks[i]);
        const SecurityAttributes attributes(kind, false);
        EXPECT_EQ(DaclOf(*attributes.Get()), expected);

        Masks m{};
        EXPECT_TRUE(SecurityAttributes::GetAccessMasks(kind, m[0], m[1], m[2], m[3], m[4], m[6], m[5]));
        EXPECT_EQ(m, masks);
    }
}

TEST(SecurityAttributes, AnUnsupportedKindLeavesTheRecordEmptyAndFailsToBuild)
{
    for (const int number : {3, 7, 8, 13, 18, 19}) {
        const auto kind = static_cast<ObjectKind>(number);
        SecurityAttributes attributes(kind, true);
        EXPECT_EQ(CodesThrownBy([&] { attributes.Build(); }), std::pair(50ul, 0ul));
        EXPECT_EQ(attributes.nLength, 0u);
        EXPECT_EQ(attributes.lpSecurityDescriptor, nullptr);
        EXPECT_EQ(attributes.Get() == nullptr, number == 18);

        std::array<DWORD, 7> m{1, 1, 1, 1, 1, 1, 1};
        EXPECT_EQ(CodesThrownBy([&] {
                      attributes.GetAccessMasks(kind, m[0], m[1], m[2], m[3], m[4], m[5], m[6]);
                  }).first,
                  50u);
        EXPECT_EQ(m, decltype(m){});
    }
}

TEST(SecurityAttributes, BuildAppliesTheKindAndFlagSetLater)
{
    SecurityAttributes attributes;
    EXPECT_EQ(attributes.Get(), nullptr);
    attributes.SetObjectKind(ObjectKind::MutexFull);
    attributes.SetInheritHandle(true);
    EXPECT_TRUE(attributes.Build());
    EXPECT_EQ(attributes.nLength, 24u);
    EXPECT_TRUE(attributes.bInheritHandle);
    EXPECT_EQ(DaclOf(attributes).at(0).second, 0x1F0001u);
}

BOOL WINAPI RefuseEntry(ACL*, DWORD, DWORD, PSID)
{
    SetLastError(ERROR_INVALID_ACL);
    return FALSE;
}

TEST(SecurityAttributes, AHalfBuiltDescriptorIsNeverHandedOut)
{
    SecurityAttributes built(ObjectKind::File, false);
    const ImportPatch patch("AddAccessAllowedAce", RefuseEntry);

    EXPECT_EQ(DefSecAttr().Get(), nullptr);
    EXPECT_EQ(SecurityAttributes(ObjectKind::File, false).lpSecurityDescriptor, nullptr);
    EXPECT_EQ(CodesThrownBy([&] { built.Build(); }), std::pair(0x80070538ul, 1336ul));
    EXPECT_EQ(DaclOf(built).size(), 7u);
}

} // namespace
