#include "ConnectionFixture.h"

namespace {

class ExportFrame : public ConnectionFixture {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Open(), 0);
        m_service.ClearRecord();
        m_log.Clear();
    }

    // The container's own tracing is left out.
    std::vector<LogEntry> TakeLines()
    {
        std::vector<LogEntry> lines = m_log.Lines();
        std::erase_if(lines, [](const LogEntry& line) { return !line.file.starts_with("ZkPfwApi"); });
        m_log.Clear();
        return lines;
    }
};

TEST_F(ExportFrame, TheGateChecksInstallationThenServiceThenHandleAndWritesNoExitLine)
{
    const LogEntry enter{kTraceTag, "Enter zkPfwIdsGetState", "ZkPfwApiEvt.cpp"};
    const auto gate = [](const char* message) { return LogEntry{kErrorTag, message, "ZkPfwApiCom.cpp"}; };
    const auto own = [](const char* message) { return LogEntry{kErrorTag, message, "ZkPfwApiEvt.cpp"}; };

    EXPECT_EQ(zkPfwIdsGetState(m_handle, nullptr), -10012);
    EXPECT_EQ(TakeLines(), (std::vector{enter, own("pState == NULL")}));

    EXPECT_EQ(zkPfwIdsGetState(nullptr, nullptr), -10013);
    EXPECT_EQ(TakeLines(), (std::vector{enter, gate("hPfw is NULL."), gate("Invalid PFW handle (00000000)"),
                                        own("PreCheck error (-10013)")}));

    EXPECT_EQ(zkPfwIdsGetState(reinterpret_cast<void*>(0xABC), nullptr), -10013);
    EXPECT_EQ(TakeLines().at(1), gate("cannot find hPfw (0000000000000ABC)"));

    m_service.Stop();
    EXPECT_EQ(zkPfwIdsGetState(nullptr, nullptr), -10008);
    EXPECT_EQ(TakeLines(),
              (std::vector{enter, gate("PFW service is not running"), own("PreCheck error (-10008)")}));

    m_key.Delete(L"InstallPath");
    EXPECT_EQ(zkPfwIdsGetState(nullptr, nullptr), -10007);
    EXPECT_EQ(TakeLines(),
              (std::vector{enter, gate("PFW service is not installed"), own("PreCheck error (-10007)")}));
    EXPECT_TRUE(m_service.Messages().empty());
}

TEST_F(ExportFrame, AHandleClosedBehindTheGateIsInvalid)
{
    const auto closeThenSend = [&](ServiceCall& call) {
        EXPECT_EQ(zkPfwFinalize(m_handle), 0);
        return call.Send(PfwApiCode::StiClear);
    };
    EXPECT_EQ(RunExport("Late", m_handle, closeThenSend), -10013);
    EXPECT_TRUE(m_log.Messages(kErrorTag).at(0).starts_with("Invalid handle ("));
}

TEST_F(ExportFrame, NoMemoryForARequestLeavesTheHandleOpen)
{
    {
        const DWORD caller = GetCurrentThreadId();
        ImportPatch patch("calloc", [&](std::size_t count, std::size_t size) {
            return GetCurrentThreadId() == caller ? nullptr : patch.Original<decltype(calloc)>()(count, size);
        });
        EXPECT_EQ(GetState(), -10004);
        EXPECT_EQ(zkPfwFinalize(m_handle), -10004);
    }
    EXPECT_EQ(TimesLogged("Failed to allocate memory"), 2u);
    EXPECT_EQ(GetState(), 0);
}

TEST_F(ExportFrame, NoExceptionLeavesAnExport)
{
    const auto throwing = [&](auto thrown) {
        return RunExport("Throwing", m_handle, [&](ServiceCall&) -> PfwStatus { throw thrown; });
    };
    EXPECT_EQ(throwing(std::bad_alloc()), -10004);
    EXPECT_EQ(throwing(new ZkCommon::Exception::Base(5, nullptr, 0)), -10000);
    EXPECT_EQ(throwing(42), -10000);
}

} // namespace
