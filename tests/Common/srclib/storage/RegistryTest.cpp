#include "storage/ZkComn_Registry.h"

#include "StorageError.h"
#include "support/ScopedKey.h"

#include <algorithm>

using namespace ZkCommon::Storage;
using ZkCommon::ByteArray;
using Value = ScopedKey::Value;

namespace {

constexpr RegistryView kOwn = RegistryView::Own;

bool IsKeyHandle(HKEY handle)
{
    return RegQueryValueExW(handle, L"missing", nullptr, nullptr, nullptr, nullptr) == ERROR_FILE_NOT_FOUND;
}

class RegistryTest : public testing::Test {
protected:
    ScopedKey key;
    const HKEY root = key.Root();
    const std::string path = key.NarrowPath();
    Registry store;
    ErrorSlot error;
};

TEST_F(RegistryTest, OnlyCreateMakesAMissingKey)
{
    const std::string deep = path + "\\a\\b";
    EXPECT_STORAGE_ERROR(store.OpenForRead(root, deep, kOwn), 2);
    EXPECT_STORAGE_ERROR(store.OpenForWrite(root, deep, kOwn), 2);
    EXPECT_STORAGE_ERROR(store.OpenForEnumerate(root, deep, kOwn), 2);
    EXPECT_STORAGE_ERROR(store.OpenForRead(nullptr, deep, kOwn), 160);
    EXPECT_STORAGE_ERROR(store.Create(root, nullptr, kOwn), 160);
    EXPECT_STORAGE_ERROR(store.CheckOpened(), 6);

    EXPECT_TRUE(store.Create(root, deep, kOwn));
    EXPECT_TRUE(key.HasKey(L"a\\b"));
    EXPECT_EQ(store.GetRootKey(), root);
    EXPECT_EQ(store.GetPath(), deep);
}

TEST_F(RegistryTest, AKeyIsJoinedToTheSubPathWithOneBackslash)
{
    const std::string slashed = path + "\\";
    const std::string full = path + "\\B";
    Base& base = store;
    base.Create(Key(Key::Kind::Registry, root, path.c_str()), "B");
    EXPECT_EQ(store.GetPath(), full);
    base.OpenForRead(Key(Key::Kind::RegistryAlias, root, path.c_str()), nullptr);
    EXPECT_EQ(store.GetPath(), slashed);
    base.OpenForWrite(Key(Key::Kind::Registry, root, slashed.c_str()), "B");
    EXPECT_EQ(store.GetPath(), full);
    base.OpenForEnumerate(Key(Key::Kind::Registry, root, nullptr), path);
    EXPECT_EQ(store.GetPath(), path);
    EXPECT_STORAGE_ERROR(base.OpenForRead(Key(Key::Kind::Registry, root, nullptr), nullptr), 160);
}

TEST_F(RegistryTest, TheWayOfOpeningLimitsWhatTheStoreMayDo)
{
    store.OpenForWrite(root, path, kOwn);
    EXPECT_TRUE(store.WriteDword("v", 1));
    EXPECT_STORAGE_ERROR(store.ReadDword("v", 0), 5);
    store.OpenForRead(root, path, kOwn);
    EXPECT_STORAGE_ERROR(store.WriteDword("v", 2), 5);
    store.OpenForEnumerate(root, path, kOwn);
    EXPECT_STORAGE_ERROR(store.WriteDword("v", 2), 5);
    EXPECT_EQ(store.ReadDword("v", 0), 1u);
}

TEST_F(RegistryTest, TheKeyIsClosedByCloseByReopeningAndByDestruction)
{
    store.OpenForRead(root, path, kOwn);
    const HKEY first = store.GetHandle();
    EXPECT_STORAGE_ERROR(store.OpenForRead(root, path + "\\missing", kOwn), 2);
    EXPECT_TRUE(IsKeyHandle(first));
    EXPECT_EQ(store.GetPath(), path);

    store.OpenForRead(root, path, kOwn);
    const HKEY second = store.GetHandle();
    EXPECT_FALSE(IsKeyHandle(first));
    EXPECT_TRUE(store.Close(true));
    EXPECT_FALSE(IsKeyHandle(second));

    auto other = std::make_unique<Registry>();
    other->OpenForRead(root, path, kOwn);
    const HKEY third = other->GetHandle();
    std::unique_ptr<Base>(std::move(other)).reset();
    EXPECT_FALSE(IsKeyHandle(third));
}

TEST_F(RegistryTest, ResetHandsTheKeyOverAndALoneHandleIsOnlyBorrowed)
{
    store.OpenForRead(root, path, kOwn);
    const ZkCommon::UniqueKey handle(store.GetHandle());
    store.Reset();
    Registry().SetHandle(handle.Get());
    EXPECT_TRUE(IsKeyHandle(handle.Get()));
}

TEST_F(RegistryTest, AClosedStoreRefusesEverything)
{
    store.Create(root, path, kOwn);
    store.Close(false);
    NameList names;
    EXPECT_STORAGE_ERROR(store.Close(false), 6);
    EXPECT_STORAGE_ERROR(store.Flush(), 6);
    EXPECT_STORAGE_ERROR(store.DeleteKey(), 6);
    EXPECT_STORAGE_ERROR(store.ReadString("v", ""), 6);
    EXPECT_STORAGE_ERROR(store.WriteQword("v", 0), 6);
    EXPECT_STORAGE_ERROR(store.EnumValues(names), 6);
}

TEST_F(RegistryTest, OnlyKeysWithoutSubkeysAreDeleted)
{
    key.CreateKey(L"A\\B\\C");
    store.OpenForWrite(root, path + "\\A\\B", kOwn);
    EXPECT_STORAGE_ERROR(store.DeleteKey(), 5);
    EXPECT_STORAGE_ERROR(store.DeleteSubKey("missing"), 2);
    EXPECT_TRUE(store.DeleteSubKey("C"));
    EXPECT_TRUE(key.HasKey(L"A\\B"));
    EXPECT_TRUE(store.DeleteKey());
    EXPECT_FALSE(key.HasKey(L"A\\B"));
    EXPECT_TRUE(key.HasKey(L"A"));
    EXPECT_TRUE(store.Close(false));
}

TEST_F(RegistryTest, WritesStoreTypeAndBytes)
{
    store.Create(root, path, kOwn);
    store.WriteString(nullptr, "ab");
    EXPECT_EQ(key.Get(L""), (Value{REG_SZ, {'a', 0, 'b', 0, 0, 0}}));
    store.WriteString("v", std::string("a\0b", 3));
    EXPECT_EQ(key.Get(L"v"), (Value{REG_SZ, {'a', 0, 0, 0, 0, 0, 0, 0}}));
    store.WriteDword("v", 0x01020304);
    EXPECT_EQ(key.Get(L"v"), (Value{REG_DWORD, {4, 3, 2, 1}}));
    store.WriteQword("v", 0x0100000000000002);
    EXPECT_EQ(key.Get(L"v"), (Value{REG_QWORD, {2, 0, 0, 0, 0, 0, 0, 1}}));
    store.WriteBinary("v", ByteArray());
    EXPECT_EQ(key.Get(L"v"), (Value{REG_BINARY, {}}));

    EXPECT_TRUE(store.DeleteValue("v"));
    EXPECT_STORAGE_ERROR(store.DeleteValue("v"), 2);
}

TEST_F(RegistryTest, TextEndsAtItsFirstZeroOrItsSize)
{
    const std::pair<Value, const char*> cases[] = {
        {{REG_SZ, {'a', 0, 'b', 0}}, "ab"},
        {{REG_SZ, {'a', 0, 0, 0, 'b', 0, 0, 0}}, "a"},
        {{REG_SZ, {}}, ""},
    };
    store.OpenForRead(root, path, kOwn);
    for (const auto& [stored, text] : cases) {
        key.Set(L"v", stored);
        EXPECT_EQ(store.ReadString("v", "default"), text);
    }
}

TEST_F(RegistryTest, ReadsRefuseAnotherTypeOrSize)
{
    const struct {
        Value stored;
        long text, dword, qword, binary;
    } cases[] = {
        {{REG_EXPAND_SZ, {'a', 0, 0, 0}}, 13, 13, 13, 13},
        {{REG_DWORD, {1, 2}}, 13, 13, 13, 13},
        {{REG_DWORD, {1, 2, 3, 4, 5, 6, 7, 8}}, 13, 234, 13, 13},
        {{REG_QWORD, {1, 2, 3, 4}}, 13, 13, 13, 13},
        {{REG_BINARY, {1, 2, 3, 4}}, 13, 13, 13, -1},
        {{REG_BINARY, {}}, 13, 13, 13, 160},
    };
    store.OpenForRead(root, path, kOwn);
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        key.Set(L"v", c.stored);
        ByteArray data;
        EXPECT_STORAGE_ERROR(store.ReadString("v", "default"), c.text);
        EXPECT_STORAGE_ERROR(store.ReadDword("v", 7), c.dword);
        EXPECT_STORAGE_ERROR(store.ReadQword("v", 7), c.qword);
        EXPECT_STORAGE_ERROR(store.ReadBinary("v", data), c.binary);
    }
}

