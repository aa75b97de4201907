#pragma once

#include "standins/service/Service.h"
#include "support/Eventually.h"
#include "support/FirewallKeyFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

// An installed, running stand-in service over an otherwise empty firewall key. For MACHINE_STATE programs,
// whether they link PfwApiCore or the DLL.
class ServiceFixture : public testing::Test {
protected:
    ServiceFixture();
    ~ServiceFixture() override;

    // Hooks refer to the test's locals, so they go before anything else talks to the service.
    void TearDown() override;

    FirewallKeyFixture m_key;
    TempFolder m_installFolder;
    StandIn::Service m_service;
};
