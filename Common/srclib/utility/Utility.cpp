#include "utility/Utility.h"

#include "utility/PathText.h"

namespace {

template <typename Char>
std::basic_string<Char> GetModuleFolder(HMODULE module)
{
    Char path[MAX_PATH];
    if (ZkCommon::GetModulePath(module, path))
        return ZkCommon::FolderOf(path);
    LogError("GetApplicationPath // GetModuleFileName error (%u)", GetLastError());
    return {};
}

} // namespace

std::string GetApplicationPath(HMODULE module)
{
    return GetModuleFolder<char>(module);
}

std::wstring GetApplicationPathW(HMODULE module)
{
    return GetModuleFolder<wchar_t>(module);
}

LogSite ZkCommon::UtilityLogSite()
{
    return LogSite::Here();
}
