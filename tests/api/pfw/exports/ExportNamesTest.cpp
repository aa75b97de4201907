#include "base/Owner.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <sstream>

namespace {

// Programs that are already built ask for exactly these.
constexpr char kNames[] = R"(
    zkPfwApfEnableEvent zkPfwApfGetHash zkPfwApfInitialize zkPfwApfIsEventEnabled zkPfwAppListEnable
    zkPfwAppListGetWhiteListType zkPfwAppListIsEnabled zkPfwAppListSetAskMode
    zkPfwAppListSetWhiteListType zkPfwAppfEnableNfc zkPfwAppfIsNfcEnabled zkPfwDebugLogGet
    zkPfwDebugLogSet zkPfwFinalize zkPfwFwEmergencyLock zkPfwFwEnable zkPfwFwGetLastEvent
    zkPfwFwIsEmergencyLocked zkPfwFwIsEnabled zkPfwFwQuarantineIsEnable zkPfwFwQuarantineIsSupported
    zkPfwFwQuarantineSetEnable zkPfwFwQuarantineSetForceAllowRul zkPfwFwSetEvent zkPfwGetAdapterInfo
    zkPfwGetDriverStatus zkPfwGetGnxProtocolStatus zkPfwGetIPAddress zkPfwGetSrvProtection
    zkPfwGetVersion zkPfwGetVersionEx zkPfwGssAddExceptRule zkPfwGssDeleteExceptRuleRange
    zkPfwGssEnable zkPfwGssEnableEvent zkPfwGssGetExceptLimit zkPfwGssGetLastPattern
    zkPfwGssGetVirusName zkPfwGssIsEnabled zkPfwGssIsEventEnabled zkPfwGssLoadPattern
    zkPfwGssPassModeEnable zkPfwGssPassModeIsEnabled zkPfwGssSetExceptLimit
    zkPfwGssSetLeavePatternCount zkPfwGssUnloadPattern zkPfwIdsEnableEvent zkPfwIdsGetState
    zkPfwIdsIsEventEnabled zkPfwIdsSetState zkPfwInitialize zkPfwIpcEnableEvent
    zkPfwIpcIsEventEnabled zkPfwIpv6Enable zkPfwIsInstalled zkPfwIsIpv6Enabled zkPfwIsRunning
    zkPfwLocEnableEvent zkPfwLocGetLastInfo zkPfwLocIsEventEnabled zkPfwNblGetList zkPfwNdfInstall
    zkPfwNdfSetString zkPfwNdfUninstall zkPfwNicEnableEvent zkPfwNicIsEventEnabled
    zkPfwRulActivateRuleSet zkPfwRulAdd zkPfwRulAddRuleSet zkPfwRulAddToBottom zkPfwRulAddToTop
    zkPfwRulDelete zkPfwRulDeleteRuleSet zkPfwRulEdit zkPfwRulEditRuleSet zkPfwRulGet
    zkPfwRulGetActiveRuleSet zkPfwRulGetRuleSet zkPfwRulGetRuleSetIndex zkPfwRulUpdateHashValue
    zkPfwSetGnxDebugLog zkPfwSetSrvProtection zkPfwSetWSCInfo zkPfwSrvChangeStartType
    zkPfwSrvInstall zkPfwSrvStart zkPfwSrvStop zkPfwSrvUninstall zkPfwStiClear zkPfwStiEnable
    zkPfwStiGetInfo zkPfwStiIsEnabled zkPfwTeredoIsEnable zkPfwTeredoSetEnable
    ?zkPfwAppListAddItem@@YAHPEAXPEB_WQEAEG@Z
    ?zkPfwAppListGetLastPattern@@YAHPEAXPEB_W1PEA_WPEA_K@Z
    ?zkPfwAppListLoadPattern@@YAHPEAXPEB_W@Z
    ?zkPfwAppListSetLeavePatternCount@@YAHPEAXPEB_W1H@Z
    ?zkPfwAppListUnloadPattern@@YAHPEAX@Z
)";

TEST(ExportTable, HoldsTheNinetyNineNamesAndNothingElse)
{
    const ZkCommon::UniqueModule library(LoadLibraryW(L"ZkPfwApi.dll"));
    ASSERT_TRUE(library);
    const auto* const image = reinterpret_cast<const char*>(library.Get());
    const auto& headers = *reinterpret_cast<const IMAGE_NT_HEADERS*>(
        image + reinterpret_cast<const IMAGE_DOS_HEADER*>(image)->e_lfanew);
    const auto& table = *reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(
        image + headers.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress);
    const auto* const nameOffsets = reinterpret_cast<const DWORD*>(image + table.AddressOfNames);

    std::istringstream words(kNames);
    std::set<std::string> missing(std::istream_iterator<std::string>(words), {});
    for (DWORD i = 0; i < table.NumberOfNames; ++i)
        EXPECT_EQ(missing.erase(image + nameOffsets[i]), 1u) << "unexpected: " << image + nameOffsets[i];
    EXPECT_EQ(missing, std::set<std::string>());
    EXPECT_EQ(table.NumberOfFunctions, 99u);
}

} // namespace
