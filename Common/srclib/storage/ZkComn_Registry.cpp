// The registry store's key: opening, closing and deleting it.
#include "storage/ZkComn_Registry.h"

#include "security/ZkComn_SecurityAttributes.h"
#include "storage/StorageDetail.h"

namespace ZkCommon::Storage {

using namespace Detail;

namespace {

HKEY RootOf(const Key& key)
{
    return static_cast<HKEY>(const_cast<void*>(key.location));
}

} // namespace

Registry::~Registry()
{
    // A handle that was set without its root and path is only borrowed.
    if (!IsOpen())
        Reset();
}

bool Registry::OpenForRead(HKEY root, Text path, RegistryView view)
{
    return Open(root, path, KEY_READ | ViewToAccessFlag(view));
}

bool Registry::OpenForWrite(HKEY root, Text path, RegistryView view)
{
    return Open(root, path, DELETE | KEY_SET_VALUE | ViewToAccessFlag(view));
}

bool Registry::OpenForEnumerate(HKEY root, Text path, RegistryView view)
{
    return Open(root, path, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | ViewToAccessFlag(view));
}

bool Registry::Create(HKEY root, Text path, RegistryView view)
{
    CheckArguments(root, path);
    const AccessControl::SecurityAttributes security(AccessControl::ObjectKind::RegistryKey, false);
    UniqueKey key;
    Check(RegCreateKeyExA(root, path.CStr(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_READ | KEY_WRITE | ViewToAccessFlag(view), security.Get(), key.Put(), nullptr));
    return Hold(root, path, std::move(key));
}

bool Registry::OpenForRead(const Key& key, Text subPath)
{
    return OpenForRead(RootOf(key), JoinPath(key.name, subPath), RegistryView::Own);
}

bool Registry::OpenForWrite(const Key& key, Text subPath)
{
    return OpenForWrite(RootOf(key), JoinPath(key.name, subPath), RegistryView::Own);
}

bool Registry::OpenForEnumerate(const Key& key, Text subPath)
{
    return OpenForEnumerate(RootOf(key), JoinPath(key.name, subPath), RegistryView::Own);
}

bool Registry::Create(const Key& key, Text subPath)
{
    return Create(RootOf(key), JoinPath(key.name, subPath), RegistryView::Own);
}

bool Registry::Close(bool flush)
{
    CheckOpened();
    if (flush)
        Flush();
    Check(RegCloseKey(GetHandle()));
    Reset();
    return true;
}

bool Registry::DeleteKey()
{
    // The empty name is the open key itself, whichever view it lies in.
    return Check(RegDeleteKeyA(OpenedKey(), ""));
}

bool Registry::DeleteSubKey(Text name)
{
    return Check(RegDeleteKeyA(OpenedKey(), name.CStr()));
}

bool Registry::CheckOpened() const
{
    return Check(IsOpen() ? ERROR_SUCCESS : ERROR_INVALID_HANDLE);
}

bool Registry::CheckArguments(HKEY root, Text path)
{
    return Check(root && !path.empty() ? ERROR_SUCCESS : ERROR_BAD_ARGUMENTS);
}

DWORD Registry::ViewToAccessFlag(RegistryView view)
{
    switch (view) {
    case RegistryView::Bits32:
        return KEY_WOW64_32KEY;
    case RegistryView::Bits64:
        return KEY_WOW64_64KEY;
    default:
        return 0;
    }
}

void Registry::SetHandle(HKEY handle)
{
    static_cast<void>(m_handle.Release());
    m_handle.Reset(handle);
}

void Registry::Reset()
{
    m_root = nullptr;
    SetHandle(nullptr);
    m_path.clear();
}

HKEY Registry::OpenedKey() const
{
    CheckOpened();
    return GetHandle();
}

bool Registry::Open(HKEY root, Text path, REGSAM access)
{
    CheckArguments(root, path);
    UniqueKey key;
    Check(RegOpenKeyExA(root, path.CStr(), 0, access, key.Put()));
    return Hold(root, path, std::move(key));
}

bool Registry::Hold(HKEY root, Text path, UniqueKey key)
{
    // The path comes first, as the one step that can throw.
    SetPath(path);
    m_root = root;
    m_handle = std::move(key);
    return true;
}

} // namespace ZkCommon::Storage
