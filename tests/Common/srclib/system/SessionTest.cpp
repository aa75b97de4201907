#include "system/Session.h"

#include "FakeSession.h"

#include <gtest/gtest.h>

using namespace ZkCommon::System;

namespace {

TEST(Session, OnlySessionZeroIsTheServiceSessionAndAnUnknownOneIsNeither)
{
    DWORD id = 0;
    ASSERT_TRUE(GetCurrentSessionId(&id));
    EXPECT_EQ(id, 1u);

    for (const auto session : std::initializer_list<std::optional<DWORD>>{0, 2, std::nullopt}) {
        FakeSession fake(session);
        DWORD error = 99;
        bool answer = true;
        EXPECT_EQ(GetCurrentSessionId(&id), session.has_value());
        EXPECT_EQ(id, session.value_or(0xFFFFFFFF));
        EXPECT_EQ(IsServiceSession(&answer), session.has_value());
        EXPECT_EQ(answer, session == 0u);
        EXPECT_EQ(IsInteractiveSession(&answer, &error), session.has_value());
        EXPECT_EQ(answer, session == 2u);
        EXPECT_EQ(error, session ? 0u : 5u);
        EXPECT_TRUE(IsSessionStub(&answer, &error));
        EXPECT_FALSE(answer || error);
    }
}

TEST(Session, AMissingEntryPointIsAnInvalidHandle)
{
    ImportPatch missing("GetProcAddress", [](HMODULE, const char*) -> FARPROC { return nullptr; });
    DWORD id = 0;
    DWORD error = 0;
    EXPECT_FALSE(GetCurrentSessionId(&id, &error));
    EXPECT_EQ(error, 6u);
}

} // namespace
