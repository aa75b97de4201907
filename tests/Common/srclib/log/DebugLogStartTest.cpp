#include "log/DebugLog.h"

#include "Common/srclib/system/FakeSession.h"
#include "support/ScopedKey.h"
#include "support/TraceRecorder.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ZkCommon;
using Kind = Storage::Key::Kind;

namespace {

constexpr char kOnInBothSessions[] =
    "[InteractiveSession]\nEnable=1\nLevel=17\n[ServiceSession]\nEnable=1\nLevel=273\n";

using Switches = std::pair<bool, std::uint32_t>;

Switches SwitchesOf(const DebugLog& log)
{
    return {log.IsEnabled(), log.GetLevel()};
}

class DebugLogStart : public testing::Test {
protected:
    bool Start(DebugLog& log, const std::string& settings, const char* moduleName = "Module")
    {
        // A new name each time, since the system may keep a file that it has read.
        const std::string name = std::to_string(++m_files) + ".ini";
        m_folder.Write(name, settings);
        return log.Initialize(moduleName, {Kind::IniFile, m_folder.Path().string().c_str(), name.c_str()});
    }

    std::wstring TextAt(std::size_t offset) const
    {
        return reinterpret_cast<const wchar_t*>(&m_trace.Starts().back()[offset]);
    }

