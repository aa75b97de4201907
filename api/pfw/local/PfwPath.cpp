#include "local/PfwPath.h"

#include "FirewallSettings.h"
#include "ServicePresence.h"
#include "text/CodePage.h"
#include "text/ZkComn_String.h"
#include "utility/PathText.h"
#include "utility/Utility.h"

namespace PfwPath {
namespace {

constexpr wchar_t kDefaultMasterFile[] = L"ZkRulMas.dat";

std::wstring ReadText(const wchar_t* name, const wchar_t* defaultText)
{
    wchar_t text[MAX_PATH];
    ReadSetting(name, defaultText, text);
    return text;
}

std::string ToShortAnsi(const std::wstring& folder)
{
    wchar_t shortForm[MAX_PATH];
    const DWORD length = GetShortPathNameW(folder.c_str(), shortForm, MAX_PATH);
    return ZkCommon::ToAnsi(ZkCommon::IsWholePath(length) ? shortForm : folder.c_str());
}

} // namespace

std::wstring GetInstallPathW()
{
    std::wstring folder;
    GetInstallPath(folder);
    return folder;
}

std::wstring GetRulePathW()
{
    std::wstring folder = ReadText(L"RulePath", L"");
    if (folder.empty())
        folder = GetInstallPathW();
    if (folder.empty())
        folder = GetApplicationPathW(nullptr);
    ZkCommon::String::AppendBackslash(folder);
    return folder;
}

std::wstring GetMasterFileW()
{
    return ReadText(L"MasterFile", kDefaultMasterFile);
}

std::string GetInstallPathShortA()
{
    return ToShortAnsi(GetInstallPathW());
}

std::string GetRulePathShortA()
{
    return ToShortAnsi(GetRulePathW());
}

std::string GetMasterFileA()
{
    return ZkCommon::ToAnsi(GetMasterFileW());
}

} // namespace PfwPath
