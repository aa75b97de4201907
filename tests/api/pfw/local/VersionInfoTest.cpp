#include "LocalFixture.h"

#include "standins/service/Bytes.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;
using StandIn::Bytes;

struct Version {
    uint16_t major;
    uint16_t minor;
    uint16_t build;
};

// The DLL takes the temporary folder for both its host's folder and the system folder.
class Versions : public LocalFixture {
protected:
    Versions() { fs::create_directory(m_suite.Path() / "Drivers"); }

    // A real executable whose file version is major.minor.999.build.
    void WriteProgram(const fs::path& name, Version version) const
    {
        std::ifstream file(BesideHost("ZkFpHcEx.exe"), std::ios::binary);
        std::string image(fs::file_size(BesideHost("ZkFpHcEx.exe")), '\0');
        file.read(image.data(), image.size());
        const size_t fixedInfo = image.rfind("\xBD\x04\xEF\xFE");
        const uint16_t numbers[] = {version.minor, version.major, version.build, 999};
        image.replace(fixedInfo + offsetof(VS_FIXEDFILEINFO, dwFileVersionMS), sizeof numbers,
                      reinterpret_cast<const char*>(numbers), sizeof numbers);
        m_suite.Write(name, image);
    }

    static Bytes Read()
    {
        Bytes record(46 + 1, 0xEE);
        EXPECT_EQ(zkPfwGetVersionEx(nullptr, reinterpret_cast<PfwVersionInfo*>(record.Data())), PFW_OK);
        EXPECT_EQ(record.U8At(46), 0xEE);
        return record.Resize(46);
    }

    static Bytes Record(Version filter = {}, Version tdi = {})
    {
        Bytes record(46);
        record.U32(0, 0x00830005).U8(6, filter.major).U8(7, filter.minor).U16(8, filter.build);
        return record.U16(26, tdi.major).U16(28, tdi.minor).U16(30, tdi.build);
    }

    static DWORD Hand(const fs::path& path, char* buffer)
    {
        return strlen(strcpy(buffer, path.string().c_str()));
    }

    const ImportPatch m_host{
        "GetModuleFileNameA",
        [this](HMODULE, char* name, DWORD) { return Hand(m_suite.Path() / "host.exe", name); }, ApiModule()};
    const ImportPatch m_system{"GetSystemDirectoryA",
                               [this](char* name, UINT) { return Hand(m_suite.Path(), name); }, ApiModule()};
};

TEST_F(Versions, AreReadFromTheFilesAndHandedOutWholeOrInParts)
{
    m_key.Delete(L"InstallPath");
    EXPECT_EQ(Read(), Record());

    WriteProgram("Drivers/zkwfp.sys", {0x106, 0x201, 2000});
    WriteProgram("Drivers/zklwf.sys", {7, 0, 0});
    WriteProgram("Drivers/zktdi.sys", {300, 400, 500});
    WriteProgram("ZkPfw.exe", {600, 700, 800});
    m_suite.Write("zkf00012.ptn", "");
    m_suite.Write("zkl99999.ptn", "");
    const Bytes expected = Record({6, 1, 2000}, {300, 400, 500})
                               .U16(32, 600)
                               .U16(34, 700)
                               .U16(36, 800)
                               .U32(38, 12)
                               .U32(42, 99999);
    EXPECT_EQ(Read(), expected);

    PfwByte library[6];
    PfwDriverVersion driver;
    PfwFileVersion service;
    PfwDword pattern = 0;
    ASSERT_EQ(zkPfwGetVersion(nullptr, library, &driver, &service, &pattern), PFW_OK);
    EXPECT_EQ(Bytes::Of(library) + Bytes::Of(driver), expected.Slice(0, 26));
    EXPECT_EQ(Bytes::Of(service) + Bytes::Of(pattern), expected.Slice(32, 10));
    EXPECT_EQ(zkPfwGetVersion(nullptr, nullptr, nullptr, nullptr, nullptr), PFW_OK);
}