    TempFolder m_folder;
    int m_files = 0;
    TraceRecorder m_trace{m_folder.CopyIn(BesideHost("ZkDbg64.dll"))};
    DebugLog m_log;
};

TEST_F(DebugLogStart, HandsTheSettingsToTheTraceLibrary)
{
    ImportPatch time("GetLocalTime", [](SYSTEMTIME* now) { *now = {1, 2, 3, 4, 5, 6, 7, 8}; });
    ASSERT_TRUE(Start(
        m_log,
        "[InteractiveSession]\nEnable=256\nLevel=0x111\nLogProcess=258\nLogUnitType=9\nLogFolder=C:\\logs\n"
        "LogPrefix=pre\nLogFile=file\nLogExtension=txt\nRobust=256\nDebugger=7\n"));
    EXPECT_EQ(SwitchesOf(m_log), Switches(true, 0x111));

    TraceRecorder::Bytes expected{0, 1, 1, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 2, 1, 0, 0, 9};
    expected.resize(2148);
    for (const auto& [offset, text] : {std::pair<int, std::wstring>{28, L"Module"},
                                       {92, L"C:\\logs"},
                                       {612, L"pre"},
                                       {1124, L"file"},
                                       {1636, L"txt"}})
        std::memcpy(&expected[offset], text.data(), text.size() * 2);
    EXPECT_EQ(m_trace.Starts(), std::vector(1, expected));

    m_log.Uninitialize();
    ASSERT_TRUE(Start(m_log, "[InteractiveSession]\nDebugger=1\n"));
    EXPECT_EQ(m_trace.Starts().back()[1], 0);
    EXPECT_EQ(m_trace.Starts().back()[2], 1);
}

TEST_F(DebugLogStart, TakesTheDefaultsWhenOnlyTheOtherSessionHasSettings)
{
    ASSERT_TRUE(Start(m_log, "[ServiceSession]\nEnable=1\nLevel=1\nLogPrefix=other\n"));
    EXPECT_EQ(SwitchesOf(m_log), Switches(false, 0x100));
    EXPECT_EQ(TextAt(612), L"qlv");
    EXPECT_EQ(TextAt(1636), L"log");
}

TEST_F(DebugLogStart, ATextTooLongForItsFieldLeavesItEmpty)
{
    ASSERT_TRUE(Start(m_log,
                      "[InteractiveSession]\nLogFolder=" + std::string(259, 'f') +
                          "\nLogPrefix=" + std::string(256, 'p'),
                      std::string(32, 'm').c_str()));
    EXPECT_EQ(TextAt(28), L"");
    EXPECT_EQ(TextAt(92), std::wstring(259, 'f'));
    EXPECT_EQ(TextAt(612), L"");
}

TEST_F(DebugLogStart, ASecondStartRereadsTheSettingsAndCountsAnotherUser)
{
    EXPECT_FALSE(m_log.Uninitialize());
    ASSERT_TRUE(Start(m_log, ""));
    ASSERT_TRUE(Start(m_log, kOnInBothSessions, "Second"));
    EXPECT_EQ(m_log.GetModuleName(), "Second");
    EXPECT_EQ(m_trace.Starts().size(), 1u);

    EXPECT_TRUE(m_log.Uninitialize());
    EXPECT_FALSE(m_log.Uninitialize());
    EXPECT_EQ(m_trace.Stops(), 1);
    EXPECT_EQ(SwitchesOf(m_log), Switches(true, 17));
    EXPECT_EQ(m_log.DecrementUsers(), 0u);
    EXPECT_EQ(m_log.DecrementUsers(), 0u);
}

TEST_F(DebugLogStart, ARefusingTraceLibraryIsFreedAndMayBeTriedAgain)
{
    m_trace.startStatus = 5;
    EXPECT_FALSE(Start(m_log, kOnInBothSessions));
    m_trace.startStatus = 0;
    m_trace.startHandle = 0;
    EXPECT_FALSE(Start(m_log, kOnInBothSessions));
    EXPECT_TRUE(m_log.IsNotInitialized());
    EXPECT_EQ(SwitchesOf(m_log), Switches(true, 17));

    m_trace.startHandle = STANDIN_TRACE_HANDLE;
    EXPECT_TRUE(Start(m_log, kOnInBothSessions));
    EXPECT_EQ(m_trace.Stops(), 0);
}

TEST_F(DebugLogStart, NeverSearchesForTheTraceLibraryAndRefusesAnUnknownStore)
{
    const TempFolder empty;
    const std::string emptyPath = empty.Path().string();
    for (const char* folder : {"", static_cast<const char*>(nullptr), emptyPath.c_str()})
        EXPECT_FALSE(m_log.Initialize("M", {Kind::IniFile, folder, "Missing.ini"}));

    m_log.SetSwitches(1, 7);
    EXPECT_FALSE(m_log.Initialize("M", {Kind{2}, m_folder.Path().string().c_str(), "Missing.ini"}));
    EXPECT_EQ(SwitchesOf(m_log), Switches(true, 7));
    EXPECT_TRUE(m_trace.Starts().empty());
}

TEST_F(DebugLogStart, TheModuleGetsItsInvalidParameterHandlerBack)
{
    const _invalid_parameter_handler own = [](auto, auto, auto, auto, auto) { std::abort(); };
    const _invalid_parameter_handler original = _set_invalid_parameter_handler(own);
    ASSERT_TRUE(Start(m_log, "") && Start(m_log, ""));
    EXPECT_NE(_get_invalid_parameter_handler(), own);
    m_log.Uninitialize();
    EXPECT_EQ(_set_invalid_parameter_handler(original), own);

    ASSERT_TRUE(Start(m_log, ""));
    _set_invalid_parameter_handler(own);
    m_log.Uninitialize();
    EXPECT_EQ(_set_invalid_parameter_handler(original), own);
}

TEST_F(DebugLogStart, SavedSwitchesTakeEffectEvenIfTheFileCannotBeWritten)
{
    const std::string path = (m_folder.Path() / "saved.ini").string();
    m_log.SaveSwitches(1, 0x1AB, path);
    char section[64]{};
    GetPrivateProfileSectionA("InteractiveSession", section, sizeof section, path.c_str());
    EXPECT_EQ(std::string(section, 21), std::string("Enable=1\0Level=0x1AB", 21));

    m_log.SaveSwitches(1, 3, "");
    EXPECT_EQ(SwitchesOf(m_log), Switches(true, 3));
}

TEST(DebugLogInRegistry, KeepsWhatWasReadBeforeAMissingValue)
{
    const ScopedKey key;
    const ScopedKey section(key.Root(), key.Path() + L"\\InteractiveSession");
    section.SetDword(L"Enable", 1);
    TraceRecorder trace;
    for (const Kind kind : {Kind{0}, Kind{4}}) {
        DebugLog log;
        EXPECT_TRUE(log.Initialize("M", {kind, key.Root(), key.NarrowPath().c_str()}));
        EXPECT_EQ(SwitchesOf(log), Switches(true, 0x100));
    }
    EXPECT_EQ(trace.Starts().size(), 2u);
}

// Each DebugLog stands for a process of the service session.
class SharedSwitches : public DebugLogStart {
protected:
    // Tests run side by side, so each has mappings of its own.
    static std::string Private(const std::string& name)
    {
        return name + std::to_string(GetCurrentProcessId());
    }

