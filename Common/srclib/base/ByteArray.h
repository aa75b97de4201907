#pragma once

#include "base/Win32.h"

#include <cstddef>

namespace ZkCommon {

// An owned, zero-filled buffer. Misuse is refused with a Win32 code in the optional `error`.
class ByteArray {
public:
    ByteArray() = default;
    explicit ByteArray(const std::size_t& size) { Allocate(size); }
    ByteArray(const ByteArray&) = delete;
    ByteArray& operator=(const ByteArray&) = delete;
    virtual ~ByteArray() { Free(); }

    // Only an empty array can be allocated, and not with size 0.
    bool Allocate(const std::size_t& size, DWORD* error = nullptr);
    bool Free(DWORD* error = nullptr);

    // The source must have exactly the array's size; it may overlap the array.
    bool CopyFrom(const void* source, const std::size_t& sourceSize, DWORD* error = nullptr);

    BYTE* GetData() const { return m_data; }
    std::size_t GetSize() const { return m_size; }

    // Forgets the buffer without releasing it.
    void Reset();

private:
    BYTE* m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace ZkCommon
