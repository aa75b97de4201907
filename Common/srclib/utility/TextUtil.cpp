#include "utility/TextUtil.h"

#include "text/Backslash.h"

#include <algorithm>
#include <new>

namespace {

// Not tolower, which follows the locale of the host's C runtime.
char Fold(char c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

} // namespace

std::string ToHexString(const BYTE* data, int count)
{
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; data && i < count; ++i)
        text += {kDigits[data[i] >> 4], kDigits[data[i] & 0xF]};
    return text;
}

bool ReplaceAll(std::string& text, const char* pattern, const char* replacement)
{
    if (!pattern || !replacement)
        return false;
    if (!*pattern)
        return true;
    try {
        // Copies, because either may point into the text.
        const std::string from = pattern;
        const std::string to = replacement;
        for (std::size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool ReplaceAll(std::string& text, char pattern, const char* replacement)
{
    const char terminated[] = {pattern, '\0'};
    return ReplaceAll(text, terminated, replacement);
}

bool HasBackslash(std::string_view text)
{
    return ZkCommon::FindBackslash(text) != text.npos;
}

const char* StrStrNoCase(const char* haystack, const char* needle)
{
    if (!haystack || !needle || !*needle)
        return haystack;
    const std::string_view text = haystack;
    const std::string_view wanted = needle;
    const auto match = std::search(text.begin(), text.end(), wanted.begin(), wanted.end(),
                                   [](char a, char b) { return Fold(a) == Fold(b); });
    return match == text.end() ? nullptr : &*match;
}
