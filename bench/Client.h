#pragma once

#include "ZkPfwApi.h"
#include "base/Owner.h"

#include <stdexcept>
#include <string>

// A failed call is quick, and must not pass for a measurement.
inline void Check(PfwStatus status)
{
    if (status != PFW_OK)
        throw std::runtime_error("a call gave " + std::to_string(status));
}

// An open handle. Failures throw.
class Client {
public:
    Client() { Check(zkPfwInitialize(m_handle.Put())); }

    void* Handle() const { return m_handle.Get(); }

    PfwDword Get() const
    {
        PfwDword state = 0;
        Check(zkPfwIdsGetState(Handle(), &state));
        return state;
    }

private:
    static void Close(void* handle) { zkPfwFinalize(handle); }

    ZkCommon::Owner<void*, Close> m_handle;
};
