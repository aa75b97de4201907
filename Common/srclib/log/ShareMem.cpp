#include "log/ShareMem.h"

namespace ZkCommon {

void* ShareMem::OpenOrCreate(const char* name, DWORD size)
{
    constexpr DWORD kAccess = FILE_MAP_READ | FILE_MAP_WRITE;

    Close();
    m_mapping.Reset(OpenFileMappingA(kAccess, FALSE, name));
    if (!m_mapping)
        m_mapping.Reset(
            CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE | SEC_COMMIT, 0, size, name));
    if (!m_mapping)
        return nullptr;

    m_view.Reset(MapViewOfFile(m_mapping.Get(), kAccess, 0, 0, 0));
    if (!m_view)
        m_mapping.Reset();
    return m_view.Get();
}

void ShareMem::Close()
{
    m_view.Reset();
    m_mapping.Reset();
}

} // namespace ZkCommon
