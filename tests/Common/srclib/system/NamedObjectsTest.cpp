#include "system/NamedEvent.h"
#include "system/NamedMutexPair.h"
#include "system/ObjectName.h"

#include "../security/AccessProbe.h"

using namespace ZkCommon;
using enum NamedMutexResult;

namespace {

TEST(ObjectName, AGlobalNameIsWholeOrMissing)
{
    EXPECT_EQ(MakeGlobalObjectName("Name"), "Global\\Name");
    EXPECT_EQ(MakeGlobalObjectName(L"N\u4e00"), L"Global\\N\u4e00");
    EXPECT_EQ(MakeGlobalObjectName(""), "Global\\");

    char out[10];
    EXPECT_EQ(MakeGlobalEventName("ab", out, sizeof(out)), out);
    EXPECT_STREQ(out, "Global\\ab");
    EXPECT_EQ(MakeGlobalEventName("abc", out, sizeof(out)), nullptr);
    EXPECT_STREQ(out, "");
}

TEST(NamedEvent, ChangesAnExistingEventAndCreatesNone)
{
    const std::string name = UniqueName();
    const std::wstring wideName(name.begin(), name.end());
    EXPECT_FALSE(SetNamedEvent(name));
    EXPECT_FALSE(SetNamedEvent(wideName));
    EXPECT_FALSE(ResetNamedEvent(name.c_str()));
    EXPECT_FALSE(IsNamedEventPresent(name.c_str()));

    const UniqueHandle event(CreateEventA(nullptr, TRUE, FALSE, ("Global\\" + name).c_str()));
    const auto isSet = [&] { return WaitForSingleObject(event.Get(), 0) == WAIT_OBJECT_0; };
    EXPECT_TRUE(IsNamedEventPresent(name.c_str()));
    EXPECT_TRUE(SetNamedEvent(name) && isSet());
    EXPECT_TRUE(ResetNamedEvent(name.c_str()) && !isSet());
    EXPECT_TRUE(SetNamedEvent(wideName) && isSet());
}

TEST(NamedMutexPair, TheFirstInstanceHoldsTheNameUntilItCloses)
{
    const std::string name = UniqueName();
    NamedMutexPair first;
    NamedMutexPair second;
    EXPECT_EQ(first.CreateLocalAndGlobalMutex(name.c_str()), Created);
    EXPECT_EQ(first.CreateLocalAndGlobalMutex(name.c_str()), Created);
    EXPECT_TRUE(first.IsHeld());
    EXPECT_TRUE(UniqueHandle(OpenMutexA(SYNCHRONIZE, FALSE, ("Local_" + name).c_str())));

    const AsOrdinaryUser user;
    EXPECT_EQ(second.CreateLocalAndGlobalMutex(name.c_str()), Exists);
    EXPECT_EQ(second.CreateGlobalMutex(name.c_str()), Exists);
    EXPECT_FALSE(second.IsHeld());
    EXPECT_EQ(QueryNamedMutex(name.c_str()), Exists);

    first.Close();
    EXPECT_EQ(QueryNamedMutex(name.c_str()), None);
}

TEST(NamedMutexPair, ANameHeldOnlyMachineWideLeavesNoLocalMutexBehind)
{
    const std::string name = UniqueName();
    NamedMutexPair otherSession;
    NamedMutexPair pair;
    EXPECT_EQ(otherSession.CreateGlobalMutex(name.c_str()), Created);
    EXPECT_EQ(pair.CreateLocalAndGlobalMutex(name.c_str()), ExistsGlobally);
    EXPECT_EQ(QueryNamedMutex(name.c_str()), ExistsGlobally);
}

TEST(NamedMutexPair, FailsForAnOverlongNameOrOneOfAnotherKindOfObject)
{
    const std::string name = UniqueName();
    const UniqueHandle event(CreateEventA(nullptr, TRUE, FALSE, ("Global\\" + name).c_str()));
    NamedMutexPair pair;
    EXPECT_EQ(pair.CreateLocalAndGlobalMutex(name.c_str()), None);
    EXPECT_EQ(QueryNamedMutex(name.c_str()), None);
    EXPECT_EQ(pair.CreateGlobalMutex(std::string(253, 'n').c_str()), None);
}

} // namespace
