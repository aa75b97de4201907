#include "ZkPfwApi.h"

#include "base/Owner.h"
#include "support/ApiModule.h"
#include "support/FirewallKeyFixture.h"
#include "support/LogCapture.h"
#include "support/Mishaps.h"
#include "support/ScopedService.h"

TEST(ServiceLog, AFailedRecoveryCanBeFollowedThroughEachSourceFile)
{
    const FirewallKeyFixture key;
    const ScopedService service;
    key.SetString(L"InstallPath", service.Folder());
    key.SetDword(L"Protection", 2);
    const FailingImport refused("StartServiceA", ERROR_SERVICE_DISABLED, ApiModule());

    const LogCapture log;
    void* handle = nullptr;
    ASSERT_EQ(zkPfwInitialize(&handle), PFW_ERR_START_AFTER_RECOVER);

    const LogEntry expected[] = {
        {kTraceTag, "ReInstallService:" + service.Executable().string(), "PfwServiceCtrl.cpp"},
        {kNoticeTag, "Driver Type: WLH", "DriverType.cpp"},
        {kNoticeTag, "PFW depends on zkwfp", "PfwServiceCtrl.cpp"},
        {kNoticeTag, "WSC alert user=0", "PfwWMIStatus.cpp"},
        {kErrorTag, "Failed CoCreateInstance IID_IWscFWStatus hr = 80040154", "PfwWSCStatus.cpp"},
        {kTraceTag, "Exit SelfRecover 0", "PfwServiceCtrl.cpp"},
        {kTraceTag, "Exit StartService (-10002)", "PfwServiceCtrl.cpp"},
    };
    for (const LogEntry& entry : expected)
        EXPECT_TRUE(log.Has(entry.tag, entry.message, entry.file)) << entry;
    EXPECT_EQ(log.Lines().back(),
              (LogEntry{kErrorTag, "Failed to start service after recover", "ZkPfwApiInit.cpp"}));
}

TEST(ServiceLog, TheExitLinesShowWhatEachExportFound)
{
    const FirewallKeyFixture key;
    key.SetDword(L"Protection", 2);
    const LogCapture log;
    PfwBool answer = 0;
    zkPfwIsRunning(&answer);
    zkPfwSrvStart();
    zkPfwSetWSCInfo(nullptr, nullptr, nullptr);
    key.SetString(L"InstallPath", L"C:\\");
    const ZkCommon::UniqueHandle running(CreateMutexW(nullptr, FALSE, L"Global\\ZkPfwSrvRunningMutex"));
    zkPfwIsRunning(&answer);

    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Enter zkPfwIsRunning", "Enter zkPfwSrvStart",
                                                        "Enter SelfRecover", "Exit SelfRecover -10007",
                                                        "Exit zkPfwSrvStart, self recover fail(-10007)",
                                                        "Enter zkPfwSetWSCInfo", "Exit zkPfwSetWSCInfo",
                                                        "Enter zkPfwIsRunning", "Exit zkPfwIsRunning (1)"}));
}
