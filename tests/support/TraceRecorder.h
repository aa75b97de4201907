#pragma once

#include "base/Owner.h"
#include "standins/trace/TraceObserver.h"
#include "support/TempFolder.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Loads the stand-in trace library and records what it is given in this process, to the end of the scope.
// One at a time. To read log lines, use LogCapture.
class TraceRecorder {
public:
    using Bytes = std::vector<BYTE>;

    explicit TraceRecorder(const std::filesystem::path& library = BesideHost("ZkDbg64.dll"));
    ~TraceRecorder() { m_observe(nullptr); }

    // The settings record of each ZkDbgInitialize.
    std::vector<Bytes> Starts() const;
    int Stops() const { return m_stops; }

    std::vector<std::wstring> Lines() const;
    SYSTEMTIME TimeOfLastLine() const;
    void ClearLines();

    // What the library answers.
    std::atomic<std::int32_t> startStatus = 0;
    std::atomic<std::uint64_t> startHandle = STANDIN_TRACE_HANDLE;
    std::atomic<std::int32_t> traceStatus = 0;

    // Runs inside ZkDbgTrace, with no lock of the recorder held. Set it while nobody writes.
    std::function<void(std::wstring_view line)> duringTrace;

private:
    static std::int32_t OnInitialize(void* self, std::uint64_t* handle, const void* settings);
    static void OnUninitialize(void* self, std::uint64_t handle);
    static std::int32_t OnTrace(void* self, std::uint64_t handle, const void* localTime, const wchar_t* line);

    ZkCommon::UniqueModule m_library;
    StandInObserveFunction* m_observe = nullptr;
    const TraceObserver m_observer{this, OnInitialize, OnUninitialize, OnTrace};

    mutable std::mutex m_mutex;
    std::vector<Bytes> m_starts;
    std::atomic<int> m_stops = 0;
    std::vector<std::wstring> m_lines;
    SYSTEMTIME m_timeOfLastLine{};
};
