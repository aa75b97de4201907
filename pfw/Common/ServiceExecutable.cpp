#include "ServiceExecutable.h"

#include "base/Owner.h"

namespace {

constexpr wchar_t kQuote = L'"';

std::wstring_view Unquoted(std::wstring_view path)
{
    const bool quoted = path.size() >= 2 && path.front() == kQuote && path.back() == kQuote;
    return quoted ? path.substr(1, path.size() - 2) : path;
}

// PathIsRelative would let "\file" and "C:file" pass, which depend on the current drive and directory.
bool IsAbsolute(std::wstring_view path)
{
    if (path.starts_with(L"\\\\"))
        return true;
    const std::wstring_view afterDrive = path.substr(path.empty() ? 0 : 1);
    return afterDrive.starts_with(L":\\") || afterDrive.starts_with(L":/");
}

} // namespace

ServiceExecutable::ServiceExecutable(std::wstring_view given) : m_path(Unquoted(given)) {}

bool ServiceExecutable::IsUsable() const
{
    return m_path.size() < MAX_PATH && IsAbsolute(m_path) && m_path.find(kQuote) == std::wstring::npos &&
           ZkCommon::UniqueFile(CreateFileW(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::wstring ServiceExecutable::ImagePath() const
{
    return m_path.find(L' ') == std::wstring::npos ? m_path : kQuote + m_path + kQuote;
}

std::wstring ServiceExecutable::Folder() const
{
    return m_path.substr(0, m_path.find_last_of(L"\\/") + 1);
}
