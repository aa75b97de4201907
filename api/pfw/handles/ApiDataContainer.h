#pragma once

#include "handles/ApiData.h"

#include <list>
#include <vector>

using ZkpxSyncObject = ZkCommon::Synchronize::Base;
using CZkCriticalSection = ZkCommon::Synchronize::CriticalSection;

// The open handles of the process, with one reference to each. What a Reference function finds comes with
// a further reference, for a CAutoApiData to take over. Handles still open at unload are left as they are.
class CApiDataContainer {
public:
    virtual ~CApiDataContainer() = default;

    bool PushApiData(CApiData* apiData);

    // Returns the references that are left. The caller holds one, so that no object dies under the lock.
    std::uint32_t EraseApiDataByHandle(const void* hPfw);

    CApiData* ReferenceApiDataByHandle(const void* hPfw);
    CApiData* ReferenceApiDataByIpcClient(const CPfwIpcClient* client);

    // Replaces the content of `all`; give it to ReleaseApiDataList afterwards.
    bool ReferenceAllApiData(std::vector<CApiData*>& all);

private:
    template <typename Match>
    CApiData* ReferenceFirst(Match match);

    std::list<CApiData*> m_entries;
    CZkCriticalSection m_lock;
};

void ReleaseApiDataList(std::vector<CApiData*>& list);

extern CApiDataContainer& g_ApiDataContainer;
