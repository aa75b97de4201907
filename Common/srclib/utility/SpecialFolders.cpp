#include "utility/SpecialFolders.h"

#include "storage/RegUtil.h"
#include "system/Library.h"
#include "utility/ConvertText.h"
#include "utility/CopyWhole.h"
#include "utility/PathText.h"

#include <shlobj.h>

#include <cstdio>
#include <cstdlib>

using namespace ZkCommon;

namespace {

constexpr char kShellFoldersKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr GUID kInternetCacheFolder = {
    0x352481E8, 0x33BE, 0x4251, {0xBA, 0x85, 0x60, 0x07, 0xCA, 0xED, 0xCF, 0x9D}};

// By its full path: a bare name would also be looked for in folders that others can write to.
template <typename Function>
bool BindSystemEntry(Library::Base& library, const char* fileName, Function*& entry, const char* entryName)
{
    char folder[MAX_PATH];
    return IsWholePath(GetSystemDirectoryA(folder, MAX_PATH)) &&
           library.Load((std::string(folder) + '\\' + fileName).c_str()) && library.Bind(entry, entryName);
}

BOOL ReadPersonalFolder(HKEY root, char* out, DWORD size)
{
    return RegUtil::ReadStringA(root, kShellFoldersKey, "Personal", "", out, size);
}

bool HandOver(const wchar_t* path, wchar_t** out)
{
    *out = _wcsdup(path);
    if (!*out)
        std::fputs("Alloc fail...\n", stdout);
    return *out != nullptr;
}

} // namespace

BOOL GetMyDocumentsFolder(char* out, DWORD size)
{
    if (!out || size == 0)
        return FALSE;
    *out = '\0';

    Library::Base shell;
    decltype(&SHGetSpecialFolderPathA) getFolder = nullptr;
    if (BindSystemEntry(shell, "shell32.dll", getFolder, "SHGetSpecialFolderPathA")) {
        // The shell takes no size: it writes up to MAX_PATH characters.
        char folder[MAX_PATH];
        return getFolder(nullptr, folder, CSIDL_PERSONAL, FALSE) && CopyWhole(out, size, folder);
    }
    return (ReadPersonalFolder(HKEY_LOCAL_MACHINE, out, size) && *out) ||
           ReadPersonalFolder(HKEY_CURRENT_USER, out, size);
}

bool GetIEWriteableFolderPath(wchar_t** out)
{
    if (!out)
        return false;
    *out = nullptr;

    Library::Base browser;
    HRESULT(WINAPI * getFolder)(const GUID& folder, wchar_t** path) = nullptr;
    if (!BindSystemEntry(browser, "ieframe.dll", getFolder, "IEGetWriteableFolderPath"))
        return false;

    Owner<wchar_t*, CoTaskMemFree> path;
    const HRESULT result = getFolder(kInternetCacheFolder, path.Put());
    if (SUCCEEDED(result) && path)
        return HandOver(path.Get(), out);

    // Outside protected mode the entry is not implemented, and the ordinary folder is writable.
    wchar_t ordinary[MAX_PATH];
    return result == E_NOTIMPL &&
           SUCCEEDED(
               SHGetFolderPathW(nullptr, CSIDL_INTERNET_CACHE, nullptr, SHGFP_TYPE_CURRENT, ordinary)) &&
           HandOver(ordinary, out);
}

bool GetIEWriteableFolderPath(char** out)
{
    if (!out)
        return false;
    *out = nullptr;
    Owner<wchar_t*, free> wide;
    return GetIEWriteableFolderPath(wide.Put()) && WideToMultiByte(CP_ACP, wide.Get(), out, nullptr);
}
