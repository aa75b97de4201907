// What Wine's registry does not show or do by itself: the rights asked for, races and failing closes.
#include "StorageError.h"
#include "storage/RegUtil.h"
#include "storage/ZkComn_Registry.h"
#include "support/ImportPatch.h"
#include "support/ScopedKey.h"

#include <new>

using namespace ZkCommon::Storage;

namespace {

constexpr RegistryView kOwn = RegistryView::Own;

class RegistryCalls : public testing::Test {
protected:
    ScopedKey key;
    const HKEY root = key.Root();
    const std::string path = key.NarrowPath();
    ErrorSlot error;
};

TEST_F(RegistryCalls, TheRightsAndTheViewReachWindows)
{
    std::vector<REGSAM> asked;
    std::vector<bool> secured;
    const auto refuse = [&](REGSAM access) -> LSTATUS {
        asked.push_back(access);
        return ERROR_ACCESS_DENIED;
    };
    {
        ImportPatch openA("RegOpenKeyExA",
                          [&](HKEY, LPCSTR, DWORD, REGSAM access, PHKEY) { return refuse(access); });
        ImportPatch openW("RegOpenKeyExW",
                          [&](HKEY, LPCWSTR, DWORD, REGSAM access, PHKEY) { return refuse(access); });
        ImportPatch create("RegCreateKeyExA", [&](HKEY, LPCSTR, DWORD, LPSTR, DWORD, REGSAM access,
                                                  SECURITY_ATTRIBUTES* security, PHKEY, LPDWORD) {
            secured.push_back(security && security->lpSecurityDescriptor && !security->bInheritHandle);
            return refuse(access);
        });

        NameList names;
        Registry::ReadDword(root, path, "v", 0, RegistryView::Bits32, nullptr);
        Registry::DeleteKey(root, path, RegistryView::Bits64, nullptr);
        Registry::EnumKeys(names, root, path, RegistryView{3}, nullptr);
        Registry::WriteDword(root, path, "v", 0, RegistryView::Bits32, nullptr);

        wchar_t text[4];
        RegUtil::ReadStringW(root, L"k", L"v", L"", text, sizeof text);
        RegUtil::ReadString64W(root, L"k", L"v", L"", text, sizeof text);
        RegUtil::WriteString32A(root, "k", "v", "");
        RegUtil::DeleteValue32A(root, "k", "v");
    }
    EXPECT_EQ(asked,
              (std::vector<REGSAM>{0x20219, 0x10102, 0x9, 0x2021F, 0x20019, 0x20119, 0x2021F, 0xF023F}));
    EXPECT_EQ(secured, (std::vector{true, false}));
}

TEST_F(RegistryCalls, AValueThatChangesDuringAReadIsAnError)
{
    const std::pair<ScopedKey::Value, long> cases[] = {
        {{REG_BINARY, {1, 2, 3}}, 234},
        {{REG_BINARY, {1}}, 13},
        {{REG_NONE, {1, 2}}, 13},
    };
    ScopedKey::Value changed;
    ImportPatch query(
        "RegQueryValueExA",
        [&](HKEY handle, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size) -> LSTATUS {
            if (data)
                key.Set(L"v", changed);
            return query.Original<decltype(RegQueryValueExA)>()(handle, name, reserved, type, data, size);
        });
    for (const auto& [value, code] : cases) {
        key.Set(L"v", {REG_BINARY, {1, 2}});
        changed = value;
        ZkCommon::ByteArray data;
        EXPECT_FALSE(Registry::ReadBinary(root, path, "v", data, kOwn, error));
        EXPECT_EQ(error.Take(), code);
        EXPECT_EQ(data.GetSize(), 0u);
    }
}

TEST_F(RegistryCalls, ATreeDeleteFailsAtASubkeyWhoseNameBeginsWithAZero)
{
    key.CreateKey(L"hidden");
    ImportPatch name("RegEnumKeyW", [](HKEY, DWORD, LPWSTR child, DWORD) -> LSTATUS {
        child[0] = L'\0';
        return ERROR_SUCCESS;
    });
    EXPECT_FALSE(RegUtil::DeleteKeyTreeW(root, key.Path().c_str()));
}

TEST_F(RegistryCalls, AFailedCloseKeepsTheStoreOpenAndWhatWasRead)
{
    key.SetDword(L"v", 5);
    Registry store;
    store.OpenForRead(root, path, kOwn);
    ImportPatch close("RegCloseKey", [](HKEY) -> LSTATUS { return ERROR_BUSY; });

    EXPECT_STORAGE_ERROR(store.Close(false), ERROR_BUSY);
    EXPECT_EQ(store.ReadDword("v", 7), 5u);
    EXPECT_EQ(Registry::ReadDword(root, path, "v", 7, kOwn, error), 5u);
    EXPECT_EQ(error.Take(), ERROR_BUSY);
    EXPECT_FALSE(Registry::WriteDword(root, path, "v", 6, kOwn, error));
    EXPECT_EQ(error.Take(), ERROR_BUSY);
}

TEST_F(RegistryCalls, AForeignExceptionPassesATryFormButNotAHelper)
{
    Registry store;
    store.OpenForRead(root, path, kOwn);
    ImportPatch query("RegQueryValueExA", [](HKEY, LPCSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD) -> LSTATUS {
        throw std::bad_alloc();
    });

    EXPECT_THROW(store.TryReadString("v", "default", error), std::bad_alloc);
    EXPECT_EQ(Registry::ReadString(root, path, "v", "default", kOwn, error), "default");
    EXPECT_EQ(static_cast<DWORD>(error.Take()), 0x800300FDu);
}

} // namespace
