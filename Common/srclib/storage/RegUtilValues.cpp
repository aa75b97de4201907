// The value operations of RegUtil that the DLL does not call.
#include "storage/RegUtil.h"
#include "storage/RegUtilDetail.h"

#include <vector>

namespace RegUtil {

using namespace Detail;

namespace {

template <typename Char>
bool ReadBytes(HKEY root, const Char* subkey, const Char* name, BYTE* out, DWORD outBytes, DWORD* size)
{
    DWORD stored = outBytes;
    const bool read = Query(root, subkey, name, kOwnView, nullptr, out, &stored);
    if (size)
        *size = read ? stored : 0;
    return read;
}

bool ReadWholeFile(const char* path, std::vector<BYTE>& content)
{
    const ZkCommon::UniqueFile file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size;
    if (!file || !GetFileSizeEx(file.Get(), &size) || size.HighPart != 0)
        return false;

    content.resize(size.LowPart);
    DWORD read = 0;
    return content.empty() ||
           (ReadFile(file.Get(), content.data(), size.LowPart, &read, nullptr) && read == size.LowPart);
}

} // namespace

std::uint64_t ReadQwordA(HKEY root, const char* subkey, const char* name, std::int32_t defaultValue)
{
    return ReadNumber<std::int64_t>(root, subkey, name, REG_QWORD, defaultValue);
}

BOOL ReadStringA(HKEY root, const char* subkey, const char* name, const char* defaultText, char* out,
                 DWORD outBytes)
{
    return ReadText(root, subkey, name, kOwnView, defaultText, out, outBytes);
}

BOOL ReadString64W(HKEY root, const wchar_t* subkey, const wchar_t* name, const wchar_t* defaultText,
                   wchar_t* out, DWORD outBytes)
{
    return ReadText(root, subkey, name, KEY_WOW64_64KEY, defaultText, out, outBytes);
}

BOOL ReadBinaryA(HKEY root, const char* subkey, const char* name, BYTE* out, DWORD outBytes, DWORD* size)
{
    return ReadBytes(root, subkey, name, out, outBytes, size);
}

BOOL ReadBinaryW(HKEY root, const wchar_t* subkey, const wchar_t* name, BYTE* out, DWORD outBytes,
                 DWORD* size)
{
    return ReadBytes(root, subkey, name, out, outBytes, size);
}

bool ValueExistsA(HKEY root, const char* subkey, const char* name)
{
    return Query(root, subkey, name, kOwnView, nullptr, nullptr, nullptr);
}

bool ValueExistsW(HKEY root, const wchar_t* subkey, const wchar_t* name)
{
    return Query(root, subkey, name, kOwnView, nullptr, nullptr, nullptr);
}

BOOL WriteDwordA(HKEY root, const char* subkey, const char* name, DWORD value)
{
    return Write(root, subkey, name, kOwnView, REG_DWORD, &value, sizeof value);
}

BOOL WriteQwordA(HKEY root, const char* subkey, const char* name, std::uint64_t value)
{
    return Write(root, subkey, name, kOwnView, REG_QWORD, &value, sizeof value);
}

BOOL WriteStringA(HKEY root, const char* subkey, const char* name, const char* value)
{
    return WriteText(root, subkey, name, kOwnView, value);
}

BOOL WriteString32A(HKEY root, const char* subkey, const char* name, const char* value)
{
    return WriteText(root, subkey, name, KEY_WOW64_32KEY, value);
}

BOOL WriteBinaryA(HKEY root, const char* subkey, const char* name, const BYTE* data, DWORD size)
{
    return Write(root, subkey, name, kOwnView, REG_BINARY, data, size);
}

BOOL WriteBinaryW(HKEY root, const wchar_t* subkey, const wchar_t* name, const BYTE* data, DWORD size)
{
    return Write(root, subkey, name, kOwnView, REG_BINARY, data, size);
}

BOOL ImportFileToBinaryA(HKEY root, const char* subkey, const char* name, const char* filePath)
{
    std::vector<BYTE> content;
    return ReadWholeFile(filePath, content) &&
           WriteBinaryA(root, subkey, name, content.data(), content.size());
}

BOOL DeleteValueA(HKEY root, const char* subkey, const char* name)
{
    return DeleteValue(root, subkey, name, kOwnView);
}

BOOL DeleteValue32A(HKEY root, const char* subkey, const char* name)
{
    return DeleteValue(root, subkey, name, KEY_WOW64_32KEY);
}

} // namespace RegUtil
