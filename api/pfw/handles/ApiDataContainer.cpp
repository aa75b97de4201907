#include "handles/ApiDataContainer.h"

#include "base/ProcessWide.h"

#include <algorithm>

using ZkCommon::Synchronize::SingleLock;

namespace {

constinit ZkCommon::ProcessWide<CApiDataContainer> g_container;

void DestroyGlobalApiDataContainer()
{
    g_container.Destroy();
}

[[gnu::constructor(ZkCommon::kConstructAfterLog)]] void InitGlobalApiDataContainer()
{
    g_container.Construct();
    std::atexit(DestroyGlobalApiDataContainer);
}

auto HasHandle(const void* hPfw)
{
    return [hPfw](CApiData* entry) { return entry->Data().Handle() == hPfw; };
}

} // namespace

constinit CApiDataContainer& g_ApiDataContainer = g_container.object;

bool CApiDataContainer::PushApiData(CApiData* apiData)
{
    LogTrace(L"CApiDataContainer::PushApiData [Enter]");
    if (apiData) {
        LogNotice(L"Add ApiData to container (%p)", apiData);
        SingleLock lock(m_lock);
        m_entries.push_back(apiData);
        apiData->AddRef();
    }
    LogTrace(L"CApiDataContainer::PushApiData [Leave]");
    return apiData != nullptr;
}

std::uint32_t CApiDataContainer::EraseApiDataByHandle(const void* hPfw)
{
    LogTrace(L"CApiDataContainer::EraseApiDataByHandle [Enter] (%x)", hPfw);
    std::uint32_t left = 0;
    {
        SingleLock lock(m_lock);
        if (const auto entry = std::ranges::find_if(m_entries, HasHandle(hPfw)); entry != m_entries.end()) {
            LogNotice(L"Found Api data");
            left = (*entry)->Release();
            m_entries.erase(entry);
        }
    }
    LogTrace(L"CApiDataContainer::EraseApiDataByHandle [Leave] (%08x)", left);
    return left;
}

template <typename Match>
CApiData* CApiDataContainer::ReferenceFirst(Match match)
{
    SingleLock lock(m_lock);
    const auto entry = std::ranges::find_if(m_entries, match);
    if (entry == m_entries.end())
        return nullptr;
    (*entry)->AddRef();
    return *entry;
}

CApiData* CApiDataContainer::ReferenceApiDataByHandle(const void* hPfw)
{
    LogTrace(L"CApiDataContainer::ReferenceApiDataByHandle [Enter] (0x%x)", hPfw);
    CApiData* found = ReferenceFirst(HasHandle(hPfw));
    LogTrace(L"CApiDataContainer::ReferenceApiDataByHandle [Leave] (0x%p)", found);
    return found;
}

CApiData* CApiDataContainer::ReferenceApiDataByIpcClient(const CPfwIpcClient* client)
{
    LogTrace(L"CApiDataContainer::ReferenceApiDataByIpcClient [Enter] (0x%p)", client);
    CApiData* found =
        ReferenceFirst([client](CApiData* entry) { return &entry->Data().connection == client; });
    LogTrace(L"CApiDataContainer::ReferenceApiDataByIpcClient [Leave] (0x%p)", found);
    return found;
}

bool CApiDataContainer::ReferenceAllApiData(std::vector<CApiData*>& all)
{
    LogTrace(L"CApiDataContainer::ReferenceAllApiData [Enter]");
    {
        SingleLock lock(m_lock);
        all.assign(m_entries.begin(), m_entries.end());
        for (CApiData* entry : all)
            entry->AddRef();
    }
    LogTrace(L"CApiDataContainer::ReferenceAllApiData [Leave] size=(%d)", static_cast<int>(all.size()));
    return true;
}

void ReleaseApiDataList(std::vector<CApiData*>& list)
{
    for (CApiData* entry : list)
        entry->Release();
    list.clear();
}
