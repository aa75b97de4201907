#include "utility/FileUtil.h"

#include "base/Owner.h"
#include "text/Backslash.h"
#include "utility/PathText.h"
#include "utility/Utility.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

using ZkCommon::FindBackslash;

namespace {

constexpr std::int64_t kNoSize = -1;
constexpr std::size_t kShortestPath = 4;

int OpenForReading(const char* path)
{
    return _sopen(path, _O_RDONLY, _SH_DENYWR, _S_IREAD);
}

int OpenForReading(const wchar_t* path)
{
    return _wsopen(path, _O_RDONLY, _SH_DENYWR, _S_IREAD);
}

template <typename Char>
std::int64_t Measure(const Char* path, const Char* failureFormat)
{
    if (!path)
        return kNoSize;
    const ZkCommon::Owner<int, _close, -1> file(OpenForReading(path));
    const std::int64_t size = file ? _filelengthi64(file.Get()) : kNoSize;
    if (size == kNoSize)
        LogError({failureFormat, ZkCommon::UtilityLogSite()}, file ? "filelengthi64" : "open", errno, path);
    return size;
}

// The position of the backslash that ends the root, or npos.
std::size_t FindRootEnd(std::string_view path)
{
    constexpr std::string_view kNetworkPrefix = "\\\\";
    if (!path.starts_with(kNetworkPrefix))
        return FindBackslash(path);
    const std::size_t serverEnd = FindBackslash(path, kNetworkPrefix.size());
    return serverEnd == path.npos ? path.npos : FindBackslash(path, serverEnd + 1);
}

bool IsFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Fail(DWORD error)
{
    SetLastError(error);
    return false;
}

bool EnsureFolder(const std::string& path)
{
    if (CreateDirectoryA(path.c_str(), nullptr))
        return true;
    const DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS)
        return false;

    // A file of that name gives the same error as a folder, and is found only without the last backslash.
    // What cannot be looked at may well be a folder.
    const DWORD attributes = GetFileAttributesA(path.substr(0, path.size() - 1).c_str());
    return attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) || Fail(error);
}

} // namespace

std::int64_t GetFileSize(const char* path)
{
    return Measure(path, "GetFileSize // ::%s failed (errno=%d, file=%s)");
}

std::int64_t GetFileSize(const wchar_t* path)
{
    return Measure(path, L"GetFileSize // ::%S failed (errno=%d, file=%s)");
}

bool CreateDirectoryRecursive(const std::string& path)
{
    if (path.size() < kShortestPath)
        return Fail(ERROR_INVALID_DATA);
    std::size_t end = FindRootEnd(path);
    if (end == path.npos || !IsFolder(path.substr(0, end + 1)))
        return Fail(ERROR_PATH_NOT_FOUND);

    while ((end = FindBackslash(path, end + 1)) != path.npos) {
        if (!EnsureFolder(path.substr(0, end + 1)))
            return false;
    }
    return true;
}
