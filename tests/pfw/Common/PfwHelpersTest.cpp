#include "PfwHelpers.h"

#include "pfw/Common/ReportedAs.h"

#include <gtest/gtest.h>

using namespace std::literals;

TEST(PfwHelpers, VersionQuestionsTurnAtTheirRelease)
{
    const struct {
        WindowsVersion version;
        BOOL xpSp2, vista, win7;
    } cases[] = {
        {{5, 0, 4}, 0, 0, 0}, {{5, 1, 1}, 0, 0, 0}, {{5, 1, 2}, 1, 0, 0}, {{5, 2, 0}, 1, 0, 0},
        {{6, 0, 0}, 1, 1, 0}, {{6, 0, 2}, 1, 1, 0}, {{6, 1, 0}, 1, 1, 1}, {{10, 0, 0}, 1, 1, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(&test - cases);
        const ReportedAs reported(test.version);
        EXPECT_EQ(IsXpSp2OrLater(), test.xpSp2);
        EXPECT_EQ(IsVistaOrLater(), test.vista);
        EXPECT_EQ(IsWin7OrLater(), test.win7);
    }
}

TEST(PfwHelpers, AnUnknownVersionIsNoVersion)
{
    EXPECT_EQ(GetOsPlatformId(), 2u);
    EXPECT_TRUE(IsVistaOrLater());

    const ReportedAs unknown(std::nullopt);
    EXPECT_EQ(GetOsPlatformId(), 0u);
    EXPECT_FALSE(IsXpSp2OrLater() || IsVistaOrLater() || IsWin7OrLater());
}

TEST(PfwHelpers, ConversionsEndAtTheTerminatorAndKeepTheOutputOnFailure)
{
    std::wstring wide = L"old";
    std::string narrow = "old";
    EXPECT_EQ(AnsiToWide("", wide), 1);
    EXPECT_EQ(wide, L"");
    EXPECT_EQ(WideToAnsi(L"caf\u00E9\0rest"sv, narrow), 1);
    EXPECT_EQ(narrow, "caf\xE9");
    EXPECT_EQ(AnsiToWide("caf\xE9\0rest"sv, wide), 1);
    EXPECT_EQ(wide, L"caf\u00E9");

    const ImportPatch refuse("MultiByteToWideChar", [](UINT, DWORD, LPCCH, int, LPWSTR, int) { return 0; });
    EXPECT_EQ(AnsiToWide("new", wide), 0);
    EXPECT_EQ(wide, L"caf\u00E9");
}
