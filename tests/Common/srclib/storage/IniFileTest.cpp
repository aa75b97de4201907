#include "storage/ZkComn_IniFile.h"

#include "StorageError.h"
#include "support/TempFolder.h"

#include <fstream>

using namespace ZkCommon::Storage;

namespace {

class IniFileTest : public testing::Test {
protected:
    std::string Content() const
    {
        std::ifstream file(path);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    TempFolder folder;
    const std::string path = (folder.Path() / "a.ini").string();
    IniFile store;
    ErrorSlot error;
};

TEST_F(IniFileTest, AKeyNamesTheFileWithOrWithoutABackslash)
{
    folder.Write("a.ini", "[Other]\r\nn=1\r\n[S]\r\nn=12\r\n");
    const std::string plain = folder.Path().string();
    const std::string slashed = plain + "\\";
    Base& base = store;
    for (const Key& key :
         {Key(Key::Kind::IniFile, plain.c_str(), "a.ini"), Key(Key::Kind::IniFile, slashed.c_str(), "a.ini"),
          Key(Key::Kind::IniFile, nullptr, path.c_str())}) {
        EXPECT_TRUE(base.OpenForRead(key, "S"));
        EXPECT_EQ(base.ReadDword("n", 7), 12u);
        EXPECT_TRUE(base.Create(key, "Other"));
        EXPECT_EQ(base.ReadDword("n", 7), 1u);
        EXPECT_TRUE(base.Close(false));
    }
}

TEST_F(IniFileTest, WhatIsMissingReadsAsTheDefault)
{
    store.OpenForRead(path, "S");
    EXPECT_EQ(store.ReadString("v", "default"), "default");
    EXPECT_FALSE(std::filesystem::exists(path));

    folder.Write("a.ini", "[S]\r\nother=1\r\n");
    EXPECT_EQ(store.ReadString("v", nullptr), "");
    EXPECT_EQ(store.ReadDword("v", 0xFFFFFFFF), 0xFFFFFFFFu);
}

TEST_F(IniFileTest, TextOfAnyLengthIsReadWhole)
{
    store.Create(path, "S");
    for (const std::size_t length : {0, 254, 255, 256, 511, 3000}) {
        const std::string text(length, 'x');
        store.WriteString("v", text);
        EXPECT_EQ(store.ReadString("v", "default"), text);
    }
}

TEST_F(IniFileTest, WritesAndDeletesReachTheFile)
{
    store.Create(path, "S");
    EXPECT_TRUE(store.WriteDword("big", 4294967295));
    EXPECT_TRUE(store.WriteDword("zero", 0));
    EXPECT_TRUE(store.WriteString("empty", nullptr));
    EXPECT_EQ(Content(), "[S]\nbig=4294967295\nzero=0\nempty=\n");
    EXPECT_EQ(store.ReadDword("big", 0), 4294967295u);

    EXPECT_TRUE(store.DeleteValue("zero"));
    EXPECT_STORAGE_ERROR(store.DeleteValue(nullptr), 160);
    EXPECT_EQ(Content(), "[S]\nbig=4294967295\nempty=\n");

    IniFile::WriteString(path, "Kept", "v", "text", nullptr);
    EXPECT_TRUE(store.DeleteSection());
    EXPECT_EQ(Content(), "[Kept]\nv=text\n");
}

TEST_F(IniFileTest, AFlushThatWorkedIsNoFailure)
{
    store.Open(path, "S");
    EXPECT_TRUE(store.Flush());
    store.WriteDword("v", 1);
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_TRUE(store.Close(true));
}

TEST_F(IniFileTest, AFailedWriteThrowsTheSystemsCode)
{
    store.Create((folder.Path() / "missing" / "a.ini").string(), "S");
    EXPECT_STORAGE_ERROR(store.WriteDword("v", 1), ERROR_PATH_NOT_FOUND);
}

TEST_F(IniFileTest, EmptyArgumentsAndAClosedStoreAreRefused)
{
    EXPECT_STORAGE_ERROR(store.Open("", "S"), 160);
    EXPECT_STORAGE_ERROR(store.Create(Key(Key::Kind::IniFile, "C:", "a.ini"), nullptr), 160);
    EXPECT_STORAGE_ERROR(store.OpenForRead(Key(), "S"), 160);

    store.Open(path, "S");
    EXPECT_STORAGE_ERROR(store.ReadString("", "default"), 160);
    store.Close(false);
    EXPECT_STORAGE_ERROR(store.ReadString("v", ""), 160);
    EXPECT_STORAGE_ERROR(store.ReadDword("v", 0), 160);
    EXPECT_STORAGE_ERROR(store.WriteDword("v", 0), 160);
    EXPECT_STORAGE_ERROR(store.DeleteSection(), 160);
    EXPECT_STORAGE_ERROR(store.Close(true), 160);
    EXPECT_TRUE(store.Close(false));
}

TEST_F(IniFileTest, OperationsItDoesNotOfferGiveFalseOrTheDefault)
{
    folder.Write("a.ini", "[S]\r\nv=1\r\n");
    const Key key(Key::Kind::IniFile, nullptr, path.c_str());
    store.OpenForRead(key, "S");
    EXPECT_EQ(store.TryReadString("v", "default", error), "default");
    EXPECT_EQ(store.TryReadDword("v", 7, error), 7u);

    ZkCommon::ByteArray data;
    NameList names;
    EXPECT_FALSE(store.TryReadBinary("v", data, error) || store.ReadBinary("v", data) ||
                 store.WriteBinary("v", data) || store.EnumKeys(names) || store.EnumValues(names) ||
                 store.OpenForWrite(key, "S") || store.OpenForEnumerate(key, "S"));
    EXPECT_EQ(error.Take(), ErrorSlot::kUntouched);
}

TEST_F(IniFileTest, HelpersDoOneOperationInOneCall)
{
    EXPECT_TRUE(IniFile::WriteString(path, "S", "text", "abc", error));
    EXPECT_EQ(error.Take(), 0);
    EXPECT_TRUE(IniFile::WriteDword(path, "S", "number", 5, error));
    EXPECT_EQ(IniFile::ReadString(path, "S", "text", "default", error), "abc");
    EXPECT_EQ(IniFile::ReadDword(path, "S", "number", 7, error), 5u);
    EXPECT_TRUE(IniFile::DeleteValue(path, "S", "text", error));
    EXPECT_EQ(Content(), "[S]\nnumber=5\n");
    EXPECT_TRUE(IniFile::DeleteSection(path, "S", error));
    EXPECT_EQ(Content(), "");
}

TEST_F(IniFileTest, HelpersReportAFailureInsteadOfThrowing)
{
    EXPECT_EQ(IniFile::ReadString(path, nullptr, "v", "default", error), "default");
    EXPECT_EQ(error.Take(), 160);
    EXPECT_FALSE(IniFile::WriteString(path, "S", "", "abc", error));
    EXPECT_EQ(error.Take(), 160);
    EXPECT_EQ(IniFile::ReadDword(nullptr, "S", "v", 7, nullptr), 7u);
}

} // namespace
