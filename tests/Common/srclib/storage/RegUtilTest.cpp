#include "storage/RegUtil.h"

#include "base/Owner.h"
#include "support/ScopedKey.h"
#include "support/TempFolder.h"
#include "system/Library.h"

#include <gtest/gtest.h>

using namespace RegUtil;
using Value = ScopedKey::Value;

namespace {

class RegUtilTest : public testing::Test {
protected:
    ScopedKey key;
    const HKEY root = key.Root();
    const std::string narrowPath = key.NarrowPath();
    const char* pathA = narrowPath.c_str();
    const wchar_t* pathW = key.Path().c_str();
};

TEST_F(RegUtilTest, NumbersNeedTheirExactTypeAndSize)
{
    const struct {
        Value stored;
        DWORD asDword;
        std::uint64_t asQword;
    } cases[] = {
        {{REG_DWORD, {1, 2, 3, 4}}, 0x04030201, ~0ull},
        {{REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}}, 7, 0x0807060504030201},
        {{REG_DWORD, {1, 2}}, 7, ~0ull},
        {{REG_DWORD, {1, 2, 3, 4, 5, 6, 7, 8}}, 7, ~0ull},
        {{REG_QWORD, {1, 2, 3, 4}}, 7, ~0ull},
        {{REG_DWORD_BIG_ENDIAN, {1, 2, 3, 4}}, 7, ~0ull},
        {{REG_SZ, {'1', 0, 0, 0}}, 7, ~0ull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        key.Set(L"v", c.stored);
        EXPECT_EQ(ReadDwordA(root, pathA, "v", 7), c.asDword);
        EXPECT_EQ(ReadDwordW(root, pathW, L"v", 7), c.asDword);
        EXPECT_EQ(ReadQwordA(root, pathA, "v", -1), c.asQword);
    }

    key.SetDword(L"", 1);
    EXPECT_EQ(ReadDwordW(root, pathW, nullptr, 7), 7u);
    EXPECT_EQ(ReadDwordW(root, pathW, L"missing", 7), 7u);
}

TEST_F(RegUtilTest, TextIsWholeAndTerminatedOrTheDefault)
{
    const struct {
        Value stored;
        BOOL result;
        const wchar_t* text;
    } cases[] = {
        {{REG_SZ, {'a', 0, 'b', 0, 'c', 0, 0, 0}}, TRUE, L"abc"},
        {{REG_SZ, {'a', 0, 'b', 0, 'c', 0, 0, 0, 0}}, FALSE, L"no"},
        {{REG_SZ, {'a', 0, 'b', 0, 'c', 0, 'd', 0}}, FALSE, L"no"},
        {{REG_SZ, {'a', 0, 'b', 0, 'c', 0}}, TRUE, L"abc"},
        {{REG_SZ, {}}, TRUE, L""},
        {{REG_BINARY, {'a', 0, 'b'}}, TRUE, L"ab"},
        {{REG_DWORD, {'a', 0, 'b', 0}}, TRUE, L"ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        key.Set(L"v", c.stored);
        wchar_t out[] = L"\x2323\x2323\x2323\x2323#";
        EXPECT_EQ(ReadStringW(root, pathW, L"v", L"no", out, 8), c.result);
        EXPECT_STREQ(out, c.text);
        EXPECT_EQ(out[4], L'#');
    }
}

TEST_F(RegUtilTest, ADefaultNeverOverrunsTheBuffer)
{
    wchar_t wide[] = L"#####";
    EXPECT_FALSE(ReadStringW(root, pathW, L"v", L"default", wide, 1));
    EXPECT_STREQ(wide, L"#####");
    EXPECT_FALSE(ReadStringW(root, pathW, L"v", L"default", wide, 7));
    EXPECT_EQ(std::wstring(wide, 5), std::wstring(L"de\0##", 5));

    char narrow[] = "#####";
    EXPECT_FALSE(ReadStringA(root, pathA, "v", "default", narrow, 4));
    EXPECT_EQ(std::string(narrow, 5), std::string("def\0#", 5));
    key.Remove();
    EXPECT_FALSE(ReadStringA(root, pathA, "v", "x", narrow, 4));
    EXPECT_EQ(std::string(narrow, 5), std::string("x\0\0\0#", 5));
}

TEST_F(RegUtilTest, BinaryReadsRespectTheCapacity)
{
    key.Set(L"v", {REG_BINARY, {1, 2, 3}});
    std::vector<BYTE> out(3, 9);
    DWORD size = 9;
    EXPECT_FALSE(ReadBinaryW(root, pathW, L"v", out.data(), 2, &size));
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(out[2], 9);

    EXPECT_TRUE(ReadBinaryW(root, pathW, L"v", nullptr, 0, &size));
    EXPECT_EQ(size, 3u);
    EXPECT_FALSE(ReadBinaryA(root, pathA, "missing", out.data(), 3, &size));
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(ReadBinaryA(root, pathA, "v", out.data(), 3, &size));
    EXPECT_EQ(out, (std::vector<BYTE>{1, 2, 3}));
}

TEST_F(RegUtilTest, WritesCreateTheKeyAndStoreTypeAndBytes)
{
    const auto expectStored = [&](BOOL result, const Value& value, int line = __builtin_LINE()) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(result);
        EXPECT_EQ(key.Get(L"v"), value);
        key.Remove();
    };
    const BYTE data[] = {5, 0, 6};
    expectStored(WriteDwordA(root, pathA, "v", 0x01020304), {REG_DWORD, {4, 3, 2, 1}});
    expectStored(WriteDwordW(root, pathW, L"v", 0x01020304), {REG_DWORD, {4, 3, 2, 1}});
    expectStored(WriteQwordA(root, pathA, "v", 0x0100000000000002), {REG_QWORD, {2, 0, 0, 0, 0, 0, 0, 1}});
    expectStored(WriteStringA(root, pathA, "v", "a"), {REG_SZ, {'a', 0, 0, 0}});
    expectStored(WriteStringW(root, pathW, L"v", L"\x20AC"), {REG_SZ, {0xAC, 0x20, 0, 0}});
    expectStored(WriteStringW(root, pathW, L"v", L""), {REG_SZ, {0, 0}});
    expectStored(WriteBinaryA(root, pathA, "v", data, 3), {REG_BINARY, {5, 0, 6}});
    expectStored(WriteBinaryW(root, pathW, L"v", data, 2), {REG_BINARY, {5, 0}});

    EXPECT_FALSE(WriteStringW(root, pathW, L"v", nullptr));
    EXPECT_FALSE(WriteDwordW(nullptr, pathW, L"v", 1));
    EXPECT_FALSE(key.HasKey());
}

TEST_F(RegUtilTest, ImportStoresAFileAndAMissingOneChangesNothing)
{
    TempFolder folder;
    EXPECT_TRUE(ImportFileToBinaryA(root, pathA, "v", folder.Write("full", {"a\0b", 3}).string().c_str()));
    const auto missing = folder.Path() / "missing";
    EXPECT_FALSE(ImportFileToBinaryA(root, pathA, "v", missing.string().c_str()));
    EXPECT_FALSE(exists(missing));
    EXPECT_EQ(key.Get(L"v"), (Value{REG_BINARY, {'a', 0, 'b'}}));

    EXPECT_TRUE(ImportFileToBinaryA(root, pathA, "v", folder.Write("empty", "").string().c_str()));
    EXPECT_EQ(key.Get(L"v"), (Value{REG_BINARY, {}}));
}

TEST_F(RegUtilTest, AValueExistsUntilItIsDeleted)
{
    key.SetDword(L"a", 0);
    key.SetDword(L"w", 0);
    EXPECT_TRUE(ValueExistsA(root, pathA, "a"));
    EXPECT_TRUE(DeleteValueA(root, pathA, "a"));
    EXPECT_FALSE(ValueExistsA(root, pathA, "a"));

    EXPECT_TRUE(ValueExistsW(root, pathW, L"w"));
    EXPECT_TRUE(DeleteValueW(root, pathW, L"w"));
    EXPECT_FALSE(ValueExistsW(root, pathW, L"w"));
    EXPECT_FALSE(DeleteValueW(root, pathW, L"w"));
}

TEST_F(RegUtilTest, AFailedKeyDeleteIsFalseWithTheReasonAsLastError)
{
    key.CreateKey(L"a\\b");
    EXPECT_FALSE(DeleteKeyA(root, pathA, "a"));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
    EXPECT_FALSE(DeleteKeyW(root, (key.Path() + L"\\missing").c_str(), L"a"));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});

    EXPECT_TRUE(DeleteKeyW(root, pathW, L"a\\b"));
    EXPECT_TRUE(KeyExistsA(root, (narrowPath + "\\a").c_str()));
    EXPECT_TRUE(DeleteKeyA(root, pathA, "a"));
    EXPECT_FALSE(KeyExistsA(root, (narrowPath + "\\a").c_str()));
}

