#include "utility/VersionResource.h"

#include "utility/PathText.h"

#include <cstring>

namespace ZkCommon {

VersionResource::VersionResource(const char* path, HMODULE module) noexcept
{
    char modulePath[MAX_PATH];
    if (!path) {
        if (!GetModulePath(module, modulePath))
            return;
        path = modulePath;
    }
    if (!IsWholePath(strnlen(path, MAX_PATH)))
        return;

    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &unused);
    if (size == 0)
        return;
    m_data.Reset(LocalAlloc(LPTR, size));
    if (m_data && !GetFileVersionInfoA(path, 0, size, m_data.Get()))
        m_data.Reset();
}

const void* VersionResource::Query(const char* block, UINT& length) const
{
    void* value = nullptr;
    return m_data && VerQueryValueA(m_data.Get(), block, &value, &length) ? value : nullptr;
}

std::optional<VS_FIXEDFILEINFO> VersionResource::GetFixedInfo() const
{
    UINT length = 0;
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(Query("\\", length));
    if (!info || length < sizeof(*info))
        return std::nullopt;
    return *info;
}

} // namespace ZkCommon
