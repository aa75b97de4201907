#include "local/RuleApi.h"

#include "log/Log.h"
#include "text/ZkComn_String.h"

bool CRuleApi::Init(std::string directory)
{
    ZkCommon::String::AppendBackslash(directory);
    if (!Load((directory + "ZkPfwRul.dll").c_str())) {
        LogError("CRuleApi::Init load library error");
        return false;
    }
    if (!zkRuleInitialize || !zkRuleFinalize || !zkRuleRead || !zkRuleWrite || !zkRuleSetActiveRuleSet ||
        !zkRuleGetRuleBottomIndex || !zkRuleAddRule || !zkRuleUpdateHashValue) {
        LogError("CRuleApi::Init GetProcAddress error");
        return false;
    }
    return true;
}

void CRuleApi::ResolveProcs(bool loaded)
{
    Bind(zkRuleInitialize, "zkRuleInitialize", loaded);
    Bind(zkRuleFinalize, "zkRuleFinalize", loaded);
    Bind(zkRuleRead, "zkRuleRead", loaded);
    Bind(zkRuleWrite, "zkRuleWrite", loaded);
    Bind(zkRuleSetActiveRuleSet, "zkRuleSetActiveRuleSet", loaded);
    Bind(zkRuleGetRuleBottomIndex, "zkRuleGetRuleBottomIndex", loaded);
    Bind(zkRuleAddRule, "zkRuleAddRule", loaded);
    Bind(zkRuleUpdateHashValue, "zkRuleUpdateHashValue", loaded);
}
