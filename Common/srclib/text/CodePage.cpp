#include "text/CodePage.h"

#include <climits>

namespace ZkCommon {

namespace {

template <typename Text, typename Converter>
std::optional<Text> Convert(std::size_t sourceLength, Converter convert)
{
    if (sourceLength == 0)
        return Text();
    if (sourceLength > INT_MAX)
        return std::nullopt;

    const int length = convert(static_cast<int>(sourceLength), nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    Text converted(length, 0);
    if (convert(static_cast<int>(sourceLength), converted.data(), length) != length)
        return std::nullopt;
    return converted;
}

} // namespace

std::optional<std::wstring> Decode(UINT codePage, std::string_view text)
{
    return Convert<std::wstring>(text.size(), [&](int length, wchar_t* out, int room) {
        return MultiByteToWideChar(codePage, 0, text.data(), length, out, room);
    });
}

std::optional<std::string> Encode(UINT codePage, std::wstring_view text)
{
    return Convert<std::string>(text.size(), [&](int length, char* out, int room) {
        return WideCharToMultiByte(codePage, 0, text.data(), length, out, room, nullptr, nullptr);
    });
}

std::wstring ToWide(std::string_view text)
{
    return Decode(CP_ACP, text).value_or(L"");
}

std::string ToAnsi(std::wstring_view text)
{
    return Encode(CP_ACP, text).value_or("");
}

} // namespace ZkCommon
