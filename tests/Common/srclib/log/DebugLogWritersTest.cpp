#include "log/DebugLog.h"
#include "log/DebugLogFunctions.h"
#include "support/Eventually.h"
#include "support/ImportPatch.h"
#include "support/LockWatch.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace ZkCommon;
using enum DebugLogLevel;

namespace {

using Texts = std::vector<std::string>;

bool StartBesideHost(const char* moduleName)
{
    return DebugLogInitialize(BesideHost("").string().c_str(), "ZkPfw.ini", moduleName);
}

// The result of each way of writing.
std::vector<bool> WriteInEveryWay(DebugLogLevel level)
{
    const char* const path = "C:\\src\\net\\Sock.cpp";
    const wchar_t* const widePath = L"C:\\src\\net\\Sock.cpp";
    return {g_DebugLog.Trace(path, 42, level, "%s %S %d%%", "\x80", L"b", -3),
            g_DebugLog.TraceW(widePath, 42, level, L"%s %S %d%%", L"\x20AC", "b", -3),
            g_DebugLog.TraceLocked(path, 42, level, "%s %S %d%%", "\x80", L"b", -3),
            g_DebugLog.TraceString(path, 42, level, "\x80 b -3%"),
            g_DebugLog.TraceStringW(widePath, 42, level, L"\x20AC b -3%"),
            DebugLogTrace(path, 42, level, "%s b %d%%", "\x80", -3) == 1,
            DebugLogTraceW(widePath, 42, level, L"%s b %d%%", L"\x20AC", -3) == 1};
}

const std::vector<bool> kAllTrue(7, true);
const std::vector<bool> kAllFalse(7, false);

TEST(DebugLogWriters, AllBuildTheSameLine)
{
    TraceRecorder trace;
    ASSERT_TRUE(StartBesideHost("M\x80"));
    {
        ImportPatch time("GetLocalTime", [](SYSTEMTIME* now) { *now = {2024, 3, 2, 5, 9, 7, 3, 4}; });
        ImportPatch process("GetCurrentProcessId", []() -> DWORD { return 0x1a2b5; });
        ImportPatch thread("GetCurrentThreadId", []() -> DWORD { return 0x3c; });
        EXPECT_EQ(WriteInEveryWay(Error), kAllTrue);
    }
    const std::wstring line =
        L"05/03/2024 09:07:03.004 1a2b5:003c !!! <M\x20AC> \x20AC b -3% - Sock.cpp(42)\r\n";
    EXPECT_EQ(trace.Lines(), std::vector(kAllTrue.size(), line));
    EXPECT_EQ(trace.TimeOfLastLine().wYear, 2024);
    DebugLogUninitialize();
}

TEST(DebugLogWriters, TheResultTellsOffFromRejected)
{
    TraceRecorder trace;
    EXPECT_EQ(WriteInEveryWay(Error), kAllFalse);
    ASSERT_TRUE(StartBesideHost("M"));
    for (const std::uint8_t off : {0, 2}) {
        g_DebugLog.SetSwitches(off, 0x100);
        EXPECT_EQ(WriteInEveryWay(Notice), kAllTrue);
        EXPECT_TRUE(DebugLogDumpMemory("f", 1, Error, nullptr, 100));
    }
    g_DebugLog.SetSwitches(1, 0x100);
    EXPECT_EQ(WriteInEveryWay(Notice), kAllFalse);
    EXPECT_FALSE(DebugLogDumpMemory("f", 1, Notice, nullptr, 100));
    EXPECT_TRUE(trace.Lines().empty());

    trace.traceStatus = 1;
    EXPECT_EQ(WriteInEveryWay(Error), kAllFalse);
    DebugLogUninitialize();
    EXPECT_EQ(WriteInEveryWay(Error), kAllFalse);
    EXPECT_EQ(trace.Lines().size(), kAllFalse.size());
}

TEST(DebugLogWriters, ALogCallNamesItsLevelAndFileAndKeepsTheLastError)
{
    LogCapture log;
    SetLastError(ERROR_ACCESS_DENIED);
    LogTrace("narrow %d", 1);
    LogNotice(L"wide %s", L"\x4E2D");
    LogError({"elsewhere", {"/src/Other.cpp", 7}});
    Log(DebugLogLevel{0x101}, "mixed");
    EXPECT_EQ(GetLastError(), 5u);

    const std::string here = "DebugLogWritersTest.cpp";
    EXPECT_EQ(log.Lines(), (std::vector<LogEntry>{{".w.", "narrow 1", here},
                                                  {"@@@", "wide \xE4\xB8\xAD", here},
                                                  {"!!!", "elsewhere", "Other.cpp"},
                                                  {"???", "mixed", here}}));
    EXPECT_TRUE(log.Has(kErrorTag, "elsewhere", "Other.cpp"));
    EXPECT_FALSE(log.Has(kErrorTag, "elsewhere", here));
}

TEST(DebugLogWriters, ARejectedCallAllocatesNothingAndAFailedAllocationDropsTheLine)
{
    LogCapture log;
    g_DebugLog.SetSwitches(1, 0x100);
    int allocations = 0;
    int allocationsWhenRejected = -1;
    bool written = true;
    {
        bool refuseNext = false;
        ImportPatch count("malloc", [&](std::size_t size) {
            ++allocations;
            return std::exchange(refuseNext, false) ? nullptr : count.Original<decltype(malloc)>()(size);
        });
        LogTrace("%300d", 1);
        LogNotice(L"%300d", 1);
        allocationsWhenRejected = allocations;
        refuseNext = true;
        written = g_DebugLog.Trace("f", 1, Error, "%300d", 1);
    }
    EXPECT_EQ(allocationsWhenRejected, 0);
    EXPECT_FALSE(written);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(DebugLogWriters, AnOverlongOrBadMessageStillGivesItsLine)
{
    LogCapture log;
    for (const std::size_t length : {255, 256, 1024, 4095, 4096}) {
        const std::string text(length, 'x');
        const std::string kept = length < 4096 ? text : "";
        LogError("%s", text.c_str());
        LogError(L"%S", text.c_str());
        g_DebugLog.TraceLocked("f", 1, Error, "%s", text.c_str());
        EXPECT_EQ(log.Messages(), (Texts{kept, kept, text})) << length;
        log.Clear();
    }

    // The C locale has no narrow form of this character.
    LogError("%S", L"\x4E2D");
    g_DebugLog.TraceLocked("f", 1, Error, "%S", L"\x4E2D");
    LogError(static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(log.Messages(), Texts(3, "(debug log error)"));
}

TEST(DebugLogWriters, ALineAcceptedJustBeforeTheStopIsNotDelivered)
{
    TraceRecorder trace;
    ASSERT_TRUE(StartBesideHost("M"));
    ImportPatch stopMeanwhile("GetLocalTime", [](SYSTEMTIME* now) {
        *now = {};
        std::thread(DebugLogUninitialize).join();
    });
    EXPECT_FALSE(g_DebugLog.Trace("f", 1, Error, "late"));
    EXPECT_EQ(trace.Stops(), 1);
    EXPECT_TRUE(trace.Lines().empty());
}

TEST(DebugLogWriters, NeitherALineNorTheStopEntersTheTraceLibraryWhileALineIsInIt)
{
    TraceRecorder trace;
    ASSERT_TRUE(StartBesideHost("M"));
    const std::function<bool()> intruders[] = {[] { return g_DebugLog.Trace("f", 1, Error, "second"); },
                                               UninitializeDebugLog};
    for (const auto& intrude : intruders) {
        SCOPED_TRACE(&intrude - intruders);
        const LockWatch outputLock(GetCurrentThreadId());
        std::atomic<bool> gotThrough = false;
        std::thread intruder;
        trace.duringTrace = [&](std::wstring_view line) {
            if (line.find(L"first") == line.npos)
                return;
            intruder = std::thread([&] { gotThrough = intrude(); });
            EXPECT_TRUE(Eventually([&] { return outputLock.WasMet() || gotThrough; }));
            EXPECT_FALSE(gotThrough);
            EXPECT_EQ(trace.Stops(), 0);
        };
        ASSERT_TRUE(g_DebugLog.Trace("f", 1, Error, "first"));
        intruder.join();
        EXPECT_TRUE(gotThrough);
    }
}

TEST(DebugLogWriters, WritersSurviveTheTraceLibraryComingAndGoing)
{
    std::atomic<int> written = 0;
    std::vector<std::jthread> writers;
    for (int i = 0; i < 3; ++i) {
        writers.emplace_back([&](std::stop_token stop) {
            while (!stop.stop_requested()) {
                written += g_DebugLog.Trace("f", 1, Error, "racing");
                std::this_thread::yield();
            }
        });
    }
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(StartBesideHost("M"));
        EXPECT_TRUE(Eventually([&, before = written.load()] { return written > before + 10; }));
        ASSERT_TRUE(DebugLogUninitialize());
        ASSERT_EQ(GetModuleHandleW(L"ZkDbg64.dll"), nullptr);
    }
}

TEST(DebugLogDump, ShowsBytesAndCharactersAndEndsWithARowThatIsNotFull)
{
    const auto blanks = [](std::size_t count) { return std::string(count, ' '); };
    const std::string fullRow = " 20 7e 7f 1f ff 35 36 37 38 39 61 62 63 64 65 66    ~...56789abcdef\r\n";
    const std::pair<std::size_t, std::string> cases[] = {
        {0, blanks(67) + "\r\n"},
        {3, " 20 7e 7f" + blanks(39 + 3) + " ~." + blanks(13) + "\r\n"},
        {16, fullRow + blanks(67) + "\r\n"},
        {17, fullRow + " 67" + blanks(45 + 3) + "g" + blanks(15) + "\r\n"},
    };
    for (const auto& [size, rows] : cases) {
        std::string out = "before";
        EXPECT_TRUE(DebugLog::AppendHexDump(out,
                                            " ~\x7f\x1f\xff"
                                            "56789abcdefg",
                                            size));
        EXPECT_EQ(out, "before" + rows);
    }
}

TEST(DebugLogDump, TravelsWithItsLineAndIsCutAt1800Bytes)
{
    constexpr std::size_t kRowLength = 69;
    TraceRecorder trace;
    ASSERT_TRUE(StartBesideHost("M"));
    const std::string block(2000, 'Q');
    EXPECT_TRUE(g_DebugLog.DumpMemoryNarrow("f", 1, Error, block.data(), 1800));
    EXPECT_TRUE(DebugLogDumpMemory("f", 1, Error, block.data(), block.size()));
    DebugLogUninitialize();

    const auto lines = trace.Lines();
    ASSERT_EQ(lines.size(), 2u);
    const std::wstring rows = lines[0].substr(lines[0].find(L'\n') + 1);
    EXPECT_EQ(rows.size(), 113 * kRowLength);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), L'Q'), 1800);
    EXPECT_TRUE(lines[0].ends_with(L"<M> >>> dump memory - f(1)\r\n" + rows));
    EXPECT_TRUE(
        lines[1].ends_with(L"<M> >>> dump memory??? size too big, dump 1800 bytes only! - f(1)\r\n" + rows));
}

} // namespace
