#include "system/Library.h"

#include "log/ZkDbg.h"
#include "support/ImportPatch.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ZkCommon;

namespace {

constexpr char kLibrary[] = "ZkDbg64.dll";

// The error code of a call, whose truth value must agree with it.
template <typename Call>
DWORD CodeOf(Call call)
{
    DWORD error = 99;
    const bool succeeded = call(&error);
    EXPECT_EQ(succeeded, error == 0);
    return error;
}

#define CODE_OF(call) CodeOf([&](DWORD* error) { return call; })

TEST(Library, HoldsOneLibraryUntilItIsFreedOrDestroyed)
{
    {
        Library::Base library;
        FARPROC entry = nullptr;
        EXPECT_EQ(CODE_OF(library.Unload(error)), 6u);
        EXPECT_EQ(CODE_OF(library.GetProcAddress(&entry, "ZkDbgTrace", error)), 6u);
        EXPECT_EQ(CODE_OF(library.Load(nullptr, false, error)), 160u);
        EXPECT_EQ(CODE_OF(library.Load("Missing.dll", false, error)), 126u);
        EXPECT_EQ(CODE_OF(library.Load(kLibrary, false, error)), 0u);
        EXPECT_EQ(CODE_OF(library.Load("kernel32.dll", false, error)), 5010u);

        EXPECT_EQ(CODE_OF(library.GetProcAddressW(&entry, L"ZkDbgTrace", error)), 0u);
        EXPECT_EQ(CODE_OF(library.GetProcAddressW(&entry, nullptr, error)), 160u);
        EXPECT_EQ(entry, GetProcAddress(GetModuleHandleA(kLibrary), "ZkDbgTrace"));
        EXPECT_EQ(CODE_OF(library.GetProcAddress(nullptr, "ZkDbgTrace", error)), 160u);
        EXPECT_EQ(CODE_OF(library.GetProcAddress(&entry, "Missing", error)), 127u);
        EXPECT_EQ(entry, nullptr);

        ImportPatch refuse("FreeLibrary", [](HMODULE) -> BOOL {
            SetLastError(ERROR_BUSY);
            return FALSE;
        });
        EXPECT_EQ(CODE_OF(library.Unload(error)), DWORD{ERROR_BUSY});
        EXPECT_TRUE(library.IsLoaded());
    }
    EXPECT_EQ(GetModuleHandleA(kLibrary), nullptr);
}

TEST(Library, RetriesOnlyAFailedInitialisationAndOnlyWhenAsked)
{
    const struct {
        bool retry;
        int failedInitialisations;
        const char* name;
        int attempts;
        DWORD error;
    } cases[] = {{false, 1, kLibrary, 1, 1114},
                 {true, 10, kLibrary, 11, 0},
                 {true, 11, kLibrary, 11, 1114},
                 {true, 2, "Missing.dll", 3, 126}};
    for (const auto& test : cases) {
        int attempts = 0;
        std::vector<DWORD> waits;
        ImportPatch sleep("Sleep", [&](DWORD ms) { waits.push_back(ms); });
        ImportPatch load("LoadLibraryA", [&](const char* name) -> HMODULE {
            if (++attempts > test.failedInitialisations)
                return load.Original<decltype(LoadLibraryA)>()(name);
            SetLastError(ERROR_DLL_INIT_FAILED);
            return nullptr;
        });
        EXPECT_EQ(CODE_OF(Library::Base().Load(test.name, test.retry, error)), test.error);
        EXPECT_EQ(attempts, test.attempts);
        EXPECT_EQ(waits, std::vector<DWORD>(test.attempts - 1, 10));
    }
}

TEST(Library, TheTraceBindingIsReadyOnlyWithAllItsEntryPoints)
{
    Library::ZkDbg binding;
    EXPECT_EQ(CODE_OF(binding.Load(kLibrary, false, error)), 0u);
    EXPECT_TRUE(binding.IsReady());
    EXPECT_EQ(CODE_OF(binding.Load(kLibrary, false, error)), 5010u);
    EXPECT_EQ(CODE_OF(binding.Unload(error)), 0u);
    EXPECT_FALSE(binding.IsReady() || binding.ZkDbgTrace || GetModuleHandleA(kLibrary));

    ImportPatch lackOne("GetProcAddress", [&](HMODULE module, const char* name) {
        const bool lacking = std::string_view(name) == "ZkDbgUninitialize";
        return lackOne.Original<decltype(GetProcAddress)>()(module, lacking ? "Missing" : name);
    });
    EXPECT_EQ(CODE_OF(binding.Load(kLibrary, false, error)), 127u);
    EXPECT_TRUE(binding.IsLoaded() && !binding.IsReady());
    EXPECT_EQ(CODE_OF(binding.Load(kLibrary, false, error)), 5010u);
    EXPECT_EQ(CODE_OF(binding.Unload(error)), 6u);
}

} // namespace
