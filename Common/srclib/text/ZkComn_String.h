// Narrow text is in the ANSI code page unless a name says otherwise.
#pragma once

#include "base/Exception.h"
#include "base/Win32.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

namespace ZkCommon::String {

class Exception : public ZkCommon::Exception::Base {
public:
    using Base::Base;
};

// Formats by Microsoft's rules, at any length. False, with `out` empty, for a format error.
bool Format(std::string& out, const char* format, ...);

// One attempt in `size` bytes. When it fails because the text was cut, and only then, `size` has grown.
bool FormatV(std::string& out, std::size_t& size, const char* format, va_list arguments);

// Repeats FormatV until the text fits.
bool FormatWhole(std::string& out, const char* format, va_list arguments);

// The first buffer size and the growth step, for the whole process. Setting 0 restores the default.
std::size_t GetFormatInitialSize();
void SetFormatInitialSize(std::size_t size);
std::size_t GetFormatGrowSize();
void SetFormatGrowSize(std::size_t size);

// An empty path stays empty.
void AppendBackslash(std::string& path);
void AppendBackslash(std::wstring& path);

// Copies and terminates. False, changing nothing, without room or text; false with STRUNCATE when cut.
bool SafeCopy(char* dst, std::size_t dstSize, const std::string& src, DWORD* error = nullptr);
bool SafeCopy(char* dst, std::size_t dstSize, const char* src);
bool SafeCopy(wchar_t* dst, std::size_t dstSize, const std::wstring& src, DWORD* error = nullptr);
bool SafeCopy(wchar_t* dst, std::size_t dstSize, const wchar_t* src);

// Radix 2 to 36. Only radix 10 has a minus sign; the others show a negative value's 32 bits.
bool ToString(std::string& out, std::int32_t value, int radix);
bool ToString(std::string& out, std::uint32_t value, int radix);

// True when the whole text is a number in range. `out` receives what was read in any case.
bool ToNumber(std::int32_t& out, const std::string& text, int base);
bool ToNumber(std::uint32_t& out, const std::string& text, int base);

// Both convert up to the first zero.
bool Utf8ToWide(const std::string& utf8, std::wstring& out, DWORD* error = nullptr);
bool WideToUtf8(const std::wstring& in, std::string& out, DWORD* error = nullptr);

} // namespace ZkCommon::String
