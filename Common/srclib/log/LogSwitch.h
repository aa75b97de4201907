#pragma once

#include "log/ShareMem.h"

#include <atomic>

namespace ZkCommon {

// A value of the debug log that is this object's own until Share moves it into a named mapping. Access is
// atomic, since no lock reaches the other processes.
template <typename T>
class LogSwitch {
public:
    // The value stays local when the mapping cannot be had.
    void Share(const char* mappingName)
    {
        void* view = m_memory.OpenOrCreate(mappingName, sizeof(T));
        m_inForce = view ? static_cast<T*>(view) : &m_local;
    }

    std::atomic_ref<T> Value() const { return std::atomic_ref<T>(*m_inForce); }

private:
    ShareMem m_memory;
    T m_local = 0;
    T* m_inForce = &m_local;
};

} // namespace ZkCommon
