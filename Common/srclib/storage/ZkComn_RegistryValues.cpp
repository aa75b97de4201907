// The registry store's typed values and enumerations.
#include "storage/StorageDetail.h"
#include "storage/ZkComn_Registry.h"

namespace ZkCommon::Storage {

using namespace Detail;

namespace {

constexpr DWORD kNameCapacity = 255;

// Fills `data` with a value that has exactly this type and size.
void ReadExactly(HKEY key, Text name, DWORD type, void* data, DWORD size)
{
    DWORD storedType = REG_NONE;
    DWORD storedSize = size;
    Check(RegQueryValueExA(key, name.CStr(), nullptr, &storedType, static_cast<BYTE*>(data), &storedSize));
    if (storedType != type || storedSize != size)
        Raise(ERROR_INVALID_DATA);
}

// A value that changes its type or size between the two queries throws instead of coming out torn.
std::string ReadBytes(HKEY key, Text name, DWORD type)
{
    DWORD storedType = REG_NONE;
    DWORD size = 0;
    Check(RegQueryValueExA(key, name.CStr(), nullptr, &storedType, nullptr, &size));
    if (storedType != type)
        Raise(ERROR_INVALID_DATA);

    std::string bytes(size, '\0');
    ReadExactly(key, name, type, bytes.data(), size);
    return bytes;
}

bool Write(HKEY key, Text name, DWORD type, const void* data, DWORD size)
{
    return Check(RegSetValueExA(key, name.CStr(), 0, type, static_cast<const BYTE*>(data), size));
}

// RegEnumKeyExA and RegEnumValueA take the same arguments when only names are asked for.
bool AppendNames(HKEY key, auto enumerate, NameList& names)
{
    for (DWORD index = 0;; ++index) {
        char name[kNameCapacity] = {};
        DWORD capacity = kNameCapacity;
        const LSTATUS status = enumerate(key, index, name, &capacity, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            return true;
        Check(status);
        names.emplace_back(name);
    }
}

} // namespace

std::string Registry::ReadString(Text name, Text /*defaultText*/)
{
    const std::string bytes = ReadBytes(OpenedKey(), name, REG_SZ);
    return bytes.substr(0, bytes.find('\0'));
}

DWORD Registry::ReadDword(Text name, DWORD /*defaultValue*/)
{
    DWORD value = 0;
    ReadExactly(OpenedKey(), name, REG_DWORD, &value, sizeof value);
    return value;
}

std::uint64_t Registry::ReadQword(Text name, std::uint64_t /*defaultValue*/)
{
    std::uint64_t value = 0;
    ReadExactly(OpenedKey(), name, REG_QWORD, &value, sizeof value);
    return value;
}

bool Registry::ReadBinary(Text name, ByteArray& data)
{
    const std::string bytes = ReadBytes(OpenedKey(), name, REG_BINARY);
    DWORD error = ERROR_SUCCESS;
    if (!data.Allocate(bytes.size(), &error) || !data.CopyFrom(bytes.data(), bytes.size(), &error))
        Raise(error);
    return true;
}

std::string Registry::TryReadString(Text name, Text defaultText, DWORD* error)
{
    return Try(std::string(defaultText), error, [&] { return ReadString(name, defaultText); });
}

DWORD Registry::TryReadDword(Text name, DWORD defaultValue, DWORD* error)
{
    return Try(defaultValue, error, [&] { return ReadDword(name, defaultValue); });
}

std::uint64_t Registry::TryReadQword(Text name, std::uint64_t defaultValue, DWORD* error)
{
    return Try(defaultValue, error, [&] { return ReadQword(name, defaultValue); });
}

bool Registry::TryReadBinary(Text name, ByteArray& data, DWORD* error)
{
    return Try(false, error, [&] { return ReadBinary(name, data); });
}

bool Registry::WriteString(Text name, Text value)
{
    // The stored size follows the whole text, but nothing behind its first zero is stored.
    std::string bytes(value.CStr());
    bytes.resize(value.size() + 1);
    return Write(OpenedKey(), name, REG_SZ, bytes.data(), bytes.size());
}

bool Registry::WriteDword(Text name, DWORD value)
{
    return Write(OpenedKey(), name, REG_DWORD, &value, sizeof value);
}

bool Registry::WriteQword(Text name, std::uint64_t value)
{
    return Write(OpenedKey(), name, REG_QWORD, &value, sizeof value);
}

bool Registry::WriteBinary(Text name, const ByteArray& data)
{
    return Write(OpenedKey(), name, REG_BINARY, data.GetData(), data.GetSize());
}

bool Registry::DeleteValue(Text name)
{
    return Check(RegDeleteValueA(OpenedKey(), name.CStr()));
}

bool Registry::EnumKeys(NameList& names)
{
    return AppendNames(OpenedKey(), RegEnumKeyExA, names);
}

bool Registry::EnumValues(NameList& names)
{
    return AppendNames(OpenedKey(), RegEnumValueA, names);
}

} // namespace ZkCommon::Storage
