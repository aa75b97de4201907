#include "local/PfwPath.h"

#include "support/FirewallKeyFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class PathSettings : public testing::Test {
protected:
    FirewallKeyFixture m_key;
};

TEST_F(PathSettings, RuleFolderFallsBackToTheInstallationAndThenToTheHost)
{
    EXPECT_EQ(PfwPath::GetInstallPathW(), L"");
    EXPECT_EQ(PfwPath::GetRulePathW(), BesideHost("").wstring());

    m_key.SetString(L"InstallPath", L"C:\\Pfw");
    const std::pair<std::wstring, const wchar_t*> cases[] = {
        {L"", L"C:\\Pfw\\"},
        {L"D:\\Rules", L"D:\\Rules\\"},
        {L"D:\\Rules\\", L"D:\\Rules\\"},
        {std::wstring(MAX_PATH, L'x'), L"C:\\Pfw\\"},
    };
    for (const auto& [setting, folder] : cases) {
        m_key.SetString(L"RulePath", setting);
        EXPECT_EQ(PfwPath::GetRulePathW(), folder);
    }
}

TEST_F(PathSettings, ShortFormNamesTheSameFolderAndAMissingFolderKeepsItsLongForm)
{
    const TempFolder folder("a long name ");
    folder.Write("marker", "");
    m_key.SetString(L"InstallPath", folder.Path());
    m_key.SetString(L"RulePath", L"C:\\no such folder");

    const std::string shortForm = PfwPath::GetInstallPathShortA();
    EXPECT_EQ(shortForm.find("a long name"), std::string::npos) << shortForm;
    EXPECT_TRUE(std::filesystem::exists(shortForm + "marker")) << shortForm;
    EXPECT_EQ(PfwPath::GetRulePathShortA(), "C:\\no such folder\\");

    m_key.SetString(L"RulePath", folder.Path());
    m_key.Delete(L"InstallPath");
    EXPECT_EQ(PfwPath::GetRulePathShortA(), shortForm);
}

template <typename Char>
void ExpectWholeOrEmpty(void (*copy)(Char*, std::uint32_t), const Char* expected)
{
    const auto length = static_cast<std::uint32_t>(std::char_traits<Char>::length(expected));
    std::basic_string<Char> buffer(length + 2, Char{'#'});

    copy(buffer.data(), 0);
    EXPECT_EQ(buffer[0], Char{'#'});
    copy(buffer.data(), length);
    EXPECT_EQ(buffer[0], Char{});
    EXPECT_EQ(buffer[length], Char{'#'});
    copy(buffer.data(), length + 1);
    EXPECT_STREQ(buffer.c_str(), expected);
    EXPECT_EQ(buffer.back(), Char{'#'});
}

TEST_F(PathSettings, CopiesAreWholeOrEmpty)
{
    m_key.SetString(L"InstallPath", L"C:\\Pfw");
    m_key.SetString(L"RulePath", L"C:\\Rules");
    ExpectWholeOrEmpty(PfwPath::CopyInstallPathW, L"C:\\Pfw\\");
    ExpectWholeOrEmpty(PfwPath::CopyInstallPathShortA, "C:\\Pfw\\");
    ExpectWholeOrEmpty(PfwPath::CopyRulePathW, L"C:\\Rules\\");
    ExpectWholeOrEmpty(PfwPath::CopyRulePathShortA, "C:\\Rules\\");
    ExpectWholeOrEmpty(PfwPath::CopyMasterFileA, "ZkRulMas.dat");

    m_key.SetString(L"MasterFile", L"Own.dat");
    ExpectWholeOrEmpty(PfwPath::CopyMasterFileW, L"Own.dat");
}

} // namespace
