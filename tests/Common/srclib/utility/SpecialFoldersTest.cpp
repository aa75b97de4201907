#include "utility/SpecialFolders.h"

#include "PrivateRoot.h"
#include "support/ImportPatch.h"

#include <shlobj.h>

#include <cstdlib>

namespace {

std::string ShellFolder(int id)
{
    char folder[MAX_PATH]{};
    EXPECT_EQ(SHGetFolderPathA(nullptr, id, nullptr, SHGFP_TYPE_CURRENT, folder), S_OK);
    return folder;
}

TEST(DocumentsFolder, ComesFromTheShellAndNeverOverrunsTheBuffer)
{
    const std::string expected = ShellFolder(CSIDL_PERSONAL);
    std::string out(MAX_PATH, '#');
    EXPECT_FALSE(GetMyDocumentsFolder(out.data(), expected.size()));
    EXPECT_EQ(out[expected.size()], '#');
    EXPECT_TRUE(GetMyDocumentsFolder(out.data(), expected.size() + 1));
    EXPECT_EQ(out.c_str(), expected);
}

TEST(DocumentsFolder, WithoutTheShellTheMachinesSettingComesBeforeTheUsers)
{
    const char* key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    const ImportPatch noShell("LoadLibraryA", [](const char*) { return HMODULE{}; });
    PrivateRoot machine(HKEY_LOCAL_MACHINE);
    PrivateRoot user(HKEY_CURRENT_USER);
    const auto folder = []() -> std::string {
        char out[MAX_PATH];
        return GetMyDocumentsFolder(out, sizeof(out)) ? out : "failed";
    };

    EXPECT_EQ(folder(), "failed");
    user.Set(key, "Personal", "C:\\user");
    machine.Set(key, "Personal", "");
    EXPECT_EQ(folder(), "C:\\user");
    machine.Set(key, "Personal", "C:\\machine");
    EXPECT_EQ(folder(), "C:\\machine");
}

HRESULT g_browserResult;

HRESULT WINAPI GiveLowFolder(const GUID& folder, wchar_t** path)
{
    wchar_t id[39];
    StringFromGUID2(folder, id, 39);
    EXPECT_STREQ(id, L"{352481E8-33BE-4251-BA85-6007CAEDCF9D}");
    if (g_browserResult == S_OK)
        *path = wcscpy(static_cast<wchar_t*>(CoTaskMemAlloc(sizeof(L"C:\\Low"))), L"C:\\Low");
    return g_browserResult;
}

TEST(WritableCacheFolder, ComesFromTheSystemsBrowserLibraryOrElseFromTheShell)
{
    const std::pair<HRESULT, std::string> cases[] = {
        {S_OK, "C:\\Low"},
        {E_NOTIMPL, ShellFolder(CSIDL_INTERNET_CACHE)},
        {S_FALSE, "failed"},
        {E_ACCESSDENIED, "failed"},
    };
    const ImportPatch load("LoadLibraryA", [](const char* path) {
        EXPECT_STRCASEEQ(path, "C:\\windows\\system32\\ieframe.dll");
        return LoadLibraryW(L"version.dll");
    });
    char* path = nullptr;
    EXPECT_FALSE(GetIEWriteableFolderPath(&path));

    const ImportPatch bind("GetProcAddress", [](HMODULE, const char* name) {
        EXPECT_STREQ(name, "IEGetWriteableFolderPath");
        return reinterpret_cast<void*>(GiveLowFolder);
    });
    for (const auto& [result, expected] : cases) {
        g_browserResult = result;
        EXPECT_EQ(GetIEWriteableFolderPath(&path) ? path : "failed", expected);
        std::free(path);
    }
}

} // namespace
