#pragma once

#include "ZkPfwApi.h"
#include "support/ApiModule.h"
#include "support/FirewallKeyFixture.h"
#include "support/LogCapture.h"
#include "support/SuiteFolder.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

// An installation folder that is still empty, and no service.
class LocalFixture : public testing::Test {
protected:
    LocalFixture() { m_key.SetString(L"InstallPath", m_suite.Path()); }

    FirewallKeyFixture m_key;
    SuiteFolder m_suite;
    LogCapture m_log;
};
