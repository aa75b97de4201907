// ZkPfwRul.dll. It keeps no rules: each entry records its arguments and answers as scripted.
#include "ZkPfwTypes.h"
#include "base/Win32.h"
#include "standins/suite/Component.h"

namespace {

std::string HashText(const BYTE* hash)
{
    return {hash, hash + PFW_HASH_SIZE};
}

} // namespace

extern "C" {

__declspec(dllexport) int zkRuleInitialize(const char* ruleFolder, const char* masterFileName)
{
    return Answer("zkRuleInitialize", std::string(ruleFolder) + ", " + masterFileName);
}

__declspec(dllexport) int zkRuleFinalize()
{
    return Answer("zkRuleFinalize");
}

__declspec(dllexport) int zkRuleRead()
{
    Sleep(Scripted("ReadMilliseconds"));
    return Answer("zkRuleRead");
}

__declspec(dllexport) int zkRuleWrite()
{
    return Answer("zkRuleWrite");
}

__declspec(dllexport) int zkRuleSetActiveRuleSet(const WORD* indexes, DWORD count)
{
    std::string list;
    for (DWORD i = 0; i < count; ++i)
        list += (i ? ", " : "") + std::to_string(indexes[i]);
    return Answer("zkRuleSetActiveRuleSet", list);
}

__declspec(dllexport) SHORT zkRuleGetRuleBottomIndex(WORD ruleSet)
{
    return static_cast<SHORT>(Answer("zkRuleGetRuleBottomIndex", std::to_string(ruleSet)));
}

__declspec(dllexport) int zkRuleAddRule(WORD ruleSet, WORD ruleIndex, PfwRule* rule)
{
    const std::string hash =
        rule->Type == PFW_RULE_APPLICATION ? ", " + HashText(rule->Body.Application.Program.Hash) : "";
    return Answer("zkRuleAddRule", std::to_string(ruleSet) + ", " + std::to_string(ruleIndex) + hash);
}

#ifndef WITHOUT_LAST_ENTRY
__declspec(dllexport) int zkRuleUpdateHashValue(const wchar_t* path, const BYTE* hash, int flag)
{
    return Answer("zkRuleUpdateHashValue",
                  ToUtf8(path) + ", " + HashText(hash) + ", " + std::to_string(flag));
}
#endif
}