TEST_F(RegistryTest, TryFormsTouchTheErrorOnlyWhenTheyGiveTheDefault)
{
    store.Create(root, path, kOwn);
    ByteArray data;
    EXPECT_EQ(store.TryReadString("text", "default", error), "default");
    EXPECT_EQ(error.Take(), 2);
    EXPECT_EQ(store.TryReadDword("dword", 7, nullptr), 7u);
    EXPECT_EQ(store.TryReadQword("qword", 7, error), 7u);
    EXPECT_EQ(error.Take(), 2);
    EXPECT_FALSE(store.TryReadBinary("binary", data, error));
    EXPECT_EQ(error.Take(), 2);

    key.SetString(L"text", L"abc");
    key.SetDword(L"dword", 5);
    key.Set(L"qword", {REG_QWORD, {0, 0, 0, 0, 1, 0, 0, 0}});
    key.Set(L"binary", {REG_BINARY, {1, 0, 3}});
    EXPECT_EQ(store.TryReadString("text", "default", error), "abc");
    EXPECT_EQ(store.TryReadDword("dword", 7, error), 5u);
    EXPECT_EQ(store.TryReadQword("qword", 7, error), 1ull << 32);
    EXPECT_TRUE(store.TryReadBinary("binary", data, error));
    EXPECT_EQ(std::vector(data.GetData(), data.GetData() + data.GetSize()), (std::vector<BYTE>{1, 0, 3}));
    EXPECT_EQ(error.Take(), ErrorSlot::kUntouched);
}

