// The registry store's static helpers, which the DLL does not call.
#include "storage/StorageDetail.h"
#include "storage/ZkComn_Registry.h"

namespace ZkCommon::Storage {

using Detail::OpenActClose;

std::string Registry::ReadString(HKEY root, Text path, Text name, Text defaultText, RegistryView view,
                                 DWORD* error)
{
    return OpenActClose<Registry>(std::string(defaultText), error, [&](Registry& store) {
        store.OpenForRead(root, path, view);
        return store.ReadString(name, defaultText);
    });
}

DWORD Registry::ReadDword(HKEY root, Text path, Text name, DWORD defaultValue, RegistryView view,
                          DWORD* error)
{
    return OpenActClose<Registry>(defaultValue, error, [&](Registry& store) {
        store.OpenForRead(root, path, view);
        return store.ReadDword(name, defaultValue);
    });
}

std::uint64_t Registry::ReadQword(HKEY root, Text path, Text name, std::uint64_t defaultValue,
                                  RegistryView view, DWORD* error)
{
    return OpenActClose<Registry>(defaultValue, error, [&](Registry& store) {
        store.OpenForRead(root, path, view);
        return store.ReadQword(name, defaultValue);
    });
}

bool Registry::ReadBinary(HKEY root, Text path, Text name, ByteArray& data, RegistryView view, DWORD* error)
{
    return OpenActClose<Registry>(false, error, [&](Registry& store) {
        store.OpenForRead(root, path, view);
        return store.ReadBinary(name, data);
    });
}

bool Registry::WriteString(HKEY root, Text path, Text name, Text value, RegistryView view, DWORD* error)
{
    return OpenActClose<Registry>(false, error, [&](Registry& store) {
        store.Create(root, path, view);
        return store.WriteString(name, value);
    });
}

bool Registry::WriteDword(HKEY root, Text path, Text name, DWORD value, RegistryView view, DWORD* error)
{
    return OpenActClose<Registry>(false, error, [&](Registry& store) {
        store.Create(root, path, view);
        return store.WriteDword(name, value);
    });
}

bool Registry::WriteQword(HKEY root, Text path, Text name, std::uint64_t value, RegistryView view,
                          DWORD* error)
{
    return OpenActClose<Registry>(false, error, [&](Registry& store) {
        store.Create(root, path, view);
        return store.WriteQword(name, value);
    });
}

bool Registry::WriteBinary(HKEY root, Text path, Text name, const ByteArray& data, RegistryView view,
                           DWORD* error)
{
    return OpenActClose<Registry>(false, error, [&](Registry& store) {
        store.Create(root, path, view);
        return store.WriteBinary(name, data);
    });
}

bool Registry::DeleteValue(HKEY root, Text path, Text name, RegistryView view, DWORD* error)
{
    return OpenActClose<Registry>(false, error, [&](Registry& store) {
        store.OpenForWrite(root, path, view);
        return store.DeleteValue(name);
    });
}

bool Registry::DeleteKey(HKEY root, Text path, RegistryView view, DWORD* error)
{
    return OpenActClose<Registry>(false, error, [&](Registry& store) {
        store.OpenForWrite(root, path, view);
        return store.DeleteKey();
    });
}

bool Registry::EnumKeys(NameList& names, HKEY root, Text path, RegistryView view, DWORD* error)
{
    return OpenActClose<Registry>(false, error, [&](Registry& store) {
        store.OpenForEnumerate(root, path, view);
        return store.EnumKeys(names);
    });
}

bool Registry::EnumValues(NameList& names, HKEY root, Text path, RegistryView view, DWORD* error)
{
    return OpenActClose<Registry>(false, error, [&](Registry& store) {
        store.OpenForEnumerate(root, path, view);
        return store.EnumValues(names);
    });
}

} // namespace ZkCommon::Storage
