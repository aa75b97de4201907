#include "local/RuleHash.h"

#include "local/HashDll.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr std::wstring_view kSystemPath = L"SYSTEM";

int RecalcProgramHash(PfwRuleProgram& program)
{
    // Every second rule of a set lies at an odd address, where wide text cannot be used in place.
    wchar_t path[PFW_MAX_PATH + 1];
    static_assert(sizeof(path) == sizeof(program.Path));
    std::memcpy(path, program.Path, sizeof(path));
    const std::wstring_view text(path, std::ranges::find(path, L'\0'));

    if (text == kSystemPath) {
        program.IsSystem = 1;
        std::ranges::fill(program.Hash, 0);
        return PFW_OK;
    }
    const bool hasHash = std::ranges::any_of(program.Hash, [](PfwByte byte) { return byte != 0; });
    if (hasHash || program.IsSystem || text.empty())
        return PFW_OK;
    if (text.size() > PFW_MAX_PATH)
        return PFW_ERR_INVALID_PARAMETER;

    CHashDll library;
    if (!library.Init())
        return PFW_ERR_HASH_DLL;

    // What a failed computation leaves behind must not reach the rule: a retry would take it for the hash.
    PfwHash hash{};
    const int result = library.zkGnxGetHashValue(path, hash);
    if (result == 0)
        std::ranges::copy(hash, program.Hash);
    return result;
}

int RecalcAppRuleHash(PfwApplicationRuleBody& body)
{
    return RecalcProgramHash(body.Program);
}

int RecalcTeredoRuleHash(PfwTeredoRuleBody& body)
{
    return RecalcProgramHash(body.Program);
}

} // namespace

int RecalcRuleHash(PfwRule* rule)
{
    switch (rule->Type) {
    case PFW_RULE_APPLICATION:
        return RecalcAppRuleHash(rule->Body.Application);
    case PFW_RULE_TEREDO:
        return RecalcTeredoRuleHash(rule->Body.Teredo);
    default:
        return PFW_OK;
    }
}

PfwStatus HashOutgoingRule(PfwRule& rule, LogSite site)
{
    const int result = RecalcRuleHash(&rule);
    if (result == 0)
        return PFW_OK;
    LogError({"Hash re-calculation is fail. (%d)", site}, result);
    return PFW_ERR_HASH_RECALC;
}
