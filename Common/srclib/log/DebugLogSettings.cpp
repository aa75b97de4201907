#include "log/DebugLogSettings.h"

#include "log/DebugLog.h"
#include "storage/ZkComn_IniFile.h"
#include "storage/ZkComn_Registry.h"
#include "text/ZkComn_String.h"

#include <memory>

namespace ZkCommon {

namespace {

constexpr char kEnableName[] = "Enable";
constexpr char kLevelName[] = "Level";
constexpr auto kDefaultLevelMask = static_cast<std::uint32_t>(DebugLogLevel::Error);

std::unique_ptr<Storage::Base> MakeStore(Storage::Key::Kind kind)
{
    switch (kind) {
    case Storage::Key::Kind::IniFile:
        return std::make_unique<Storage::IniFile>();
    case Storage::Key::Kind::Registry:
    case Storage::Key::Kind::RegistryAlias:
        return std::make_unique<Storage::Registry>();
    default:
        return nullptr;
    }
}

const char* GetSectionName(bool serviceSession)
{
    return serviceSession ? "ServiceSession" : "InteractiveSession";
}

// A cut folder or file name would name another place, so a text that is too long leaves the field empty.
template <std::size_t Size>
void SetField(char (&field)[Size], const std::string& text)
{
    if (text.size() < Size)
        String::SafeCopy(field, Size, text);
}

} // namespace

bool DebugLog::ReadConfig(const Storage::Key& settingsKey, DebugLogSettings& settings)
{
    const bool serviceSession = InServiceSession();
    GetLocalTime(&settings.readAt);
    settings.serviceSession = serviceSession;
    SetField(settings.moduleName, GetModuleName());

    const std::unique_ptr<Storage::Base> store = MakeStore(settingsKey.kind);
    if (!store)
        return false;

    bool enable = false;
    std::uint32_t levelMask = kDefaultLevelMask;
    try {
        store->OpenForRead(settingsKey, GetSectionName(serviceSession));
        enable = store->ReadDword(kEnableName, 0) != 0;
        levelMask = store->ReadDword(kLevelName, kDefaultLevelMask);
        settings.logProcess = store->ReadDword("LogProcess", 0);
        settings.logUnitType = store->ReadDword("LogUnitType", 0);
        SetField(settings.logFolder, store->ReadString("LogFolder", ""));
        SetField(settings.logPrefix, store->ReadString("LogPrefix", "qlv"));
        SetField(settings.logFile, store->ReadString("LogFile", ""));
        SetField(settings.logExtension, store->ReadString("LogExtension", "log"));
        settings.robust = store->ReadDword("Robust", 0) != 0;
        settings.debugger = store->ReadDword("Debugger", 0) != 0;
        store->Close(false);
    } catch (Storage::Exception* failure) {
        delete failure;
    }
    SetSwitches(enable, levelMask);
    return true;
}

void DebugLog::SaveSwitches(std::uint8_t enable, std::uint32_t levelMask, const std::string& path)
{
    Synchronize::SingleLock lock(m_stateLock);
    SetSwitches(enable, levelMask);

    std::string levelText;
    String::Format(levelText, "0x%X", levelMask);
    try {
        Storage::IniFile store;
        store.Create(path, GetSectionName(InServiceSession()));
        store.WriteDword(kEnableName, enable);
        store.WriteString(kLevelName, levelText);
    } catch (Storage::Exception* failure) {
        delete failure;
    }
}

} // namespace ZkCommon
