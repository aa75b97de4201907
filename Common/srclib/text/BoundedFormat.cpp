#include "text/BoundedFormat.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace ZkCommon {

namespace {

int Print(std::string& buffer, const char* format, va_list arguments)
{
    return _vsnprintf_s(buffer.data(), buffer.size(), _TRUNCATE, format, arguments);
}

int Print(std::wstring& buffer, const wchar_t* format, va_list arguments)
{
    return _vsnwprintf_s(buffer.data(), buffer.size(), _TRUNCATE, format, arguments);
}

} // namespace

template <typename Char>
FormatResult BoundedFormat(std::basic_string<Char>& out, std::size_t size, const Char* format,
                           va_list arguments)
{
    out.clear();
    if (!format)
        return FormatResult::Failed;
    if (size == 0)
        return FormatResult::BufferTooSmall;

    std::basic_string<Char> buffer(size, 0);
    va_list copy;
    va_copy(copy, arguments);
    const int length = Print(buffer, format, copy);
    va_end(copy);

    if (length < 0) {
        // A cut text and an error have the same result, but only the cut text fills the buffer.
        const bool full = size == 1 || buffer[size - 2] != 0;
        return full ? FormatResult::BufferTooSmall : FormatResult::Failed;
    }
    buffer.resize(std::char_traits<Char>::length(buffer.c_str()));
    out = std::move(buffer);
    return FormatResult::Done;
}

template FormatResult BoundedFormat(std::string&, std::size_t, const char*, va_list);
template FormatResult BoundedFormat(std::wstring&, std::size_t, const wchar_t*, va_list);

} // namespace ZkCommon
