// Import patches for what Wine will not do on demand. Each acts on one module, by default the test program,
// and only one of a kind may be alive at a time.
#pragma once

#include "support/ImportPatch.h"

#include <algorithm>
#include <string>
#include <vector>

// A function that tells of failure with FALSE or null fails with this last error.
class FailingImport {
public:
    FailingImport(const char* name, DWORD error, HMODULE module = nullptr)
        : m_patch(
              name,
              [this, error]() -> INT_PTR {
                  ++m_calls;
                  SetLastError(error);
                  return 0;
              },
              module)
    {}

    int Calls() const { return m_calls; }

private:
    int m_calls = 0;
    ImportPatch m_patch;
};

// One registry value cannot be written.
class ReadOnlyValue {
public:
    explicit ReadOnlyValue(const std::wstring& refused, HMODULE module = nullptr)
        : m_patch(
              "RegSetValueExW",
              [this, refused](HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                              DWORD size) -> LSTATUS {
                  if (name == refused)
                      return ERROR_ACCESS_DENIED;
                  return m_patch.Original<decltype(RegSetValueExW)>()(key, name, reserved, type, data, size);
              },
              module)
    {}

private:
    ImportPatch m_patch;
};

// Sleep returns at once, and the tick count moves by what was asked for and by nothing else.
class SkippedPauses {
public:
    explicit SkippedPauses(HMODULE module = nullptr)
        : m_sleep(
              "Sleep",
              [this](DWORD ms) {
                  m_pauses.push_back(ms);
                  m_now += ms;
              },
              module),
          m_ticks(
              "GetTickCount", [this] { return m_now; }, module)
    {}

    int Count(DWORD ms) const { return std::count(m_pauses.begin(), m_pauses.end(), ms); }

private:
    std::vector<DWORD> m_pauses;
    DWORD m_now = MAXDWORD - 250; // about to wrap
    ImportPatch m_sleep;
    ImportPatch m_ticks;
};

// QueryServiceStatus gives these answers in turn and then repeats the last.
class ScriptedStates {
public:
    static constexpr DWORD kQueryFails = 0;
    static constexpr DWORD kRising = MAXDWORD;

    struct Answer {
        DWORD state;
        DWORD checkPoint = 0; // kRising: higher with every query
    };

    explicit ScriptedStates(const std::vector<Answer>& answers, HMODULE module = nullptr)
        : m_patch(
              "QueryServiceStatus",
              [this, answers](SC_HANDLE, SERVICE_STATUS* status) -> BOOL {
                  const Answer& answer = answers[std::min<size_t>(m_queries++, answers.size() - 1)];
                  status->dwCurrentState = answer.state;
                  status->dwCheckPoint = answer.checkPoint == kRising ? m_queries : answer.checkPoint;
                  return answer.state != kQueryFails;
              },
              module)
    {}

    int Queries() const { return m_queries; }

private:
    int m_queries = 0;
    ImportPatch m_patch;
};
