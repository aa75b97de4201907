#pragma once

#include "support/ImportPatch.h"

#include <optional>
#include <string_view>

// Wine has every process in session 1. Without an id, the system refuses to tell the session.
class FakeSession {
public:
    explicit FakeSession(std::optional<DWORD> id)
        : m_patch("GetProcAddress", [this](HMODULE module, const char* name) {
              if (std::string_view(name) == "ProcessIdToSessionId")
                  return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(Answer));
              return m_patch.Original<decltype(GetProcAddress)>()(module, name);
          })
    {
        s_id = id;
    }

private:
    static BOOL WINAPI Answer(DWORD /*processId*/, DWORD* sessionId)
    {
        *sessionId = s_id.value_or(0);
        SetLastError(ERROR_ACCESS_DENIED);
        return s_id.has_value();
    }

    static inline std::optional<DWORD> s_id;
    ImportPatch m_patch;
};
