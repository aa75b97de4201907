#include "security/ObjectSecurity.h"
#include "security/DefSecAttr.h"

#include "AccessProbe.h"
#include "ObjectSecurityStandIn.h"
#include "support/LogCapture.h"

#include <set>

using namespace ZkCommon;

namespace {

std::set<std::string> GroupsOf(HANDLE object)
{
    std::set<std::string> groups;
    for (const auto& entry : EntriesOfObject(object))
        groups.insert(entry.first);
    return groups;
}

// An event whose state ordinary users may not change.
struct ObjectSecurity : testing::Test {
    bool UserMayChange()
    {
        const AsOrdinaryUser user;
        return !!UniqueHandle(OpenEventA(EVENT_MODIFY_STATE, FALSE, name.c_str()));
    }

    const std::string name = "Global\\" + UniqueName();
    const UniqueHandle event{
        CreateEventA(DefSecAttr(DefSecAttr::Users::MayOnlyWait).Get(), TRUE, FALSE, name.c_str())};
};

TEST_F(ObjectSecurity, LoweringReplacesTheAccessListAndLabelsTheObjectLow)
{
    const ObjectSecurityStandIn standIn;
    EXPECT_TRUE(LowerObjectSecurity(event.Get()));
    EXPECT_EQ(GroupsOf(event.Get()), std::set<std::string>{"S-1-5-11"});
    EXPECT_TRUE(IsLabelledLow(event.Get()));
    EXPECT_TRUE(UserMayChange());
}

TEST_F(ObjectSecurity, TheLowLabelLeavesTheAccessListAlone)
{
    const ObjectSecurityStandIn standIn;
    EXPECT_TRUE(SetObjectToLowIntegrity(event.Get()));
    EXPECT_TRUE(IsLabelledLow(event.Get()));
    EXPECT_FALSE(UserMayChange());
}

TEST_F(ObjectSecurity, AHandleWithoutTheRightsChangesNothing)
{
    const UniqueHandle weak(OpenEventA(SYNCHRONIZE, FALSE, name.c_str()));
    EXPECT_FALSE(LowerObjectSecurity(weak.Get()));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
    EXPECT_FALSE(SetObjectToLowIntegrity(nullptr));
    EXPECT_FALSE(UserMayChange());
}

TEST(ApplicationPermission, AddsPackagesAndEveryoneToTheExistingEntries)
{
    const ObjectSecurityStandIn standIn;
    const std::string name = "Global\\" + UniqueName();
    const UniqueHandle mapping(CreateFileMappingA(INVALID_HANDLE_VALUE,
                                                  DefSecAttr(DefSecAttr::Users::MayOnlyWait).Get(),
                                                  PAGE_READWRITE, 0, 16, name.c_str()));

    EXPECT_TRUE(SetOjectApplicationPremission(name.c_str(), SE_KERNEL_OBJECT));
    EXPECT_EQ(GroupsOf(mapping.Get()),
              (std::set<std::string>{"S-1-5-18", "S-1-5-32-544", "S-1-1-0", "S-1-15-2-1"}));
    const AsOrdinaryUser user;
    EXPECT_TRUE(UniqueHandle(OpenFileMappingA(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, name.c_str())));
}

TEST(ApplicationPermission, AMissingObjectIsLoggedWithTheSystemsError)
{
    const ObjectSecurityStandIn standIn;
    const LogCapture log;
    EXPECT_FALSE(SetOjectApplicationPremission(UniqueName().c_str(), SE_KERNEL_OBJECT));
    EXPECT_EQ(GetLastError(), 2u);
    EXPECT_TRUE(log.Has(kErrorTag, "GetNamedSecurityInfo failed, Error: 2", "Utility.cpp"));
}

} // namespace
