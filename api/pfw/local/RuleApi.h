#pragma once

#include "ZkPfwTypes.h"
#include "system/DynLib.h"

#include <string>

// The suite's rule library, ZkPfwRul.dll. Its entries share one state for the whole process.
class CRuleApi : public DynLib {
public:
    ~CRuleApi() override { Unload(); }

    // Loads it from `directory`, which must not be empty. True when all the entries are bound.
    bool Init(std::string directory);

    int (*zkRuleInitialize)(const char* ruleFolder, const char* masterFileName) = nullptr;
    int (*zkRuleFinalize)() = nullptr;
    int (*zkRuleRead)() = nullptr;
    int (*zkRuleWrite)() = nullptr;
    int (*zkRuleSetActiveRuleSet)(const WORD* indexes, DWORD count) = nullptr;
    SHORT (*zkRuleGetRuleBottomIndex)(WORD ruleSet) = nullptr;
    int (*zkRuleAddRule)(WORD ruleSet, WORD ruleIndex, PfwRule* rule) = nullptr;
    int (*zkRuleUpdateHashValue)(const wchar_t* path, const BYTE* hash, int flag) = nullptr;

private:
    void ResolveProcs(bool loaded) override;
};
