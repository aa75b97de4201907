#pragma once

#include "ZkPfwApi.h"
#include "support/ServiceFixture.h"

// A running stand-in service and a handle open on it. The open request is not on record.
class OpenHandleFixture : public ServiceFixture {
protected:
    void SetUp() override
    {
        ASSERT_EQ(zkPfwInitialize(&m_handle), PFW_OK);
        m_service.ClearRecord();
    }

    // With the service gone the close is local, so it cannot wait on whatever the test has broken.
    void TearDown() override
    {
        ServiceFixture::TearDown();
        m_service.Stop();
        zkPfwFinalize(m_handle);
    }

    // The newest connection's request with an all-zero payload, to compare with LastRequest.
    StandIn::Bytes Request(uint32_t code, size_t size = StandIn::kHeaderSize) const
    {
        return StandIn::ExpectedRequest(m_service.LastConnection()->ClientId(), code, size);
    }

    StandIn::Bytes LastRequest() const { return StandIn::Unstamped(m_service.LastMessage()); }

    void* m_handle = nullptr;
};