TEST_F(Versions, AFailureHandsNothingOut)
{
    EXPECT_EQ(zkPfwGetVersionEx(nullptr, nullptr), PFW_ERR_INVALID_PARAMETER);
    EXPECT_EQ(zkPfwGetVersionEx(this, nullptr), PFW_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(m_log.Has(kErrorTag, "All paramters are NULL", "ZkPfwApiGen.cpp"));

    PfwDword pattern = 77;
    EXPECT_EQ(zkPfwGetVersion(this, nullptr, nullptr, nullptr, &pattern), PFW_ERR_NOT_RUNNING);
    EXPECT_EQ(pattern, 77u);
    EXPECT_EQ(m_log.Messages().back(), "zkPfwGetVersionEx() failed (-10008)");
}

TEST_F(Versions, TheOlderFilterDriverIsReported)
{
    const Version lwf{6, 2, 100};
    WriteProgram("Drivers/zklwf.sys", lwf);
    EXPECT_EQ(Read(), Record()) << "a missing driver is the older one";

    const std::pair<Version, bool> cases[] = {
        {{5, 9, 900}, true},  {{6, 1, 200}, true}, {{6, 2, 99}, true}, {{6, 2, 100}, false},
        {{6, 2, 101}, false}, {{6, 3, 0}, false},  {{7, 0, 0}, false},
    };
    for (const auto& [wfp, older] : cases) {
        WriteProgram("Drivers/zkwfp.sys", wfp);
        m_log.Clear();
        EXPECT_EQ(Read(), Record(older ? wfp : lwf));
        EXPECT_EQ(bool{m_log.Has(kNoticeTag, "WFP is older than LWF. Overwite.", "ZkPfwApiGen.cpp")}, older);
    }
}

TEST_F(Versions, TheNewestValidPatternOfEachFamilyCounts)
{
    for (const char* name :
         {"zkf00012.ptn", "zkf00150.ptn", "zkf00089.ptn", "zkf9009x.ptn", "zkf99999.bak", "zkl+0001.ptn"})
        m_suite.Write(name, "");
    EXPECT_EQ(Read(), Record().U32(38, 150));
    EXPECT_EQ(m_log.Messages(kErrorTag), (Lines{"Invalid pattern file name (zkf9009x.ptn)",
                                                "Invalid pattern file name (zkl+0001.ptn)"}));
}

TEST_F(Versions, EarlierWindowsHasOtherDriverFiles)
{
    WriteProgram("Drivers/zk_gnx.sys", {1, 2, 3});
    WriteProgram("Drivers/zktdi.sys", {4, 5, 6});
    WriteProgram("zk_gnx.vxd", {7, 8, 9});
    WriteProgram("zktdi.vxd", {10, 11, 12});
    {
        const ImportPatch xp = ReportWindows(5, 1);
        EXPECT_EQ(Read(), Record({1, 2, 3}, {4, 5, 6}));
    }
    const ImportPatch windows98 = ReportWindows(4, 10, VER_PLATFORM_WIN32_WINDOWS);
    EXPECT_EQ(Read(), Record({7, 8, 9}, {10, 11, 12}));
}

std::string g_steps;
BOOL g_underWow64;

FARPROC WINAPI GetWow64Entry(HMODULE module, const char* name)
{
    const std::pair<std::string_view, void*> entries[] = {
        {"IsWow64Process",
         reinterpret_cast<void*>(+[](HANDLE, BOOL* under) { return *under = g_underWow64, TRUE; })},
        {"Wow64DisableWow64FsRedirection", reinterpret_cast<void*>(+[](void** old) {
             *old = &g_steps;
             g_steps += "off ";
             return TRUE;
         })},
        {"Wow64RevertWow64FsRedirection", reinterpret_cast<void*>(+[](void* old) {
             g_steps += old == &g_steps ? "on " : "wrong ";
             return TRUE;
         })},
    };
    for (const auto& [entry, address] : entries) {
        if (entry == name)
            return reinterpret_cast<FARPROC>(address);
    }
    return GetProcAddress(module, name);
}

TEST_F(Versions, Wow64RedirectionIsOffForTheProgramsAndBackOnForThePatterns)
{
    const auto readVersion = [](const char*, DWORD*) -> DWORD { return g_steps += "version ", 0; };
    const auto search = [](const char*, WIN32_FIND_DATAA*) {
        return g_steps += "search ", INVALID_HANDLE_VALUE;
    };
    const ImportPatch entries("GetProcAddress", GetWow64Entry, ApiModule());
    const ImportPatch versions("GetFileVersionInfoSizeA", readVersion, ApiModule());
    const ImportPatch searches("FindFirstFileA", search, ApiModule());

    g_underWow64 = FALSE;
    Read();
    EXPECT_EQ(std::exchange(g_steps, ""), "version version version version search search ");
    g_underWow64 = TRUE;
    Read();
    EXPECT_EQ(std::exchange(g_steps, ""), "off version version version version on search search ");
}

} // namespace
