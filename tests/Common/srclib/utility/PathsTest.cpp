#include "utility/FileUtil.h"
#include "utility/PathText.h"
#include "utility/ShortPath.h"
#include "utility/Utility.h"

#include "base/Owner.h"
#include "support/ImportPatch.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace ZkCommon;
namespace fs = std::filesystem;

namespace {

TEST(ModuleFolder, EndsWithABackslashInEveryForm)
{
    EXPECT_EQ(GetApplicationPath(nullptr), BesideHost("").string());

    const TempFolder folder("a long name ");
    const fs::path file = folder.CopyIn(BesideHost("Child.exe"));
    const UniqueModule module(LoadLibraryExW(file.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES));
    EXPECT_EQ(GetApplicationPath(module.Get()), folder.Path().string() + '\\');
    EXPECT_EQ(GetApplicationPathW(module.Get()), folder.Path().wstring() + L'\\');

    const std::string shortPath = GetApplicationShortPath(module.Get());
    const std::wstring wideShortPath(shortPath.begin(), shortPath.end());
    EXPECT_EQ(shortPath.find(' '), shortPath.npos);
    EXPECT_TRUE(shortPath.ends_with('\\'));
    EXPECT_TRUE(fs::exists(shortPath + "Child.exe"));
    DWORD error = 1;
    EXPECT_EQ(GetApplicationShortPath(module.Get(), &error), shortPath);
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(GetApplicationShortPathFromWide(module.Get()), shortPath);
    EXPECT_EQ(GetApplicationShortPathW(module.Get()), wideShortPath);
    EXPECT_EQ(GetApplicationShortPathW(module.Get(), nullptr), wideShortPath);
}

TEST(ModuleFolder, AFailureIsEitherReportedOrLogged)
{
    const LogCapture log;
    const auto noModule = reinterpret_cast<HMODULE>(0x1230000);
    DWORD error = 0;
    EXPECT_EQ(GetApplicationShortPath(noModule, &error), "");
    EXPECT_EQ(error, 126u);
    EXPECT_EQ(GetApplicationShortPathW(static_cast<HMODULE>(INVALID_HANDLE_VALUE), &error), L"");
    EXPECT_EQ(error, 6u);
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(GetApplicationShortPathW(noModule), L"");
    EXPECT_TRUE(log.Has(kErrorTag, "GetApplicationPath // GetModuleFileName error (126)", "Utility.cpp"));
}

DWORD WINAPI GiveCutName(HMODULE, char* out, DWORD size)
{
    std::memset(out, '\\', size - 1);
    out[size - 1] = '\0';
    return size;
}

DWORD WINAPI NeedMoreRoom(const wchar_t*, wchar_t*, DWORD size)
{
    return size + 1;
}

TEST(ModuleFolder, AnOverlongNameFailsInsteadOfGivingAnotherFolder)
{
    const LogCapture log;
    const ImportPatch name("GetModuleFileNameA", GiveCutName);
    const ImportPatch shortName("GetShortPathNameW", NeedMoreRoom);
    EXPECT_EQ(GetApplicationPath(nullptr), "");
    EXPECT_TRUE(log.Has(kErrorTag, "GetApplicationPath // GetModuleFileName error (122)", "Utility.cpp"));
    EXPECT_EQ(GetApplicationShortPathW(nullptr), L"");
    EXPECT_TRUE(log.Has(kErrorTag, "GetApplicationPath // GetShortPathName error (122)", "Utility.cpp"));
}

TEST(FileSize, IsTheLengthOrMinusOneWithALogLine)
{
    const LogCapture log;
    const TempFolder folder;
    EXPECT_EQ(GetFileSize(folder.Write("empty", "").string().c_str()), 0);

    const fs::path file = folder.Path() / L"\u4e00";
    UniqueFile writer(
        CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, 0, nullptr));
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = 3;
    ASSERT_TRUE(SetFileInformationByHandle(writer.Get(), FileEndOfFileInfo, &end, sizeof(end)));
    EXPECT_EQ(GetFileSize(file.c_str()), -1);
    writer.Reset();
    EXPECT_EQ(GetFileSize(file.c_str()), 3);

    EXPECT_EQ(GetFileSize("missing.a"), -1);
    EXPECT_EQ(GetFileSize(L"missing.w"), -1);
    EXPECT_TRUE(log.Has(kErrorTag, "GetFileSize // ::open failed (errno=2, file=missing.a)", "Utility.cpp"));
    EXPECT_TRUE(log.Has(kErrorTag, "GetFileSize // ::open failed (errno=2, file=missing.w)", "Utility.cpp"));
}

TEST(CreateFolders, CreatesWhatEndsAtABackslash)
{
    const TempFolder folder;
    const std::string base = folder.Path().string();
    EXPECT_TRUE(CreateDirectoryRecursive(base + "\\a\\b\\c"));
    EXPECT_TRUE(fs::is_directory(base + "\\a\\b"));
    EXPECT_FALSE(fs::exists(base + "\\a\\b\\c"));
    EXPECT_TRUE(CreateDirectoryRecursive(base + "\\a\\b\\c\\"));
    EXPECT_TRUE(fs::is_directory(base + "\\a\\b\\c"));
}

TEST(CreateFolders, TheLastErrorTellsWhyItFailed)
{
    const TempFolder folder;
    const std::pair<std::string, DWORD> cases[] = {
        {"C:\\", 13},
        {"Q:\\x\\y\\", 3},
        {"no backslash", 3},
        {"\\\\server\\", 3},
        {folder.Path().string() + "\\a?\\b\\", ERROR_INVALID_NAME},
        {folder.Write("file", "").string() + "\\", ERROR_ALREADY_EXISTS},
    };
    for (const auto& [path, error] : cases) {
        EXPECT_FALSE(CreateDirectoryRecursive(path)) << path;
        EXPECT_EQ(GetLastError(), error) << path;
    }
}

std::vector<std::string> g_created;

DWORD WINAPI KnowOnlyTheShare(const char* path)
{
    return path == std::string("\\\\server\\share\\") ? FILE_ATTRIBUTE_DIRECTORY : INVALID_FILE_ATTRIBUTES;
}

BOOL WINAPI NoteCreation(const char* path, SECURITY_ATTRIBUTES*)
{
    g_created.emplace_back(path);
    return TRUE;
}

BOOL WINAPI IsJapaneseLeadByte(BYTE value)
{
    return IsDBCSLeadByteEx(932, value);
}

TEST(CreateFolders, StartsBelowTheShareAndSplitsNoDoubleByteCharacter)
{
    const ImportPatch attributes("GetFileAttributesA", KnowOnlyTheShare);
    const ImportPatch creation("CreateDirectoryA", NoteCreation);
    const ImportPatch codePage("IsDBCSLeadByte", IsJapaneseLeadByte);

    // The first character ends in a backslash's value, the second in a lead byte's.
    EXPECT_TRUE(CreateDirectoryRecursive("\\\\server\\share\\\x95\\\x88\x9F\\b\\"));
    EXPECT_EQ(g_created, (std::vector<std::string>{"\\\\server\\share\\\x95\\\x88\x9F\\",
                                                   "\\\\server\\share\\\x95\\\x88\x9F\\b\\"}));
    EXPECT_EQ(FolderOf("C:\\a\\\x95\\.exe"), "C:\\a\\");
}

} // namespace
