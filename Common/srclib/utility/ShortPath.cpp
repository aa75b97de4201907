#include "utility/ShortPath.h"

#include "base/ErrorOut.h"
#include "text/CodePage.h"
#include "utility/PathText.h"
#include "utility/Utility.h"

#include <cerrno>
#include <cstdlib>

using namespace ZkCommon;

namespace {

template <typename Char>
struct ShortFolder {
    std::basic_string<Char> path;
    DWORD error = ERROR_SUCCESS;
    const char* failedCall = nullptr;
};

DWORD Shorten(const char* path, char (&out)[MAX_PATH])
{
    return GetShortPathNameA(path, out, MAX_PATH);
}

DWORD Shorten(const wchar_t* path, wchar_t (&out)[MAX_PATH])
{
    return GetShortPathNameW(path, out, MAX_PATH);
}

template <typename Char>
ShortFolder<Char> FindShortFolder(HMODULE module)
{
    Char longPath[MAX_PATH];
    if (!GetModulePath(module, longPath))
        return {{}, GetLastError(), "GetModuleFileName"};
    Char shortPath[MAX_PATH];
    if (!IsWholePath(Shorten(longPath, shortPath)))
        return {{}, GetLastError(), "GetShortPathName"};

    // The C runtime allows the directory part of a path less room than the whole path.
    std::basic_string<Char> folder = FolderOf(shortPath);
    const std::size_t driveLength = folder.size() > 1 && folder[1] == ':' ? 2 : 0;
    if (folder.size() - driveLength >= _MAX_DIR)
        return {{}, ERANGE};
    return {std::move(folder)};
}

template <typename Char>
std::basic_string<Char> FindShortFolderOrLog(HMODULE module)
{
    ShortFolder<Char> found = FindShortFolder<Char>(module);
    if (found.failedCall)
        LogError({"GetApplicationPath // %s error (%u)", UtilityLogSite()}, found.failedCall, found.error);
    return std::move(found.path);
}

std::string ToAnsiPath(const std::wstring& path, DWORD* error)
{
    std::string converted = ToAnsi(path);
    if (converted.size() < MAX_PATH)
        return converted;
    Report(error, ERROR_INSUFFICIENT_BUFFER);
    return {};
}

} // namespace

std::string GetApplicationShortPath(HMODULE module)
{
    return FindShortFolderOrLog<char>(module);
}

std::wstring GetApplicationShortPathW(HMODULE module)
{
    return FindShortFolderOrLog<wchar_t>(module);
}

std::string GetApplicationShortPath(HMODULE module, DWORD* error)
{
    return ToAnsiPath(GetApplicationShortPathW(module, error), error);
}

std::wstring GetApplicationShortPathW(HMODULE module, DWORD* error)
{
    if (module == INVALID_HANDLE_VALUE) {
        Report(error, ERROR_INVALID_HANDLE);
        return {};
    }
    ShortFolder<wchar_t> found = FindShortFolder<wchar_t>(module);
    Report(error, found.error);
    return std::move(found.path);
}

std::string GetApplicationShortPathFromWide(HMODULE module)
{
    return ToAnsiPath(GetApplicationShortPathW(module), nullptr);
}
