// The operations of RegUtil on whole keys.
#include "storage/RegUtil.h"
#include "storage/RegUtilDetail.h"
#include "system/Library.h"

#include <iterator>
#include <string_view>

namespace RegUtil {

using namespace Detail;

namespace {

template <typename Char>
bool DeleteLeaf(HKEY root, const Char* parentPath, const Char* keyName)
{
    UniqueKey parent;
    LSTATUS status = Open(root, parentPath, KEY_ALL_ACCESS, parent);
    if (status == ERROR_SUCCESS)
        status = Api<Char>::DeleteKey(parent.Get(), keyName);
    SetLastError(status);
    return status == ERROR_SUCCESS;
}

// Opens a symbolic link itself, where any other open would give its target.
LSTATUS OpenItself(HKEY parent, const wchar_t* path, REGSAM access, UniqueKey& key)
{
    return RegOpenKeyExW(parent, path, REG_OPTION_OPEN_LINK, access, key.Put());
}

// RegDeleteKeyW goes by name and follows a link; only the native call deletes the very key of a handle.
using NativeDelete = LONG(NTAPI*)(HANDLE key);

bool DeleteItself(HKEY parent, const wchar_t* path, NativeDelete ntDeleteKey)
{
    UniqueKey key;
    return OpenItself(parent, path, DELETE, key) == ERROR_SUCCESS && ntDeleteKey(key.Get()) >= 0;
}

// Descends by handle, so no path grows with the depth of the tree.
bool DeleteTree(HKEY parent, const wchar_t* path, NativeDelete ntDeleteKey)
{
    if (DeleteItself(parent, path, ntDeleteKey))
        return true;

    UniqueKey key;
    if (const LSTATUS status = OpenItself(parent, path, KEY_READ, key); status != ERROR_SUCCESS)
        return status == ERROR_FILE_NOT_FOUND;

    // From the last subkey down, so that one which cannot be opened by its name is not met for ever.
    DWORD count = 0;
    RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
    while (count > 0) {
        wchar_t child[MAX_PATH];
        if (RegEnumKeyW(key.Get(), --count, child, std::size(child)) != ERROR_SUCCESS)
            continue;
        // A name that begins with a zero reads as empty, and the empty name would lead to this key again.
        if (child[0] == L'\0' || !DeleteTree(key.Get(), child, ntDeleteKey))
            return false;
    }
    return DeleteItself(parent, path, ntDeleteKey);
}

} // namespace

BOOL KeyExistsA(HKEY root, const char* subkey)
{
    UniqueKey key;
    return Open(root, subkey, KEY_READ, key) == ERROR_SUCCESS;
}

BOOL DeleteKeyA(HKEY root, const char* parentPath, const char* keyName)
{
    return DeleteLeaf(root, parentPath, keyName);
}

BOOL DeleteKeyW(HKEY root, const wchar_t* parentPath, const wchar_t* keyName)
{
    return DeleteLeaf(root, parentPath, keyName);
}

bool DeleteKeyTreeW(HKEY root, const wchar_t* subkey)
{
    return DeleteKeyTreeCopyPathW(root, subkey);
}

BOOL DeleteKeyTreeCopyPathW(HKEY root, const wchar_t* subkey)
{
    return DeleteKeyTreeRecurseW(root, subkey);
}

BOOL DeleteKeyTreeRecurseW(HKEY root, const wchar_t* pathBuffer)
{
    if (!pathBuffer)
        return FALSE;
    const std::wstring_view path(pathBuffer, wcsnlen(pathBuffer, kTreePathLength));
    const bool namesTheRoot = path.find_first_not_of(L'\\') == path.npos;
    if (namesTheRoot || path.size() >= kTreePathLength)
        return FALSE;

    ZkCommon::Library::Base ntdll;
    NativeDelete ntDeleteKey = nullptr;
    return ntdll.Load("ntdll.dll") && ntdll.Bind(ntDeleteKey, "NtDeleteKey") &&
           DeleteTree(root, pathBuffer, ntDeleteKey);
}

} // namespace RegUtil
