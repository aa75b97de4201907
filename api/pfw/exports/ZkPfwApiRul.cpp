#include "ZkPfwApi.h"

#include "handles/ZkPfwApiCom.h"
#include "local/LocalRules.h"
#include "local/RuleHash.h"
#include "wire/PfwRules.h"
#include "wire/PfwText.h"

#include <algorithm>

namespace {

constexpr PfwDword kIpTypeV4 = 2;
constexpr PfwDword kTeredoActions[] = {1, 2, 8};
constexpr PfwDword kDirectionRefusedForTeredo = 2;
constexpr PfwDword kAddressKindSystemMacro = 6;
constexpr PfwDword kMacroLocalNetwork = 3;

PfwStatus CheckRuleSetIndex(const ServiceCall& call, PfwWord ruleSet)
{
    if (ruleSet < 1 || ruleSet > PFW_MAX_RULESET_INDEX)
        return call.Fail(PFW_ERR_INVALID_RULESET_INDEX, "Invalid RuleSet index (%d)", ruleSet);
    return PFW_OK;
}

// There is no `index` for a rule that goes to an end of its set.
PfwStatus CheckRule(const ServiceCall& call, PfwWord ruleSet, std::optional<PfwShort> index,
                    const PfwRule* pRule)
{
    if (const PfwStatus status = CheckRuleSetIndex(call, ruleSet))
        return status;
    if (index == 0)
        return call.Fail(PFW_ERR_INVALID_RULE_INDEX, "Invalid Rule index (%d)", *index);
    return pRule ? PFW_OK : call.Refuse("pRule == NULL");
}

PfwStatus CheckAndHashRule(const ServiceCall& call, PfwWord ruleSet, std::optional<PfwShort> index,
                           PfwRule* pRule)
{
    const PfwStatus status = CheckRule(call, ruleSet, index, pRule);
    return status != PFW_OK ? status : HashOutgoingRule(*pRule);
}

bool IsLocalNetwork(const PfwRuleAddress& address)
{
    return address.Kind == kAddressKindSystemMacro && address.Macro == kMacroLocalNetwork;
}

PfwStatus CheckTeredoRule(const ServiceCall& call, void* hPfw, const PfwTeredoRuleBody& rule)
{
    if (rule.IpType == kIpTypeV4)
        return call.Refuse("Invalid IP Type for teredo rule.");
    if (std::ranges::count(kTeredoActions, PfwDword{rule.Action}) == 0)
        return call.Refuse("Invalid action for teredo rule.");
    if (rule.Direction == kDirectionRefusedForTeredo)
        return call.Refuse("Invalid direction for teredo rule.");
    if (IsLocalNetwork(rule.Source))
        return call.Refuse("Teredo rule do not support LocalNetwork sysMacro in SrcIP.");
    if (IsLocalNetwork(rule.Destination))
        return call.Refuse("Teredo rule do not support LocalNetwork sysMacro in DstIp.");

    PfwBool enabled = FALSE;
    if (zkPfwTeredoIsEnable(hPfw, &enabled) != PFW_OK)
        return call.Fail(PFW_ERR_TEREDO_STATUS, "Cannot get Teredo enable status.");
    if (!enabled)
        return call.Fail(PFW_ERR_FAILED, "Cannot add Teredo rule when Teredo is disabled.");
    return PFW_OK;
}

// The size of a payload of `fixedSize` bytes and the set's rules; none, after a log line, when it is
// unusable.
std::optional<std::size_t> CheckRuleSet(const ServiceCall& call, const PfwRuleSet* pRuleSet,
                                        std::size_t fixedSize)
{
    if (!pRuleSet) {
        call.Refuse("pRuleSet == NULL");
        return std::nullopt;
    }
    // A negative count turns into one that is far too large.
    const auto count = static_cast<PfwCount>(pRuleSet->RuleCount);
    const auto size = PayloadSize(fixedSize, count, sizeof(PfwRule));
    if (!size)
        call.RefuseCount(count);
    return size;
}

PfwConstBytes WithItsRules(const PfwRuleSet& ruleSet)
{
    return {reinterpret_cast<const std::byte*>(&ruleSet), PFW_RULESET_SIZE(ruleSet.RuleCount)};
}

PfwStatus RunIndexQuery(const ExportText& text, void* hPfw, PfwApiCode code, PfwWord* indexes,
                        PfwCount* pSize)
{
    return RunExport(text, hPfw, [&](ServiceCall& call) {
        if (!pSize)
            return call.Refuse("pSize == NULL");
        return call.QueryList(code, kRuleSetIndexList, indexes, *pSize);
    });
}

} // namespace

