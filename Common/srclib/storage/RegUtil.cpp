// The part of RegUtil that the DLL links.
#include "storage/RegUtil.h"

#include "storage/RegUtilDetail.h"

namespace RegUtil {

using namespace Detail;

DWORD ReadDwordA(HKEY root, const char* subkey, const char* name, DWORD defaultValue)
{
    return ReadNumber(root, subkey, name, REG_DWORD, defaultValue);
}

DWORD ReadDwordW(HKEY root, const wchar_t* subkey, const wchar_t* name, DWORD defaultValue)
{
    return ReadNumber(root, subkey, name, REG_DWORD, defaultValue);
}

BOOL ReadStringW(HKEY root, const wchar_t* subkey, const wchar_t* name, const wchar_t* defaultText,
                 wchar_t* out, DWORD outBytes)
{
    return ReadText(root, subkey, name, kOwnView, defaultText, out, outBytes);
}

BOOL WriteDwordW(HKEY root, const wchar_t* subkey, const wchar_t* name, DWORD value)
{
    return Write(root, subkey, name, kOwnView, REG_DWORD, &value, sizeof value);
}

BOOL WriteStringW(HKEY root, const wchar_t* subkey, const wchar_t* name, const wchar_t* value)
{
    return WriteText(root, subkey, name, kOwnView, value);
}

BOOL DeleteValueW(HKEY root, const wchar_t* subkey, const wchar_t* name)
{
    return DeleteValue(root, subkey, name, kOwnView);
}

} // namespace RegUtil
