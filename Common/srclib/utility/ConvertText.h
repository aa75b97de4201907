// Conversions into a new buffer that the caller releases with free(). After a failure `*out` is null and the
// optional `error` is ERROR_NOT_ENOUGH_MEMORY or ERROR_INVALID_DATA.
#pragma once

#include "base/Win32.h"

bool MultiByteToWide(UINT codePage, const char* text, wchar_t** out, DWORD* error);
bool WideToMultiByte(UINT codePage, const wchar_t* text, char** out, DWORD* error);
