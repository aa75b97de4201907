#include "base/ByteArray.h"

#include "base/ErrorOut.h"

#include <cstring>

namespace ZkCommon {

bool ByteArray::Allocate(const std::size_t& size, DWORD* error)
{
    if (m_data)
        return Report(error, ERROR_OBJECT_ALREADY_EXISTS);
    if (size == 0)
        return Report(error, ERROR_BAD_ARGUMENTS);
    m_data = new BYTE[size]();
    m_size = size;
    return Report(error, ERROR_SUCCESS);
}

bool ByteArray::Free(DWORD* error)
{
    if (!m_data)
        return Report(error, ERROR_INVALID_HANDLE);
    delete[] m_data;
    Reset();
    return Report(error, ERROR_SUCCESS);
}

bool ByteArray::CopyFrom(const void* source, const std::size_t& sourceSize, DWORD* error)
{
    if (!source || sourceSize == 0)
        return Report(error, ERROR_INVALID_HANDLE);
    if (sourceSize != m_size)
        return Report(error, ERROR_BAD_ARGUMENTS);
    std::memmove(m_data, source, m_size);
    return Report(error, ERROR_SUCCESS);
}

void ByteArray::Reset()
{
    m_data = nullptr;
    m_size = 0;
}

} // namespace ZkCommon
