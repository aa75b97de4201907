#pragma once

#include "storage/Storage.h"

namespace ZkCommon::Storage {

// One section of an INI file. It holds no handle, so opening only records path and section, and a missing
// file, section or value reads as the default. An empty path, section or value name, and therefore a
// closed store, throws ERROR_BAD_ARGUMENTS.
class IniFile : public Base {
public:
    bool Open(Text path, Text section) { return SetTarget(path, section); }
    bool OpenForRead(Text path, Text section) { return SetTarget(path, section); }
    bool Create(Text path, Text section) { return SetTarget(path, section); }
    bool OpenForRead(const Key& key, Text section) override;
    bool Create(const Key& key, Text section) override;
    bool Close(bool flush) override;
    bool Flush() override;

    std::string ReadString(Text name, Text defaultText) override;
    DWORD ReadDword(Text name, DWORD defaultValue) override;
    bool WriteString(Text name, Text value) override;
    bool WriteDword(Text name, DWORD value) override;
    bool DeleteValue(Text name);
    bool DeleteSection();

    bool SetTarget(Text path, Text section);
    void SetPath(Text path) { m_path = path; }
    void SetSection(Text section) { m_section = section; }
    static void CheckOpenArgs(Text path, Text section);
    static void CheckValueArgs(Text path, Text section, Text name);

    // One operation in one call. A failure gives false or the default instead of an exception; the
    // optional `error` receives 0, the failure's code, or STG_E_UNKNOWN for a foreign exception.
    static std::string ReadString(Text path, Text section, Text name, Text defaultText, DWORD* error);
    static DWORD ReadDword(Text path, Text section, Text name, DWORD defaultValue, DWORD* error);
    static bool WriteString(Text path, Text section, Text name, Text value, DWORD* error);
    static bool WriteDword(Text path, Text section, Text name, DWORD value, DWORD* error);
    static bool DeleteValue(Text path, Text section, Text name, DWORD* error);
    static bool DeleteSection(Text path, Text section, DWORD* error);

private:
    bool WriteProfile(const char* name, const char* value);

    std::string m_path;
    std::string m_section;
};

} // namespace ZkCommon::Storage
