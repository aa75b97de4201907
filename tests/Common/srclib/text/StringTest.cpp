#include "support/ImportPatch.h"
#include "text/CodePage.h"
#include "text/ZkComn_String.h"

#include <gtest/gtest.h>

using namespace ZkCommon;

namespace {

bool FormatOnce(std::string& out, std::size_t& size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const bool fit = String::FormatV(out, size, format, arguments);
    va_end(arguments);
    return fit;
}

TEST(StringFormat, GrowsUntilTheTextFits)
{
    std::string out;
    for (const std::size_t length : {0, 254, 255, 256, 600, 5000}) {
        const std::string text(length, 'x');
        EXPECT_TRUE(String::Format(out, "%s", text.c_str()));
        EXPECT_EQ(out, text);
    }
    EXPECT_TRUE(String::Format(out, "%S %I64x %lu", L"wide", 0x123456789ull, 4294967295ul));
    EXPECT_EQ(out, "wide 123456789 4294967295");
}

TEST(StringFormat, OneAttemptGrowsTheSizeByTheStepOnlyForACutText)
{
    std::string out = "old";
    std::size_t size = 256;
    EXPECT_FALSE(FormatOnce(out, size, "%300d", 1));
    EXPECT_EQ(size, 512u);
    EXPECT_EQ(out, "");
    EXPECT_TRUE(FormatOnce(out, size, "%300d", 1));
    EXPECT_FALSE(FormatOnce(out, size, nullptr));
    EXPECT_EQ(size, 512u);

    String::SetFormatInitialSize(1);
    String::SetFormatGrowSize(3);
    EXPECT_FALSE(FormatOnce(out, size, "%600d", 1));
    EXPECT_EQ(size, 515u);
    EXPECT_TRUE(String::Format(out, "%d", 1234567));
    EXPECT_EQ(out, "1234567");

    String::SetFormatInitialSize(0);
    String::SetFormatGrowSize(0);
    EXPECT_EQ(String::GetFormatInitialSize(), 256u);
    EXPECT_EQ(String::GetFormatGrowSize(), 256u);
}

TEST(StringFormat, EndsOnAFormatError)
{
    // The C locale has no narrow form of this character.
    std::string out = "old";
    EXPECT_FALSE(String::Format(out, "text %S", L"\x4E2D"));
    EXPECT_EQ(out, "");
}

TEST(String, AppendsABackslashOnlyWhereOneIsMissing)
{
    // In code page 932, "\x95\\" is one character, and so is "\x88\x9F".
    ImportPatch codePage("IsDBCSLeadByte", [](BYTE value) { return IsDBCSLeadByteEx(932, value); });
    for (auto [path, expected] : {std::pair<std::string, std::string>{"C:\\dir", "C:\\dir\\"},
                                  {"C:\\dir\\", "C:\\dir\\"},
                                  {"C:\\\x95\\", "C:\\\x95\\\\"},
                                  {"C:\\\x88\x9F\\", "C:\\\x88\x9F\\"},
                                  {"", ""}}) {
        String::AppendBackslash(path);
        EXPECT_EQ(path, expected);
    }
}

TEST(String, SafeCopyTerminatesAndReportsACut)
{
    char narrow[] = "#######";
    DWORD error = 1;
    EXPECT_FALSE(String::SafeCopy(narrow, 5, std::string(), &error));
    EXPECT_FALSE(String::SafeCopy(narrow, 5, nullptr));
    EXPECT_FALSE(String::SafeCopy(narrow, 0, "a"));
    EXPECT_STREQ(narrow, "#######");
    EXPECT_FALSE(String::SafeCopy(narrow, 5, "0123456789", &error));
    EXPECT_EQ(error, 80u);
    EXPECT_EQ(std::string(narrow, 7), std::string("0123\0##", 7));

    wchar_t wide[5];
    EXPECT_TRUE(String::SafeCopy(wide, 5, L"abcd"));
    EXPECT_FALSE(String::SafeCopy(wide, 5, std::wstring(L"vwxyz")));
    EXPECT_STREQ(wide, L"vwxy");
}

TEST(String, WritesAMinusSignInRadixTenOnly)
{
    const auto text = [](auto value, int radix) {
        std::string out;
        return String::ToString(out, value, radix) ? out : "refused";
    };
    EXPECT_EQ(text(-255, 10), "-255");
    EXPECT_EQ(text(-255, 16), "ffffff01");
    EXPECT_EQ(text(-1, 2), std::string(32, '1'));
    EXPECT_EQ(text(4294967295u, 10), "4294967295");
    EXPECT_EQ(text(35u, 36), "z");
    EXPECT_EQ(text(1, 1), "refused");
    EXPECT_EQ(text(1u, 37), "refused");
}

TEST(String, ReadsANumberOnlyFromAWholeTextInRange)
{
    const struct {
        const char* text;
        int base;
        bool valid;
        std::int32_t value;
    } cases[] = {{"0x1F", 16, true, 31},  {"0x1F", 0, true, 31},  {"017", 0, true, 15},
                 {" -12", 10, true, -12}, {"12x", 10, false, 12}, {"", 10, false, 0},
                 {" ", 10, false, 0},     {"1", 1, false, 0},     {"2147483648", 10, false, INT32_MAX}};
    for (const auto& test : cases) {
        std::int32_t value = 99;
        EXPECT_EQ(String::ToNumber(value, test.text, test.base), test.valid) << test.text;
        EXPECT_EQ(value, test.value) << test.text;
    }
    std::uint32_t value = 0;
    EXPECT_FALSE(String::ToNumber(value, "4294967296", 10));
    EXPECT_TRUE(String::ToNumber(value, "4294967294", 10));
    EXPECT_EQ(value, 4294967294u);
}

TEST(CodePage, ConvertsUtf8AndAnsi)
{
    const std::string utf8 = "\xC3\xA9\xF0\x9F\x94\xA5";
    std::wstring wide;
    std::string narrow;
    EXPECT_TRUE(String::Utf8ToWide(utf8, wide));
    EXPECT_EQ(wide, L"\xE9\xD83D\xDD25");
    EXPECT_TRUE(String::WideToUtf8(wide, narrow));
    EXPECT_EQ(narrow, utf8);
    EXPECT_TRUE(String::Utf8ToWide("", wide));
    EXPECT_EQ(wide, L"");

    ASSERT_EQ(GetACP(), 1252u);
    EXPECT_EQ(ToWide(std::string_view("\x80 and more", 1)), L"\x20AC");
    EXPECT_EQ(ToAnsi(L"\x20AC\x4E2D"), "\x80?");
}

TEST(CodePage, ReportsARefusedConversion)
{
    ImportPatch refuse("MultiByteToWideChar", [](UINT, DWORD, const char*, int, wchar_t*, int) { return 0; });
    std::wstring wide = L"old";
    DWORD error = 0;
    EXPECT_FALSE(String::Utf8ToWide("text", wide, &error));
    EXPECT_EQ(error, 13u);
    EXPECT_TRUE(wide.empty());
}

} // namespace
