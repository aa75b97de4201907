#include "support/TraceRecorder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

constexpr std::size_t kSettingsSize = 2148;

} // namespace

TraceRecorder::TraceRecorder(const std::filesystem::path& library) : m_library(LoadLibraryW(library.c_str()))
{
    if (!m_library)
        throw std::runtime_error("cannot load " + library.string());
    m_observe = reinterpret_cast<StandInObserveFunction*>(
        reinterpret_cast<void*>(GetProcAddress(m_library.Get(), "StandInObserve")));
    if (!m_observe(&m_observer))
        throw std::logic_error("the log is being recorded already");
}

std::vector<TraceRecorder::Bytes> TraceRecorder::Starts() const
{
    std::lock_guard lock(m_mutex);
    return m_starts;
}

std::vector<std::wstring> TraceRecorder::Lines() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

SYSTEMTIME TraceRecorder::TimeOfLastLine() const
{
    std::lock_guard lock(m_mutex);
    return m_timeOfLastLine;
}

void TraceRecorder::ClearLines()
{
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

std::int32_t TraceRecorder::OnInitialize(void* self, std::uint64_t* handle, const void* settings)
{
    auto& recorder = *static_cast<TraceRecorder*>(self);
    EXPECT_EQ(*handle, 0u);
    const auto* bytes = static_cast<const BYTE*>(settings);
    std::lock_guard lock(recorder.m_mutex);
    recorder.m_starts.emplace_back(bytes, bytes + kSettingsSize);
    *handle = recorder.startHandle;
    return recorder.startStatus;
}

void TraceRecorder::OnUninitialize(void* self, std::uint64_t handle)
{
    EXPECT_EQ(handle, STANDIN_TRACE_HANDLE);
    ++static_cast<TraceRecorder*>(self)->m_stops;
}

std::int32_t TraceRecorder::OnTrace(void* self, std::uint64_t handle, const void* localTime,
                                    const wchar_t* line)
{
    auto& recorder = *static_cast<TraceRecorder*>(self);
    EXPECT_EQ(handle, STANDIN_TRACE_HANDLE);
    if (recorder.duringTrace)
        recorder.duringTrace(line);
    std::lock_guard lock(recorder.m_mutex);
    recorder.m_lines.emplace_back(line);
    recorder.m_timeOfLastLine = *static_cast<const SYSTEMTIME*>(localTime);
    return recorder.traceStatus;
}
