#include "support/ServiceFixture.h"

ServiceFixture::ServiceFixture()
{
    m_key.SetString(L"InstallPath", m_installFolder.Path());
    m_service.Start();
}

ServiceFixture::~ServiceFixture()
{
    m_service.Stop();
    EXPECT_EQ(m_service.FailedAuthentications(), 0u);
}

void ServiceFixture::TearDown()
{
    m_service.SetHook({});
    m_service.SetAnswerHook({});
}
