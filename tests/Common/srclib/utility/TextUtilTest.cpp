#include "utility/TextUtil.h"
#include "utility/ConvertText.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(TextUtil, HexHasTwoLowerCaseDigitsForEachByte)
{
    const BYTE bytes[] = {0x00, 0xAB, 0x0F};
    EXPECT_EQ(ToHexString(bytes, 3), "00ab0f");
    EXPECT_EQ(ToHexString(bytes, -1), "");
}

TEST(TextUtil, ReplaceAllNeverReplacesWhatItInserted)
{
    const struct {
        const char *text, *pattern, *replacement, *expected;
    } cases[] = {
        {"aaa", "a", "aa", "aaaaaa"},
        {"aabb", "ab", "", "ab"},
        {"abc", "", "x", "abc"},
        {"xaaax", "aa", "b", "xbax"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_TRUE(ReplaceAll(text, c.pattern, c.replacement));
        EXPECT_EQ(text, c.expected);
    }

    std::string path = "a/b/";
    EXPECT_FALSE(ReplaceAll(path, nullptr, "x"));
    EXPECT_FALSE(ReplaceAll(path, '/', nullptr));
    EXPECT_FALSE(HasBackslash(path));
    EXPECT_TRUE(ReplaceAll(path, '/', "\\"));
    EXPECT_EQ(path, "a\\b\\");
    EXPECT_TRUE(HasBackslash(path));
}

TEST(TextUtil, TheSearchIgnoresTheCaseOfLettersOnly)
{
    constexpr int kNowhere = -1;
    const struct {
        const char *haystack, *needle;
        int position;
    } cases[] = {
        {"aAB", "ab", 1},     {"xaZ", "Az", 1},     {"ab", "abc", kNowhere},
        {"", "", 0},          {"ab", nullptr, 0},   {"@", "`", kNowhere},
        {"[", "{", kNowhere}, {"A", "!", kNowhere}, {"\xC4", "\xE4", kNowhere},
    };
    for (const auto& c : cases) {
        const char* found = StrStrNoCase(c.haystack, c.needle);
        EXPECT_EQ(found ? found - c.haystack : kNowhere, c.position) << c.haystack;
    }
    EXPECT_EQ(StrStrNoCase(nullptr, "a"), nullptr);
}

TEST(ConvertText, UsesTheCodePageGiven)
{
    DWORD error = 1;
    wchar_t* wide = nullptr;
    ASSERT_TRUE(MultiByteToWide(1251, "a\xC6", &wide, &error));
    EXPECT_STREQ(wide, L"a\u0416");
    EXPECT_EQ(error, 0u);

    char* narrow = nullptr;
    ASSERT_TRUE(WideToMultiByte(CP_UTF8, wide, &narrow, nullptr));
    EXPECT_STREQ(narrow, "a\xD0\x96");
    std::free(narrow);
    std::free(wide);
}

TEST(ConvertText, AFailureLeavesNoBuffer)
{
    constexpr UINT kNoSuchCodePage = 12345;
    DWORD error = 0;
    wchar_t oldWide = 0;
    wchar_t* wide = &oldWide;
    EXPECT_FALSE(MultiByteToWide(kNoSuchCodePage, "a", &wide, &error));
    EXPECT_EQ(wide, nullptr);
    EXPECT_EQ(error, 13u);

    char oldNarrow = 0;
    char* narrow = &oldNarrow;
    EXPECT_FALSE(WideToMultiByte(CP_UTF8, nullptr, &narrow, &error));
    EXPECT_EQ(narrow, nullptr);
}

} // namespace
