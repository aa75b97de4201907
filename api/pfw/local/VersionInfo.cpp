#include "local/VersionInfo.h"

#include "PfwHelpers.h"
#include "base/Owner.h"
#include "local/Kernel32.h"
#include "text/ZkComn_String.h"
#include "utility/FileVersion.h"
#include "utility/PathText.h"
#include "utility/Utility.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <tuple>

namespace {

constexpr PfwByte kLibraryVersion[sizeof(PfwVersionInfo::Library)] = {0x05, 0x00, 0x83, 0x00, 0x00, 0x00};
constexpr std::size_t kPatternPrefixLength = 3;
constexpr std::size_t kPatternDigits = 5;

using UniqueSearch = ZkCommon::Owner<HANDLE, FindClose, -1>;

// Here and below an empty folder is one that could not be found out, not the current one.
PfwFileVersion ReadFileVersion(const std::string& folder, const std::string& name)
{
    DWORD high = 0;
    DWORD low = 0;
    if (folder.empty() || !GetModuleFileVersion(&high, &low, (folder + name).c_str()))
        return {};
    return {.Major = HIWORD(high), .Minor = LOWORD(high), .Build = LOWORD(low)};
}

PfwDriverVersion ReadDriverVersion(const std::string& folder, const std::string& name)
{
    const PfwFileVersion file = ReadFileVersion(folder, name);
    PfwDriverVersion driver{};
    driver.Major = LOBYTE(file.Major);
    driver.Minor = LOBYTE(file.Minor);
    driver.Build = file.Build;
    return driver;
}

std::string GetSystemDriverFolder()
{
    char system[MAX_PATH];
    if (!ZkCommon::IsWholePath(GetSystemDirectoryA(system, MAX_PATH)))
        return {};
    std::string folder = system;
    ZkCommon::String::AppendBackslash(folder);
    return folder + "Drivers\\";
}

void ReadProgramVersions(PfwVersionInfo& info, const std::string& applicationFolder, LogSite site)
{
    const CWow64FsRedir realSystemFolder;
    const bool windows9x = GetOsPlatformId() == VER_PLATFORM_WIN32_WINDOWS;
    const std::string driverFolder = windows9x ? applicationFolder : GetSystemDriverFolder();
    const std::string extension = windows9x ? ".vxd" : ".sys";

    if (IsVistaOrLater()) {
        const PfwDriverVersion wfp = ReadDriverVersion(driverFolder, "zkwfp" + extension);
        const PfwDriverVersion lwf = ReadDriverVersion(driverFolder, "zklwf" + extension);
        selectOlderVersion(&info.FilterDriver, &lwf, &wfp, site);
    } else {
        info.FilterDriver = ReadDriverVersion(driverFolder, "zk_gnx" + extension);
    }
    info.TdiDriver = ReadFileVersion(driverFolder, "zktdi" + extension);
    info.Service = ReadFileVersion(applicationFolder, "ZkPfw.exe");
}

std::optional<PfwDword> ParsePatternNumber(std::string_view fileName)
{
    if (fileName.size() < kPatternPrefixLength + kPatternDigits)
        return std::nullopt;
    PfwDword number = 0;
    for (const char digit : fileName.substr(kPatternPrefixLength, kPatternDigits)) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        number = number * 10 + (digit - '0');
    }
    return number;
}

PfwDword FindNewestPattern(const std::string& folder, const char* mask, LogSite site)
{
    if (folder.empty())
        return 0;
    WIN32_FIND_DATAA file;
    const UniqueSearch search(FindFirstFileA((folder + mask).c_str(), &file));
    if (!search)
        return 0;

    PfwDword newest = 0;
    do {
        if (const auto number = ParsePatternNumber(file.cFileName))
            newest = std::max(newest, *number);
        else
            LogError({"Invalid pattern file name (%s)", site}, file.cFileName);
    } while (FindNextFileA(search.Get(), &file));
    return newest;
}

std::tuple<int, int, int> Numbers(const PfwDriverVersion& version)
{
    return {int{version.Major}, int{version.Minor}, int{version.Build}};
}

} // namespace

PfwVersionInfo ReadVersionsFromDisk(LogSite site)
{
    const std::string applicationFolder = GetApplicationPath(nullptr);
    PfwVersionInfo info{};
    std::ranges::copy(kLibraryVersion, info.Library);
    ReadProgramVersions(info, applicationFolder, site);
    info.ZkfPattern = FindNewestPattern(applicationFolder, "zkf?????.ptn", site);
    info.ZklPattern = FindNewestPattern(applicationFolder, "zkl?????.ptn", site);
    return info;
}

void selectOlderVersion(PfwDriverVersion* out, const PfwDriverVersion* lwf, const PfwDriverVersion* wfp,
                        LogSite site)
{
    LogTrace({L"selectOlderVersion [Enter]", site});
    if (!out || !lwf || !wfp)
        return;

    *out = *lwf;
    if (Numbers(*wfp) < Numbers(*lwf)) {
        LogNotice({L"WFP is older than LWF. Overwite.", site});
        LogNotice({L"LWF version Major(%d) Minor(%d) Build(%d)", site}, lwf->Major, lwf->Minor, lwf->Build);
        LogNotice({L"WFP version Major(%d) Minor(%d) Build(%d)", site}, wfp->Major, wfp->Minor, wfp->Build);
        out->Major = wfp->Major;
        out->Minor = wfp->Minor;
        out->Build = wfp->Build;
    }
    LogTrace({L"selectOlderVersion [Leave] Major(%d) Minor(%d) Build(%d) HookType(%d) Arch(%d)", site},
             out->Major, out->Minor, out->Build, out->HookType, out->Arch);
}
