// Named values in one section of an INI file or one registry key, behind one interface. All text is in
// the ANSI code page. A store takes no lock: one thread uses it at a time.
#pragma once

#include "base/ByteArray.h"
#include "base/Exception.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ZkCommon::Storage {

// A text argument: borrows a string or a C string for the length of the call. Null counts as empty.
class Text : public std::string_view {
public:
    Text(const char* text) : std::string_view(text ? text : "") {}
    Text(const std::string& text) : std::string_view(text) {}

    const char* CStr() const { return data(); }
};

using NameList = std::vector<std::string>;

// Says where a store lies. It borrows its texts, and its holder picks the store by `kind`.
struct Key {
    enum class Kind : std::uint32_t {
        Registry = 0,
        IniFile = 1,
        RegistryAlias = 4,
    };

    Key() = default;
    Key(Kind storeKind, const void* folderOrRoot, const char* fileOrPath)
        : kind(storeKind), location(folderOrRoot), name(fileOrPath)
    {}
    virtual ~Key() = default;

    Kind kind = Kind::Registry;
    const void* location = nullptr; // the folder as a C string, or the root as an HKEY
    const char* name = nullptr;     // the file name, or the key path below the root
};

// Thrown by pointer; the catcher deletes it.
class Exception : public ZkCommon::Exception::Base {
public:
    using Base::Base;
};

// Operations throw Exception* when they fail. One that a store does not offer gives false or the default.
class Base {
public:
    Base() = default;
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;
    virtual ~Base() = default;

    // `sub` is the section of the file, or the subkey below the Key's path.
    virtual bool OpenForRead(const Key& key, Text sub) = 0;
    virtual bool Create(const Key& key, Text sub) = 0;
    virtual bool OpenForWrite(const Key& /*key*/, Text /*sub*/) { return false; }
    virtual bool OpenForEnumerate(const Key& /*key*/, Text /*sub*/) { return false; }
    virtual bool Close(bool flush) = 0;
    virtual bool Flush() = 0;

    // In place of throwing, a Try form gives the default and puts the code into the optional `error`.
    // Success leaves `error` untouched.
    virtual bool TryReadBinary(Text /*name*/, ByteArray& /*data*/, DWORD* /*error*/) { return false; }
    virtual bool ReadBinary(Text /*name*/, ByteArray& /*data*/) { return false; }
    virtual std::string TryReadString(Text /*name*/, Text defaultText, DWORD* /*error*/)
    {
        return std::string(defaultText);
    }
    virtual std::string ReadString(Text name, Text defaultText) = 0;
    virtual DWORD TryReadDword(Text /*name*/, DWORD defaultValue, DWORD* /*error*/) { return defaultValue; }
    virtual DWORD ReadDword(Text name, DWORD defaultValue) = 0;

    virtual bool WriteBinary(Text /*name*/, const ByteArray& /*data*/) { return false; }
    virtual bool WriteString(Text name, Text value) = 0;
    virtual bool WriteDword(Text name, DWORD value) = 0;

    // Both append to `names`.
    virtual bool EnumKeys(NameList& /*names*/) { return false; }
    virtual bool EnumValues(NameList& /*names*/) { return false; }
};

} // namespace ZkCommon::Storage