PfwStatus zkPfwRulGetRuleSetIndex(void* hPfw, PfwWord* indexes, PfwCount* pSize)
{
    ExportText text("zkPfwRulGetRuleSetIndex");
    text.noMemory = "Memory allocation failure";
    return RunIndexQuery(text, hPfw, PfwApiCode::RulGetRuleSetIndex, indexes, pSize);
}

PfwStatus zkPfwRulGetActiveRuleSet(void* hPfw, PfwWord* indexes, PfwCount* pSize)
{
    return RunIndexQuery("zkPfwRulGetActiveRuleSet", hPfw, PfwApiCode::RulGetActiveRuleSet, indexes, pSize);
}

PfwStatus zkPfwRulActivateRuleSet(void* hPfw, const PfwWord* indexes, PfwCount count)
{
    return RunHandleOptionalExport("zkPfwRulActivateRuleSet", hPfw, [&](ServiceCall& call) {
        if (!indexes && count != 0)
            return call.Refuse("indexes == NULL");
        const auto size = PayloadSize(kRuleSetIndexList.fixedSize, count, kRuleSetIndexList.recordSize);
        if (!size)
            return call.RefuseCount(count);
        if (!hPfw)
            return call.FinishOnSuccess(ActivateRuleSetLocally(indexes, static_cast<PfwDword>(count)));

        const auto fill = [&](PfwBytes payload) {
            WriteRecord(payload, kRuleSetIndexList.countOffset, count);
            WriteBytes(payload, kRuleSetIndexList.recordsOffset, std::as_bytes(std::span(indexes, count)));
        };
        return call.Exchange(PfwApiCode::RulActivateRuleSet, *size, fill, ServiceCall::kNoOutput);
    });
}

PfwStatus zkPfwRulAddRuleSet(void* hPfw, PfwRuleSet* pRuleSet)
{
    return RunExport("zkPfwRulAddRuleSet", hPfw, [&](ServiceCall& call) -> PfwStatus {
        const auto size = CheckRuleSet(call, pRuleSet, sizeof(PfwRuleSet));
        if (!size)
            return PFW_ERR_INVALID_PARAMETER;
        for (PfwRule& rule : std::span(PFW_RULESET_RULES(pRuleSet), pRuleSet->RuleCount)) {
            if (const PfwStatus status = HashOutgoingRule(rule))
                return status;
        }

        const auto fill = [&](PfwBytes payload) { WriteBytes(payload, 0, WithItsRules(*pRuleSet)); };
        const auto readIndex = [&](PfwConstBytes payload) {
            return ReadBytes(payload, 0, BytesOf(*pRuleSet).first(sizeof pRuleSet->Index));
        };
        return call.Exchange(PfwApiCode::RulAddRuleSet, *size, fill, readIndex);
    });
}

PfwStatus zkPfwRulEditRuleSet(void* hPfw, PfwWord ruleSet, const PfwRuleSet* pRuleSet)
{
    return RunExport("zkPfwRulEditRuleSet", hPfw, [&](ServiceCall& call) -> PfwStatus {
        const auto size = CheckRuleSet(call, pRuleSet, kRuleSetEditFixedSize);
        if (!size)
            return PFW_ERR_INVALID_PARAMETER;

        const auto fill = [&](PfwBytes payload) {
            WriteRecord(payload, offsetof(PfwRuleSetEdit, ruleSet), ruleSet);
            WriteBytes(payload, offsetof(PfwRuleSetEdit, header), WithItsRules(*pRuleSet));
        };
        return call.Exchange(PfwApiCode::RulEditRuleSet, *size, fill, ServiceCall::kNoOutput);
    });
}

PfwStatus zkPfwRulGetRuleSet(void* hPfw, PfwWord ruleSet, PfwRuleSet* pRuleSet, PfwCount* pSize)
{
    return RunExport("zkPfwRulGetRuleSet", hPfw, [&](ServiceCall& call) {
        if (!pSize)
            return call.Refuse("pSize == NULL");
        const auto read = [&](PfwConstBytes payload) { return ReadRuleSet(payload, pRuleSet, *pSize); };
        return call.RequestList(PfwApiCode::RulGetRuleSet, kRuleList, *pSize, BytesOf(ruleSet), read);
    });
}