    static UniqueHandle Open(const char* name)
    {
        return UniqueHandle(OpenFileMappingA(FILE_MAP_READ, FALSE, name));
    }

    ImportPatch m_open{"OpenFileMappingA", [this](DWORD access, BOOL inherit, const char* name) {
                           return m_open.Original<decltype(OpenFileMappingA)>()(access, inherit,
                                                                                Private(name).c_str());
                       }};
    ImportPatch m_create{"CreateFileMappingA",
                         [this](HANDLE file, SECURITY_ATTRIBUTES* security, DWORD protection, DWORD high,
                                DWORD low, const char* name) {
                             return m_create.Original<decltype(CreateFileMappingA)>()(
                                 file, security, protection, high, low, Private(name).c_str());
                         }};
};

TEST_F(SharedSwitches, AreClearedByALoadAndByTheLastStop)
{
    const DebugLog interactive;
    EXPECT_FALSE(Open("CORVANE_PFW_DEUBG_PARAM_1"));

    FakeSession service(0);
    DebugLog first;
    ASSERT_TRUE(Start(first, kOnInBothSessions));
    EXPECT_EQ(m_trace.Starts().back()[0], 1);
    DebugLog second;
    EXPECT_EQ(SwitchesOf(first), Switches(false, 0));
    ASSERT_TRUE(Start(second, kOnInBothSessions));

    for (const auto& [name, value] : {std::pair{"CORVANE_PFW_DEUBG_PARAM_1", 1u},
                                      {"CORVANE_PFW_DEUBG_PARAM_2", 273u},
                                      {"CORVANE_PFW_DEUBG_PARAM_3", 2u}}) {
        const UniqueView view(MapViewOfFile(Open(name).Get(), FILE_MAP_READ, 0, 0, 0));
        ASSERT_TRUE(view) << name;
        EXPECT_EQ(*static_cast<const std::uint32_t*>(view.Get()), value) << name;
    }

    first.Uninitialize();
    EXPECT_EQ(SwitchesOf(second), Switches(true, 273));
    second.Uninitialize();
    EXPECT_EQ(SwitchesOf(first), Switches(false, 0));
}

TEST_F(SharedSwitches, OnlyTheOneWithoutAMappingStaysLocal)
{
    const UniqueHandle squatter(
        CreateEventA(nullptr, TRUE, FALSE, Private("CORVANE_PFW_DEUBG_PARAM_1").c_str()));
    FakeSession service(0);
    DebugLog first;
    DebugLog second;
    first.SetSwitches(1, 7);
    EXPECT_EQ(SwitchesOf(first), Switches(true, 7));
    EXPECT_EQ(SwitchesOf(second), Switches(false, 7));
}

TEST_F(SharedSwitches, AHolderReleasesItsMappingBeforeItTakesAnother)
{
    ShareMem memory;
    *static_cast<BYTE*>(memory.OpenOrCreate("ZkTestMapping", 1)) = 9;
    EXPECT_EQ(*static_cast<BYTE*>(memory.OpenOrCreate("ZkTestMapping", 1)), 0);

    ImportPatch refuse("MapViewOfFile", [](HANDLE, DWORD, DWORD, DWORD, SIZE_T) -> void* { return nullptr; });
    EXPECT_EQ(memory.OpenOrCreate("ZkTestMapping", 1), nullptr);
    EXPECT_FALSE(Open("ZkTestMapping"));
}

} // namespace
