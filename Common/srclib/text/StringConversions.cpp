#include "text/ZkComn_String.h"

#include "base/ErrorOut.h"
#include "text/CodePage.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <iterator>

namespace ZkCommon::String {

namespace {

constexpr int kDecimal = 10;

bool IsRadix(int radix)
{
    constexpr int kLowest = 2;
    constexpr int kHighest = 36;
    return radix >= kLowest && radix <= kHighest;
}

bool WriteDigits(std::string& out, std::int64_t value, int radix)
{
    if (!IsRadix(radix))
        return false;
    char digits[32];
    out.assign(digits, std::to_chars(std::begin(digits), std::end(digits), value, radix).ptr);
    return true;
}

template <typename Number, typename Parser>
bool ReadDigits(Number& out, const std::string& text, int base, Parser parse)
{
    out = 0;
    if (base != 0 && !IsRadix(base))
        return false;
    char* end = nullptr;
    errno = 0;
    out = parse(text.c_str(), &end, base);
    return errno != ERANGE && !text.empty() && end == text.c_str() + text.size();
}

template <typename Text>
bool Take(const std::optional<Text>& converted, Text& out, DWORD* error)
{
    out = converted.value_or(Text());
    return Report(error, converted ? ERROR_SUCCESS : ERROR_INVALID_DATA);
}

} // namespace

bool ToString(std::string& out, std::int32_t value, int radix)
{
    if (radix == kDecimal)
        return WriteDigits(out, value, radix);
    return WriteDigits(out, static_cast<std::uint32_t>(value), radix);
}

bool ToString(std::string& out, std::uint32_t value, int radix)
{
    return WriteDigits(out, value, radix);
}

bool ToNumber(std::int32_t& out, const std::string& text, int base)
{
    return ReadDigits(out, text, base, std::strtol);
}

bool ToNumber(std::uint32_t& out, const std::string& text, int base)
{
    return ReadDigits(out, text, base, std::strtoul);
}

bool Utf8ToWide(const std::string& utf8, std::wstring& out, DWORD* error)
{
    return Take(Decode(CP_UTF8, utf8.c_str()), out, error);
}

bool WideToUtf8(const std::wstring& in, std::string& out, DWORD* error)
{
    return Take(Encode(CP_UTF8, in.c_str()), out, error);
}

} // namespace ZkCommon::String
