#include "system/DynLib.h"

#include "support/ImportPatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Two libraries of the system that nothing else brings into the test program.
constexpr char kFirst[] = "msimg32.dll";
constexpr char kSecond[] = "dciman32.dll";

bool IsLoaded(const char* name)
{
    return GetModuleHandleA(name) != nullptr;
}

class Binding : public DynLib {
public:
    std::vector<bool> hookCalls;
    void (*present)() = nullptr;
    void (*absent)() = [] {};

private:
    void ResolveProcs(bool loaded) override
    {
        hookCalls.push_back(loaded);
        Bind(present, "AlphaBlend", loaded);
        Bind(absent, "NoSuchExport", loaded);
    }
};

TEST(Module, HoldsOnlyTheLastLibraryAndFreesItAtTheEnd)
{
    {
        Module module(kFirst);
        EXPECT_TRUE(IsLoaded(kFirst));
        EXPECT_TRUE(module.Load(kSecond));
        EXPECT_FALSE(IsLoaded(kFirst));
        EXPECT_TRUE(IsLoaded(kSecond));
    }
    EXPECT_FALSE(IsLoaded(kSecond));
}

TEST(DynLib, EntryPointsAreBoundOnlyWhileTheLibraryIsHeld)
{
    Binding binding;
    EXPECT_TRUE(binding.Unload());
    ASSERT_TRUE(binding.Load(kFirst));
    EXPECT_NE(binding.present, nullptr);
    EXPECT_EQ(binding.absent, nullptr);
    EXPECT_TRUE(binding.Unload());
    EXPECT_EQ(binding.present, nullptr);

    ASSERT_TRUE(binding.Load(kFirst));
    EXPECT_FALSE(binding.Load("no-such-library.dll"));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});
    EXPECT_EQ(binding.present, nullptr);
    EXPECT_FALSE(IsLoaded(kFirst));
    EXPECT_EQ(binding.hookCalls, (std::vector{false, true, false, true, false}));
}

TEST(DynLib, ALibraryThatCannotBeFreedStaysHeldForAnotherTry)
{
    Binding binding;
    ASSERT_TRUE(binding.Load(kFirst));
    {
        ImportPatch refuse("FreeLibrary", [](HMODULE) -> BOOL { return FALSE; });
        EXPECT_FALSE(binding.Unload());
        EXPECT_NE(binding.present, nullptr);
        EXPECT_FALSE(binding.Load(kSecond));
        EXPECT_FALSE(IsLoaded(kSecond));
    }
    EXPECT_TRUE(binding.Unload());
    EXPECT_FALSE(IsLoaded(kFirst));
}

} // namespace
