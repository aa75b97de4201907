#include "system/Library.h"

#include "base/ErrorOut.h"
#include "text/CodePage.h"

namespace ZkCommon::Library {

namespace {

constexpr int kLoadRetries = 10;
constexpr DWORD kLoadRetryDelayMs = 10;

} // namespace

bool Base::Load(const char* fileName, bool retry, DWORD* error)
{
    if (!fileName)
        return Report(error, ERROR_BAD_ARGUMENTS);
    if (m_module)
        return Report(error, ERROR_OBJECT_ALREADY_EXISTS);

    for (int retriesLeft = retry ? kLoadRetries : 0;; --retriesLeft) {
        m_module.Reset(LoadLibraryA(fileName));
        if (m_module)
            return Report(error, ERROR_SUCCESS);
        if (GetLastError() != ERROR_DLL_INIT_FAILED || retriesLeft == 0)
            return ReportLastError(error);
        Sleep(kLoadRetryDelayMs);
    }
}

bool Base::Unload(DWORD* error)
{
    if (!m_module)
        return Report(error, ERROR_INVALID_HANDLE);
    if (!FreeLibrary(m_module.Get()))
        return ReportLastError(error);
    static_cast<void>(m_module.Release());
    return Report(error, ERROR_SUCCESS);
}

bool Base::GetProcAddress(FARPROC* entry, const char* name, DWORD* error) const
{
    if (!entry || !name)
        return Report(error, ERROR_BAD_ARGUMENTS);
    *entry = nullptr;
    if (!m_module)
        return Report(error, ERROR_INVALID_HANDLE);
    *entry = ::GetProcAddress(m_module.Get(), name);
    return *entry ? Report(error, ERROR_SUCCESS) : ReportLastError(error);
}

bool Base::GetProcAddressW(FARPROC* entry, const wchar_t* name, DWORD* error) const
{
    if (!name)
        return Report(error, ERROR_BAD_ARGUMENTS);
    return GetProcAddress(entry, ToAnsi(name).c_str(), error);
}

bool Wrapper::Load(const char* fileName, bool retry, DWORD* error)
{
    if (m_ready)
        return Report(error, ERROR_OBJECT_ALREADY_EXISTS);
    return Base::Load(fileName, retry, error) && OnLoad(true, error);
}

bool Wrapper::Unload(DWORD* error)
{
    if (!m_ready)
        return Report(error, ERROR_INVALID_HANDLE);
    return Base::Unload(error) && OnLoad(false, error);
}

} // namespace ZkCommon::Library