PfwStatus zkPfwRulDeleteRuleSet(void* hPfw, PfwWord ruleSet)
{
    return RunExport("zkPfwRulDeleteRuleSet", hPfw,
                     [&](ServiceCall& call) { return call.Send(PfwApiCode::RulDeleteRuleSet, ruleSet); });
}

PfwStatus zkPfwRulAdd(void* hPfw, PfwWord ruleSet, PfwShort position, PfwRule* pRule)
{
    return RunExport("zkPfwRulAdd", hPfw, [&](ServiceCall& call) {
        PfwStatus status = CheckRule(call, ruleSet, position, pRule);
        if (status == PFW_OK && pRule->Type == PFW_RULE_TEREDO)
            status = CheckTeredoRule(call, hPfw, pRule->Body.Teredo);
        if (status == PFW_OK)
            status = HashOutgoingRule(*pRule);
        return status != PFW_OK ? status
                                : call.Send(PfwApiCode::RulAdd, PfwRuleAtIndex{ruleSet, position, *pRule});
    });
}

PfwStatus zkPfwRulAddToTop(void* hPfw, PfwWord ruleSet, PfwRule* pRule)
{
    return RunExport("zkPfwRulAddToTop", hPfw, [&](ServiceCall& call) {
        if (const PfwStatus status = CheckAndHashRule(call, ruleSet, std::nullopt, pRule))
            return status;
        return call.Send(PfwApiCode::RulAddToTop, PfwRuleAtEnd{ruleSet, *pRule});
    });
}

PfwStatus zkPfwRulAddToBottom(void* hPfw, PfwWord ruleSet, PfwRule* pRule)
{
    return RunUngatedExport("zkPfwRulAddToBottom", hPfw, [&](ServiceCall& call) {
        if (const PfwStatus status = CheckAndHashRule(call, ruleSet, std::nullopt, pRule))
            return status;
        if (!hPfw) {
            bool noBottom = false;
            const PfwStatus status = AddRuleToBottomLocally(ruleSet, *pRule, noBottom);
            return noBottom ? call.Finish(status) : call.FinishOnSuccess(status);
        }
        if (const PfwStatus status = call.Gate())
            return status;
        return call.Send(PfwApiCode::RulAddToBottom, PfwRuleAtEnd{ruleSet, *pRule});
    });
}

PfwStatus zkPfwRulEdit(void* hPfw, PfwWord ruleSet, PfwShort index, PfwRule* pRule)
{
    return RunExport("zkPfwRulEdit", hPfw, [&](ServiceCall& call) {
        if (const PfwStatus status = CheckAndHashRule(call, ruleSet, index, pRule))
            return status;
        return call.Send(PfwApiCode::RulEdit, PfwRuleAtIndex{ruleSet, index, *pRule});
    });
}

PfwStatus zkPfwRulGet(void* hPfw, PfwWord ruleSet, PfwShort index, PfwRule* pRule)
{
    return RunExport("zkPfwRulGet", hPfw, [&](ServiceCall& call) {
        if (const PfwStatus status = CheckRule(call, ruleSet, index, pRule))
            return status;
        const auto read = [&](PfwConstBytes payload) {
            return ReadRecord(payload, offsetof(PfwRuleAtIndex, rule), *pRule);
        };
        return call.Send(PfwApiCode::RulGet, PfwRuleAtIndex{ruleSet, index, *pRule}, read);
    });
}

PfwStatus zkPfwRulDelete(void* hPfw, PfwWord ruleSet, PfwWord index, PfwDword value)
{
    return RunExport({"zkPfwRulDelete", "Exit zkPfwRulDelete"}, hPfw, [&](ServiceCall& call) {
        if (const PfwStatus status = CheckRuleSetIndex(call, ruleSet))
            return status;
        return call.Send(PfwApiCode::RulDelete, PfwRuleDeletion{ruleSet, index, value});
    });
}

PfwStatus zkPfwRulUpdateHashValue(void* hPfw, const wchar_t* path, const PfwHash hash)
{
    return RunHandleOptionalExport("zkPfwRulUpdateHashValue", hPfw, [&](ServiceCall& call) {
        if (!hash)
            return call.Refuse("hash == NULL");
        if (!hPfw)
            return path ? call.FinishOnSuccess(UpdateHashValueLocally(path, hash))
                        : call.Refuse("path == NULL");

        PfwPathAndHash update{CutText(path), {}};
        std::copy_n(hash, PFW_HASH_SIZE, update.hash);
        call.ReportFailureAs(PFW_ERR_HASH_RECALC);
        return call.Send(PfwApiCode::RulUpdateHashValue, update);
    });
}
