#include "text/ZkComn_String.h"

#include "base/ErrorOut.h"
#include "text/Backslash.h"
#include "text/BoundedFormat.h"

#include <atomic>
#include <cerrno>

namespace ZkCommon::String {

namespace {

constexpr std::size_t kDefaultFormatSize = 256;

std::atomic<std::size_t> g_formatInitialSize = kDefaultFormatSize;
std::atomic<std::size_t> g_formatGrowSize = kDefaultFormatSize;

template <typename Char>
bool CopyTerminated(Char* dst, std::size_t dstSize, const Char* src, DWORD* error)
{
    if (!dst || dstSize == 0 || !src || *src == 0)
        return false;
    const std::basic_string_view<Char> text(src);
    const std::size_t copied = text.copy(dst, dstSize - 1);
    dst[copied] = 0;
    return Report(error, copied == text.size() ? ERROR_SUCCESS : STRUNCATE);
}

} // namespace

bool Format(std::string& out, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const bool formatted = FormatWhole(out, format, arguments);
    va_end(arguments);
    return formatted;
}

bool FormatV(std::string& out, std::size_t& size, const char* format, va_list arguments)
{
    const FormatResult result = BoundedFormat(out, size, format, arguments);
    if (result == FormatResult::BufferTooSmall)
        size += GetFormatGrowSize();
    return result == FormatResult::Done;
}

bool FormatWhole(std::string& out, const char* format, va_list arguments)
{
    for (std::size_t size = GetFormatInitialSize(), tried = 0; size != tried;) {
        tried = size;
        if (FormatV(out, size, format, arguments))
            return true;
    }
    return false;
}

std::size_t GetFormatInitialSize()
{
    return g_formatInitialSize;
}

void SetFormatInitialSize(std::size_t size)
{
    g_formatInitialSize = size ? size : kDefaultFormatSize;
}

std::size_t GetFormatGrowSize()
{
    return g_formatGrowSize;
}

void SetFormatGrowSize(std::size_t size)
{
    g_formatGrowSize = size ? size : kDefaultFormatSize;
}

void AppendBackslash(std::string& path)
{
    if (FolderLength(path) != path.size())
        path += '\\';
}

void AppendBackslash(std::wstring& path)
{
    if (!path.empty() && !path.ends_with(L'\\'))
        path += L'\\';
}

bool SafeCopy(char* dst, std::size_t dstSize, const std::string& src, DWORD* error)
{
    return CopyTerminated(dst, dstSize, src.c_str(), error);
}

bool SafeCopy(char* dst, std::size_t dstSize, const char* src)
{
    return CopyTerminated(dst, dstSize, src, nullptr);
}

bool SafeCopy(wchar_t* dst, std::size_t dstSize, const std::wstring& src, DWORD* error)
{
    return CopyTerminated(dst, dstSize, src.c_str(), error);
}

bool SafeCopy(wchar_t* dst, std::size_t dstSize, const wchar_t* src)
{
    return CopyTerminated(dst, dstSize, src, nullptr);
}

} // namespace ZkCommon::String
