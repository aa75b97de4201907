#include "storage/ZkComn_IniFile.h"

#include "storage/StorageDetail.h"

namespace ZkCommon::Storage {

using namespace Detail;

namespace {

std::string PathOf(const Key& key)
{
    return JoinPath(static_cast<const char*>(key.location), key.name);
}

void Require(Text argument)
{
    if (argument.empty())
        Raise(ERROR_BAD_ARGUMENTS);
}

} // namespace

bool IniFile::OpenForRead(const Key& key, Text section)
{
    return SetTarget(PathOf(key), section);
}

bool IniFile::Create(const Key& key, Text section)
{
    return SetTarget(PathOf(key), section);
}

bool IniFile::Close(bool flush)
{
    const bool result = !flush || Flush();
    m_path.clear();
    m_section.clear();
    return result;
}

bool IniFile::Flush()
{
    Require(m_path);
    // Windows returns zero from a flush that worked too, so only the last error tells. A file that does
    // not exist yet has nothing to flush.
    SetLastError(ERROR_SUCCESS);
    if (WritePrivateProfileStringA(nullptr, nullptr, nullptr, m_path.c_str()))
        return true;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || Check(error);
}

std::string IniFile::ReadString(Text name, Text defaultText)
{
    CheckValueArgs(m_path, m_section, name);
    const DWORD step = String::GetFormatGrowSize();
    for (DWORD size = String::GetFormatInitialSize();; size += step) {
        std::vector<char> buffer(size);
        const DWORD length = GetPrivateProfileStringA(m_section.c_str(), name.CStr(), defaultText.CStr(),
                                                      buffer.data(), size, m_path.c_str());
        // A text that fills the buffer may have been cut.
        if (length != size - 1)
            return buffer.data();
    }
}

DWORD IniFile::ReadDword(Text name, DWORD defaultValue)
{
    CheckValueArgs(m_path, m_section, name);
    return GetPrivateProfileIntA(m_section.c_str(), name.CStr(), static_cast<INT>(defaultValue),
                                 m_path.c_str());
}

bool IniFile::WriteString(Text name, Text value)
{
    CheckValueArgs(m_path, m_section, name);
    return WriteProfile(name.CStr(), value.CStr());
}

bool IniFile::WriteDword(Text name, DWORD value)
{
    return IniFile::WriteString(name, std::to_string(value));
}

bool IniFile::DeleteValue(Text name)
{
    CheckValueArgs(m_path, m_section, name);
    return WriteProfile(name.CStr(), nullptr);
}

bool IniFile::DeleteSection()
{
    CheckOpenArgs(m_path, m_section);
    return WriteProfile(nullptr, nullptr);
}

bool IniFile::SetTarget(Text path, Text section)
{
    CheckOpenArgs(path, section);
    SetPath(path);
    SetSection(section);
    return true;
}

void IniFile::CheckOpenArgs(Text path, Text section)
{
    Require(path);
    Require(section);
}

void IniFile::CheckValueArgs(Text path, Text section, Text name)
{
    CheckOpenArgs(path, section);
    Require(name);
}

bool IniFile::WriteProfile(const char* name, const char* value)
{
    if (!WritePrivateProfileStringA(m_section.c_str(), name, value, m_path.c_str()))
        Raise(GetLastError());
    return true;
}

} // namespace ZkCommon::Storage
