#include "utility/ConvertText.h"

#include "base/ErrorOut.h"
#include "text/CodePage.h"

#include <cstring>
#include <new>

namespace {

char* Duplicate(const std::string& text)
{
    return _strdup(text.c_str());
}

wchar_t* Duplicate(const std::wstring& text)
{
    return _wcsdup(text.c_str());
}

template <typename From, typename To, typename Converter>
DWORD ConvertToNewBuffer(Converter convert, UINT codePage, const From* text, To** out)
{
    if (!out)
        return ERROR_INVALID_DATA;
    *out = nullptr;
    try {
        const auto converted = text ? convert(codePage, text) : std::nullopt;
        if (!converted)
            return ERROR_INVALID_DATA;
        *out = Duplicate(*converted);
        return *out ? ERROR_SUCCESS : ERROR_NOT_ENOUGH_MEMORY;
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

} // namespace

bool MultiByteToWide(UINT codePage, const char* text, wchar_t** out, DWORD* error)
{
    return ZkCommon::Report(error, ConvertToNewBuffer(ZkCommon::Decode, codePage, text, out));
}

bool WideToMultiByte(UINT codePage, const wchar_t* text, char** out, DWORD* error)
{
    return ZkCommon::Report(error, ConvertToNewBuffer(ZkCommon::Encode, codePage, text, out));
}