TEST_F(RegUtilTest, TreeDeleteRemovesAnyDepthAndNothingBeside)
{
    const std::wstring longName(250, L'n');
    key.CreateKey(L"tree\\a\\" + longName + L"\\" + longName + L"\\" + longName);
    key.CreateKey(L"tree\\b\\c");
    key.CreateKey(L"tree\\d");
    key.CreateKey(L"tree2");

    const std::wstring tree = key.Path() + L"\\tree";
    EXPECT_TRUE(DeleteKeyTreeW(root, (tree + L"\\b\\").c_str()));
    EXPECT_FALSE(key.HasKey(L"tree\\b"));
    EXPECT_TRUE(DeleteKeyTreeW(root, tree.c_str()));
    EXPECT_FALSE(key.HasKey(L"tree"));
    EXPECT_TRUE(key.HasKey(L"tree2"));
    EXPECT_TRUE(DeleteKeyTreeW(root, tree.c_str()));
}

// Makes `link` a symbolic link to `target`, both below `key`.
void Link(const ScopedKey& key, const std::wstring& link, const std::wstring& target)
{
    struct {
        ULONG size;
        wchar_t text[MAX_PATH];
    } name{};
    constexpr int kKeyNameInformation = 3;
    ZkCommon::Library::Base ntdll;
    LONG(NTAPI * queryKey)(HANDLE, int, void*, ULONG, ULONG*) = nullptr;
    ASSERT_TRUE(ntdll.Load("ntdll.dll") && ntdll.Bind(queryKey, "NtQueryKey"));
    ZkCommon::UniqueKey own, created;
    ULONG used = 0;
    ASSERT_EQ(RegOpenKeyW(key.Root(), key.Path().c_str(), own.Put()), ERROR_SUCCESS);
    ASSERT_EQ(queryKey(own.Get(), kKeyNameInformation, &name, sizeof name, &used), 0);

    const std::wstring absolute = name.text + (L"\\" + target);
    ASSERT_EQ(RegCreateKeyExW(own.Get(), link.c_str(), 0, nullptr, REG_OPTION_CREATE_LINK, KEY_ALL_ACCESS,
                              nullptr, created.Put(), nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(created.Get(), L"SymbolicLinkValue", 0, REG_LINK,
                             reinterpret_cast<const BYTE*>(absolute.data()), absolute.size() * 2),
              ERROR_SUCCESS);
    ASSERT_EQ(key.HasKey(link), key.HasKey(target));
}

TEST_F(RegUtilTest, TreeDeleteRemovesALinkAndNeverItsTarget)
{
    key.CreateKey(L"sibling\\child");
    key.CreateKey(L"leaf");
    for (const wchar_t* target : {L"sibling", L"leaf", L"tree", L"missing"}) {
        for (const wchar_t* start : {L"\\tree\\l", L"\\tree\\l\\", L"\\tree"}) {
            SCOPED_TRACE(testing::Message() << start << " with a link to " << target);
            key.CreateKey(L"tree");
            // This fails if the link of the round before is still there.
            ASSERT_NO_FATAL_FAILURE(Link(key, L"tree\\l", target));
            EXPECT_TRUE(DeleteKeyTreeW(root, (key.Path() + start).c_str()));
            ASSERT_TRUE(key.HasKey(L"sibling\\child") && key.HasKey(L"leaf"));
        }
        EXPECT_FALSE(key.HasKey(L"tree"));
    }
}

TEST_F(RegUtilTest, TreeDeleteRefusesAnEmptyOrOverlongPath)
{
    const std::wstring twoLevels = std::wstring(250, L'a') + L"\\" + std::wstring(250, L'b') + L"\\";
    const std::wstring longest = twoLevels + std::wstring(17, L'c');
    const std::wstring overlong = longest + L"c";
    key.CreateKey(longest);
    key.CreateKey(overlong);
    ZkCommon::UniqueKey own;
    ASSERT_EQ(RegOpenKeyW(root, pathW, own.Put()), ERROR_SUCCESS);

    for (const wchar_t* path : {static_cast<const wchar_t*>(nullptr), L"", L"\\", overlong.c_str()})
        EXPECT_FALSE(DeleteKeyTreeW(own.Get(), path));
    EXPECT_TRUE(key.HasKey(longest));
    EXPECT_TRUE(DeleteKeyTreeW(own.Get(), longest.c_str()));
    EXPECT_FALSE(key.HasKey(longest));
    EXPECT_TRUE(key.HasKey(overlong));
}

} // namespace
