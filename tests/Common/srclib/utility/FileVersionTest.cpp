#include "utility/FileVersion.h"
#include "utility/VersionText.h"

#include "base/Owner.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

struct FileVersion : testing::Test {
    const std::string child = BesideHost("Child.exe").string();
    char text[24] = "untouched";
};

TEST_F(FileVersion, IsReadFromAPathOrALoadedModule)
{
    DWORD high = 0;
    DWORD low = 0;
    EXPECT_TRUE(GetModuleFileVersion(&high, nullptr, child.c_str()));
    EXPECT_EQ(high, 0x00010002u);

    const ZkCommon::UniqueModule module(LoadLibraryExA(child.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES));
    EXPECT_TRUE(GetModuleFileVersion(nullptr, &low, nullptr, module.Get()));
    EXPECT_EQ(low, 0x00030004u);
    EXPECT_EQ(ReadFixedFileInfo(child.c_str()).value().dwProductVersionLS, 0xFFFF0050u);
}

TEST_F(FileVersion, AFileWithoutAResourceGivesNothing)
{
    const char* const host = nullptr;
    for (const char* path : {host, "NoSuchFile.dll"}) {
        DWORD high = 7;
        EXPECT_FALSE(GetModuleFileVersion(&high, nullptr, path));
        EXPECT_FALSE(GetModuleFileVersionText(text, sizeof(text), path));
        EXPECT_FALSE(GetFileDescription(text, sizeof(text), path));
        EXPECT_EQ(high, 7u);
        EXPECT_STREQ(text, "untouched");
    }
}

TEST_F(FileVersion, AShortVersionTextSucceedsWheneverItFits)
{
    EXPECT_FALSE(GetModuleFileVersionText(text, 7, child.c_str()));
    EXPECT_STREQ(text, "untouched");
    EXPECT_TRUE(GetModuleFileVersionText(text, 8, child.c_str()));
    EXPECT_STREQ(text, "1.2.3.4");
}

TEST_F(FileVersion, TheDescriptionIsInTheFirstLanguageAndNeedsRoomToSpare)
{
    EXPECT_FALSE(GetFileDescription(nullptr, 100, child.c_str()));
    EXPECT_FALSE(GetFileDescription(text, sizeof("Kindprozess"), child.c_str()));
    EXPECT_TRUE(GetFileDescription(text, sizeof("Kindprozess") + 1, child.c_str()));
    EXPECT_STREQ(text, "Kindprozess");
}

} // namespace
