#pragma once

#include <cstdint>
#include <cstdlib>

namespace ZkCommon {

// While it lives, this module's invalid-parameter handler does nothing; then the earlier one is back, unless
// another was installed meanwhile. MinGW links a private copy of that setting into each module, so neither
// the host's handler nor msvcrt.dll is touched.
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
