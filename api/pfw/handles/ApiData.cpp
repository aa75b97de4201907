#include "handles/ApiData.h"

namespace {

std::atomic<std::uint32_t> g_nextHandleNumber = 1;

} // namespace

CApiData* CApiData::CreateInstance(const PfwIpcTiming& timing)
{
    LogTrace("CApiData::CreateInstance [Enter]");
    try {
        const CAutoApiData created(new CApiData);
        if (const PfwStatus status = created->connection.Initialize(timing); status != PFW_OK) {
            LogError("Failure in CPfwIpc::Initialize (%d)", status);
            return nullptr;
        }
        const std::uint32_t number = g_nextHandleNumber++;
        created->handleNumber = number;
        LogTrace("CApiData::CreateInstance [Leave] (%p:%lu)", created.Get(), number);
        created.Get()->AddRef();
        return created.Get();
    } catch (const std::bad_alloc& failure) {
        LogError(L"Allocate failure [%S]", failure.what());
        return nullptr;
    }
}

std::uint32_t CApiData::AddRef()
{
    return ++m_references;
}

std::uint32_t CApiData::Release()
{
    const std::uint32_t left = --m_references;
    if (left == 0)
        delete this;
    return left;
}
