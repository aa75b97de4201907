// The INI store's static helpers, which the DLL does not call.
#include "storage/StorageDetail.h"
#include "storage/ZkComn_IniFile.h"

namespace ZkCommon::Storage {

using Detail::OpenActClose;

std::string IniFile::ReadString(Text path, Text section, Text name, Text defaultText, DWORD* error)
{
    return OpenActClose<IniFile>(std::string(defaultText), error, [&](IniFile& store) {
        store.OpenForRead(path, section);
        return store.ReadString(name, defaultText);
    });
}

DWORD IniFile::ReadDword(Text path, Text section, Text name, DWORD defaultValue, DWORD* error)
{
    return OpenActClose<IniFile>(defaultValue, error, [&](IniFile& store) {
        store.OpenForRead(path, section);
        return store.ReadDword(name, defaultValue);
    });
}

bool IniFile::WriteString(Text path, Text section, Text name, Text value, DWORD* error)
{
    return OpenActClose<IniFile>(false, error, [&](IniFile& store) {
        store.Create(path, section);
        return store.WriteString(name, value);
    });
}

bool IniFile::WriteDword(Text path, Text section, Text name, DWORD value, DWORD* error)
{
    return OpenActClose<IniFile>(false, error, [&](IniFile& store) {
        store.Create(path, section);
        return store.WriteDword(name, value);
    });
}

bool IniFile::DeleteValue(Text path, Text section, Text name, DWORD* error)
{
    return OpenActClose<IniFile>(false, error, [&](IniFile& store) {
        store.Open(path, section);
        return store.DeleteValue(name);
    });
}

bool IniFile::DeleteSection(Text path, Text section, DWORD* error)
{
    return OpenActClose<IniFile>(false, error, [&](IniFile& store) {
        store.Open(path, section);
        return store.DeleteSection();
    });
}

} // namespace ZkCommon::Storage
