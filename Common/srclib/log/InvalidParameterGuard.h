#pragma once

#include <cstdint>
#include <cstdlib>

namespace ZkCommon {

// While it lives, a bad log format makes the C runtime's formatter fail instead of ending the process. The
// runtime may be the host's, so the host gets its handler back, and keeps one that it installs meanwhile.
class InvalidParameterGuard {
public:
    InvalidParameterGuard() : m_previous(_set_invalid_parameter_handler(IgnoreInvalidParameter)) {}
    InvalidParameterGuard(const InvalidParameterGuard&) = delete;
    InvalidParameterGuard& operator=(const InvalidParameterGuard&) = delete;

    ~InvalidParameterGuard()
    {
        if (_get_invalid_parameter_handler() == IgnoreInvalidParameter)
            _set_invalid_parameter_handler(m_previous);
    }

private:
    static void IgnoreInvalidParameter(const wchar_t*, const wchar_t*, const wchar_t*, unsigned,
                                       std::uintptr_t)
    {}

    _invalid_parameter_handler m_previous;
};

} // namespace ZkCommon
