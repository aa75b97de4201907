#include "local/PfwPath.h"

#include "utility/CopyWhole.h"

namespace PfwPath {
namespace {

template <typename Char>
void CopyOrEmpty(const std::basic_string<Char>& text, Char* buffer, std::uint32_t size)
{
    if (!ZkCommon::CopyWhole(buffer, size, text))
        ZkCommon::CopyWhole(buffer, size, {});
}

} // namespace

void CopyInstallPathW(wchar_t* buffer, std::uint32_t size)
{
    CopyOrEmpty(GetInstallPathW(), buffer, size);
}

void CopyInstallPathShortA(char* buffer, std::uint32_t size)
{
    CopyOrEmpty(GetInstallPathShortA(), buffer, size);
}

void CopyRulePathW(wchar_t* buffer, std::uint32_t size)
{
    CopyOrEmpty(GetRulePathW(), buffer, size);
}

void CopyRulePathShortA(char* buffer, std::uint32_t size)
{
    CopyOrEmpty(GetRulePathShortA(), buffer, size);
}

void CopyMasterFileW(wchar_t* buffer, std::uint32_t size)
{
    CopyOrEmpty(GetMasterFileW(), buffer, size);
}

void CopyMasterFileA(char* buffer, std::uint32_t size)
{
    CopyOrEmpty(GetMasterFileA(), buffer, size);
}

} // namespace PfwPath
