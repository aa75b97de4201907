#include "system/ZkShareMemory.h"

#include "log/Log.h"
#include "security/DefSecAttr.h"
#include "security/ObjectSecurity.h"
#include "system/ObjectName.h"

#include <cstring>

namespace {

constexpr DWORD kReadWrite = FILE_MAP_READ | FILE_MAP_WRITE;

// Like CreateFileMapping, this leaves ERROR_ALREADY_EXISTS for a mapping that was there before.
HANDLE CreateOrOpenMapping(const char* name, DWORD size)
{
    DefSecAttr attributes;
    HANDLE mapping =
        CreateFileMappingA(INVALID_HANDLE_VALUE, attributes.Get(), PAGE_READWRITE, 0, size, name);
    if (mapping || GetLastError() != ERROR_ACCESS_DENIED)
        return mapping;

    // CreateFileMapping always asks for the right to change the security, which another user's mapping
    // denies.
    mapping = OpenFileMappingA(kReadWrite, attributes.bInheritHandle, name);
    SetLastError(mapping ? ERROR_ALREADY_EXISTS : ERROR_ACCESS_DENIED);
    return mapping;
}

} // namespace

bool CZkShareMemory::Create(std::string name, DWORD size, bool zeroFill)
{
    if (!TakeName(std::move(name)))
        return false;
    m_mapping.Reset(CreateOrOpenMapping(m_name.c_str(), size));
    const DWORD error = GetLastError();
    if (!m_mapping) {
        LogError("CreateFileMapping failed (%08x): size = %d, name = %s", error, size, m_name.c_str());
        return false;
    }
    LogNotice("CreateFileMapping succeeded: size = %d, name = %s", size, m_name.c_str());

    if (zeroFill && error != ERROR_ALREADY_EXISTS && !FillWithZeros(size))
        return false;
    OpenToOthers();
    return true;
}

bool CZkShareMemory::Open(std::string name)
{
    if (!TakeName(std::move(name)))
        return false;
    m_mapping.Reset(OpenFileMappingA(kReadWrite, FALSE, m_name.c_str()));
    if (!m_mapping) {
        LogError("OpenFileMapping failed (%08x): name = %s", GetLastError(), m_name.c_str());
        return false;
    }
    LogNotice("OpenFileMapping succeeded: name = %s", m_name.c_str());
    return true;
}

bool CZkShareMemory::MapView(void** out, bool readOnly)
{
    if (!out)
        return false;
    UnmapView();
    m_view.Reset(MapViewOfFile(m_mapping.Get(), readOnly ? FILE_MAP_READ : kReadWrite, 0, 0, 0));
    *out = m_view.Get();
    if (!m_view)
        LogError("MapViewOfFile failed (%08x)", GetLastError());
    return *out != nullptr;
}

void CZkShareMemory::UnmapView()
{
    if (m_view && !UnmapViewOfFile(m_view.Release()))
        LogError("UnmapViewOfFile failed (%08x): %s", GetLastError(), m_name.c_str());
}

void CZkShareMemory::Close()
{
    UnmapView();
    if (m_mapping && !CloseHandle(m_mapping.Release()))
        LogError("CloseHandle failed (%08x): %s", GetLastError(), m_name.c_str());
}

bool CZkShareMemory::LowerSecurityAttribute()
{
    LogNotice("LowerSecurityAttribute");
    return LowerObjectSecurity(m_mapping.Get());
}

bool CZkShareMemory::TakeName(std::string name)
{
    if (m_mapping) {
        LogError("Map file has already opened.");
        return false;
    }
    m_name = MakeGlobalObjectName(std::move(name));
    return true;
}

bool CZkShareMemory::FillWithZeros(DWORD size)
{
    void* view = nullptr;
    if (!MapView(&view, false))
        return false;
    std::memset(view, 0, size);
    UnmapView();
    return true;
}

void CZkShareMemory::OpenToOthers()
{
    if (!SetOjectApplicationPremission(m_name.c_str(), SE_KERNEL_OBJECT))
        LogError("SetOjectApplicationPremission failed (%08x): name = %s", GetLastError(), m_name.c_str());
    if (!SetObjectToLowIntegrity(m_mapping.Get()))
        LogError("SetObjectToLowIntegrity failed (%08x): handle = %p", GetLastError(), m_mapping.Get());
}
