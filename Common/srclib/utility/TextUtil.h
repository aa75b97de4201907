#pragma once

#include "base/Win32.h"

#include <string>
#include <string_view>

// Two lower-case digits for each byte.
std::string ToHexString(const BYTE* data, int count);

// What a replacement brought in is not searched again. False for a null argument or a lack of memory.
bool ReplaceAll(std::string& text, const char* pattern, const char* replacement);
bool ReplaceAll(std::string& text, char pattern, const char* replacement);

bool HasBackslash(std::string_view text);

// Like strstr, but the letters A to Z match in either case. With a null argument it gives the haystack.
const char* StrStrNoCase(const char* haystack, const char* needle);
