#include "support/LogCapture.h"
#include "system/Library.h"

#include <gtest/gtest.h>

#include <thread>

using ZkCommon::UniqueModule;

namespace {

TEST(DllMain, StartsTheLogAtLoadAndStopsItAtUnload)
{
    constexpr std::size_t kModuleNameOffset = 28;
    TraceRecorder trace;
    UniqueModule library(LoadLibraryW(L"ZkPfwApi.dll"));
    ASSERT_TRUE(library);
    std::thread([] {}).join();

    const auto starts = trace.Starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_STREQ(reinterpret_cast<const wchar_t*>(&starts[0][kModuleNameOffset]), L"ZkPfwApi");
    EXPECT_EQ(trace.Stops(), 0);

    library.Reset();
    EXPECT_EQ(trace.Stops(), 1);
}

TEST(DllMain, TheExportsLogAsTheSettingsBesideTheHostAsk)
{
    ZkCommon::Library::Base library;
    int (*finalize)(void*) = nullptr;
    ASSERT_TRUE(library.Load("ZkPfwApi.dll") && library.Bind(finalize, "zkPfwFinalize"));

    LogCapture log;
    finalize(nullptr);
    EXPECT_TRUE(log.Has(kTraceTag, "Enter zkPfwFinalize", "ZkPfwApiInit.cpp"));
}

TEST(DllMain, LoadsEvenIfTheTraceLibraryRefusesToStart)
{
    TraceRecorder trace;
    trace.startStatus = -1;
    EXPECT_TRUE(UniqueModule(LoadLibraryW(L"ZkPfwApi.dll")));
    EXPECT_EQ(trace.Starts().size(), 1u);
    EXPECT_EQ(trace.Stops(), 0);
}

} // namespace
