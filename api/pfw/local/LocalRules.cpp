#include "local/LocalRules.h"

#include "ServicePresence.h"
#include "base/Synchronize.h"
#include "local/PfwPath.h"
#include "local/RuleApi.h"

namespace {

constexpr SHORT kNoBottomIndex = -1;
constexpr WORD kFirstRuleIndex = 30000;

ZkCommon::Synchronize::CriticalSection g_ruleLibraryLock;

int Checked(const char* entry, int result, LogSite site)
{
    if (result != 0)
        LogError({"Error in %s", site}, entry);
    return result;
}

// Runs `operation` on the rules of the folder, between reading them and finalizing the library.
template <typename Operation>
PfwStatus WithRules(LogSite site, Operation operation)
{
    std::string folder;
    GetInstallPathA(folder);
    if (folder.empty())
        return PFW_ERR_NOT_INSTALLED;

    const ZkCommon::Synchronize::SingleLock lock(g_ruleLibraryLock);
    CRuleApi library;
    if (!library.Init(folder))
        return PFW_ERR_FAILED;

    const std::string ruleFolder = PfwPath::GetRulePathShortA();
    const std::string masterFile = PfwPath::GetMasterFileA();
    PfwStatus status =
        Checked("zkRuleInitialize", library.zkRuleInitialize(ruleFolder.c_str(), masterFile.c_str()), site);
    if (status != PFW_OK)
        return status;

    status = Checked("zkRuleRead", library.zkRuleRead(), site);
    if (status == PFW_OK)
        status = operation(library);

    const int finalized = library.zkRuleFinalize();
    return status != PFW_OK ? status : Checked("zkRuleFinalize", finalized, site);
}

} // namespace

PfwStatus ActivateRuleSetLocally(const PfwWord* indexes, PfwDword count, LogSite site)
{
    return WithRules(site, [&](const CRuleApi& library) {
        return Checked("zkRuleSetActiveRuleSet", library.zkRuleSetActiveRuleSet(indexes, count), site);
    });
}

PfwStatus AddRuleToBottomLocally(PfwWord ruleSet, PfwRule& rule, bool& noBottom, LogSite site)
{
    return WithRules(site, [&](const CRuleApi& library) -> PfwStatus {
        const SHORT bottom = library.zkRuleGetRuleBottomIndex(ruleSet);
        noBottom = bottom == kNoBottomIndex;
        if (noBottom)
            return PFW_ERR_NO_BOTTOM_INDEX;
        const WORD index = bottom == 0 ? kFirstRuleIndex : static_cast<WORD>(bottom + 1);
        const int added = library.zkRuleAddRule(ruleSet, index, &rule);
        return added < 0 ? added : PFW_OK;
    });
}

PfwStatus UpdateHashValueLocally(const wchar_t* path, const PfwByte* hash, LogSite site)
{
    return WithRules(site, [&](const CRuleApi& library) -> PfwStatus {
        if (const int updated = library.zkRuleUpdateHashValue(path, hash, 0)) {
            LogError({"Error in zkRuleUpdateHash (%d)", site}, updated);
            return PFW_ERR_HASH_RECALC;
        }
        return Checked("zkRuleWrite", library.zkRuleWrite(), site);
    });
}
