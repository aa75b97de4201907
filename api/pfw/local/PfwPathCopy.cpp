#include "local/PfwPath.h"

namespace PfwPath {
namespace {

template <typename Char>
void CopyWhole(const std::basic_string<Char>& text, Char* buffer, std::uint32_t size)
{
    if (!buffer || size == 0)
        return;
    const std::size_t length = text.size() < size ? text.copy(buffer, text.size()) : 0;
    buffer[length] = Char{};
}

} // namespace

void CopyInstallPathW(wchar_t* buffer, std::uint32_t size)
{
    CopyWhole(GetInstallPathW(), buffer, size);
}

void CopyInstallPathShortA(char* buffer, std::uint32_t size)
{
    CopyWhole(GetInstallPathShortA(), buffer, size);
}

void CopyRulePathW(wchar_t* buffer, std::uint32_t size)
{
    CopyWhole(GetRulePathW(), buffer, size);
}

void CopyRulePathShortA(char* buffer, std::uint32_t size)
{
    CopyWhole(GetRulePathShortA(), buffer, size);
}

void CopyMasterFileW(wchar_t* buffer, std::uint32_t size)
{
    CopyWhole(GetMasterFileW(), buffer, size);
}

void CopyMasterFileA(char* buffer, std::uint32_t size)
{
    CopyWhole(GetMasterFileA(), buffer, size);
}

} // namespace PfwPath