TEST_F(RegistryTest, EnumerationAppendsUntilANameIsTooLong)
{
    store.OpenForEnumerate(root, path, kOwn);
    NameList names{"first"};
    EXPECT_TRUE(store.EnumKeys(names));
    key.SetDword(L"value", 1);
    key.CreateKey(std::wstring(254, L'a'));
    key.CreateKey(std::wstring(255, L'b'));
    EXPECT_TRUE(store.EnumValues(names));
    EXPECT_STORAGE_ERROR(store.EnumKeys(names), 234);
    EXPECT_EQ(names, (NameList{"first", "value", std::string(254, 'a')}));
}

TEST_F(RegistryTest, HelpersDoOneOperationInOneCall)
{
    const std::string deep = path + "\\a\\b";
    ByteArray written(2);
    written.CopyFrom("xy", 2);
    EXPECT_TRUE(Registry::WriteDword(root, deep, "dword", 5, kOwn, error));
    EXPECT_EQ(error.Take(), 0);
    EXPECT_TRUE(Registry::WriteQword(root, deep, "qword", 1ull << 40, kOwn, error));
    EXPECT_TRUE(Registry::WriteString(root, deep, "text", "abc", kOwn, error));
    EXPECT_TRUE(Registry::WriteBinary(root, deep, "binary", written, kOwn, error));

    ByteArray read;
    EXPECT_EQ(Registry::ReadDword(root, deep, "dword", 7, kOwn, error), 5u);
    EXPECT_EQ(Registry::ReadQword(root, deep, "qword", 7, kOwn, error), 1ull << 40);
    EXPECT_EQ(Registry::ReadString(root, deep, "text", "default", kOwn, error), "abc");
    EXPECT_TRUE(Registry::ReadBinary(root, deep, "binary", read, kOwn, error));
    EXPECT_EQ(std::string(read.GetData(), read.GetData() + read.GetSize()), "xy");
    EXPECT_FALSE(Registry::ReadBinary(root, deep, "binary", read, kOwn, error));
    EXPECT_EQ(error.Take(), 5010);

    NameList names;
    EXPECT_TRUE(Registry::DeleteValue(root, deep, "qword", kOwn, error));
    EXPECT_TRUE(Registry::EnumKeys(names, root, path, kOwn, error));
    EXPECT_TRUE(Registry::EnumValues(names, root, deep, kOwn, error));
    std::ranges::sort(names);
    EXPECT_EQ(names, (NameList{"a", "binary", "dword", "text"}));
    EXPECT_TRUE(Registry::DeleteKey(root, deep, kOwn, error));
    EXPECT_FALSE(key.HasKey(L"a\\b"));
}

TEST_F(RegistryTest, HelpersReportAFailureInsteadOfThrowing)
{
    key.SetString(L"text", L"abc");
    EXPECT_EQ(Registry::ReadDword(root, path, "text", 7, kOwn, error), 7u);
    EXPECT_EQ(error.Take(), 13);
    EXPECT_EQ(Registry::ReadString(root, path + "\\missing", "text", "default", kOwn, error), "default");
    EXPECT_EQ(error.Take(), 2);
    EXPECT_FALSE(Registry::WriteDword(root, nullptr, "v", 1, kOwn, error));
    EXPECT_EQ(error.Take(), 160);
    EXPECT_FALSE(Registry::DeleteValue(root, path + "\\missing", "v", kOwn, nullptr));
    EXPECT_FALSE(key.HasKey(L"missing"));
}

} // namespace
