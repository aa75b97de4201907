#include "system/RunProcess.h"
#include "system/ZkShareMemory.h"

#include "../security/AccessProbe.h"
#include "../security/ObjectSecurityStandIn.h"
#include "ChildCommand.h"
#include "support/ImportPatch.h"
#include "support/LogCapture.h"

#include <algorithm>

using namespace ZkCommon;

namespace {

int* ViewOf(CZkShareMemory& memory, bool readOnly = false)
{
    void* view = nullptr;
    EXPECT_TRUE(memory.MapView(&view, readOnly));
    return static_cast<int*>(view);
}

DWORD ProtectionOf(const void* address)
{
    MEMORY_BASIC_INFORMATION region{};
    VirtualQuery(address, &region, sizeof(region));
    return region.State == MEM_FREE ? 0 : region.Protect;
}

struct ShareMemory : testing::Test {
    const LogCapture log;
    const std::string name = UniqueName();
    const std::string fullName = "Global\\" + name;
    CZkShareMemory memory;
};

TEST_F(ShareMemory, ASecondProcessReadsAndWritesTheSameBytes)
{
    ASSERT_TRUE(memory.Create(name, 64, true));
    EXPECT_TRUE(log.Has(kNoticeTag, "CreateFileMapping succeeded: size = 64, name = " + fullName,
                        "ZkShareMemory.cpp"));
    int* number = ViewOf(memory);
    *number = 21;

    DWORD seen = 0;
    EXPECT_TRUE(System::RunProcessAndWait({}, ChildCommand("double " + fullName), &seen, nullptr, nullptr));
    EXPECT_EQ(seen, 21u);
    EXPECT_EQ(*number, 42);
}

TEST_F(ShareMemory, AnotherUserJoinsAnExistingBlockWithoutClearingIt)
{
    ASSERT_TRUE(memory.Create(name, 64, true));
    *ViewOf(memory) = 5;
    CZkShareMemory again;
    ASSERT_TRUE(again.Create(name, 64, true));

    const AsOrdinaryUser user;
    CZkShareMemory created;
    CZkShareMemory opened;
    ASSERT_TRUE(created.Create(name, 64, true));
    ASSERT_TRUE(opened.Open(name));
    EXPECT_EQ(*ViewOf(created), 5);
    EXPECT_EQ(*ViewOf(opened), 5);
}

TEST_F(ShareMemory, PackagesAndLowIntegrityProcessesAreLetIn)
{
    const ObjectSecurityStandIn standIn;
    ASSERT_TRUE(memory.Create(name, 64, false));
    const UniqueHandle mapping(OpenFileMappingA(READ_CONTROL, FALSE, fullName.c_str()));
    EXPECT_TRUE(IsLabelledLow(mapping.Get()));
    EXPECT_EQ(std::ranges::count(EntriesOfObject(mapping.Get()), "S-1-15-2-1", &Entries::value_type::first),
              1);

    EXPECT_TRUE(memory.LowerSecurityAttribute());
    EXPECT_EQ(EntriesOfObject(mapping.Get()).at(0).first, "S-1-5-11");
}

TEST_F(ShareMemory, HoldsOneBlockAndOneViewUntilItIsClosed)
{
    ASSERT_TRUE(memory.Create(name, 64, false));
    EXPECT_FALSE(memory.Create(name + "2", 64, false));
    EXPECT_FALSE(memory.Open(name));
    EXPECT_TRUE(log.Has(kErrorTag, "Map file has already opened."));

    const int* writable = ViewOf(memory);
    EXPECT_EQ(ProtectionOf(writable), DWORD{PAGE_READWRITE});
    const int* readOnly = ViewOf(memory, true);
    EXPECT_EQ(ProtectionOf(readOnly), DWORD{PAGE_READONLY});
    EXPECT_NE(ProtectionOf(writable), DWORD{PAGE_READWRITE});

    memory.Close();
    EXPECT_EQ(ProtectionOf(readOnly), 0u);
    EXPECT_FALSE(memory.Open(name));
    EXPECT_TRUE(log.Has(kErrorTag, "OpenFileMapping failed (00000002): name = " + fullName));
}

TEST_F(ShareMemory, FailuresAreLoggedWithTheirCause)
{
    memory.Close();
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_FALSE(memory.Create(name, 0, true));
    EXPECT_TRUE(log.Has(kErrorTag, "CreateFileMapping failed (00000057): size = 0, name = " + fullName));
    void* view = &view;
    EXPECT_FALSE(memory.MapView(&view, false));
    EXPECT_EQ(view, nullptr);
    EXPECT_TRUE(log.Has(kErrorTag, "MapViewOfFile failed (00000006)"));
}

DWORD WINAPI DenyByName(char*, SE_OBJECT_TYPE, SECURITY_INFORMATION, PSID, PSID, ACL*, ACL*)
{
    return ERROR_ACCESS_DENIED;
}

TEST_F(ShareMemory, ABlockThatCannotBeOpenedToOthersIsStillCreated)
{
    const ImportPatch patch("SetNamedSecurityInfoA", DenyByName);
    EXPECT_TRUE(memory.Create(name, 64, true));
    EXPECT_TRUE(log.Has(kErrorTag, "SetNamedSecurityInfo failed, Error: 5"));
    EXPECT_TRUE(log.Has(kErrorTag, "SetOjectApplicationPremission failed (00000005): name = " + fullName));
}

} // namespace
