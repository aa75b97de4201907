#pragma once

#include "connection/PfwIpcClient.h"
#include "handles/Subscriptions.h"

// All that stands behind one handle.
struct PfwApiData {
    void* Handle() const { return reinterpret_cast<void*>(handleNumber); }

    std::uint64_t handleNumber = 0;
    std::atomic<std::uint64_t> clientId = 0; // renewed by every reconnection
    Subscriptions subscriptions;
    CPfwIpcClient connection;
};

// The counted handle object. It is destroyed on whichever thread drops the last reference.
class CApiData {
public:
    // A numbered object whose connection is up, with one reference for the caller; null on failure.
    static CApiData* CreateInstance(const PfwIpcTiming& timing = {});

    // Both return the new count.
    std::uint32_t AddRef();
    std::uint32_t Release();

    PfwApiData& Data() { return m_data; }

private:
    CApiData() = default;
    ~CApiData() = default;

    std::atomic<std::uint32_t> m_references = 1;
    PfwApiData m_data;
};

// Takes over one reference, or null, and releases it at the end of the scope.
class CAutoApiData {
public:
    explicit CAutoApiData(CApiData* apiData) : m_apiData(apiData) {}

    bool IsValid() const { return static_cast<bool>(m_apiData); }
    CApiData* Get() const { return m_apiData.Get(); }
    PfwApiData* GetPfwApiData() const { return IsValid() ? &m_apiData->Data() : nullptr; }
    PfwApiData* operator->() const { return &m_apiData->Data(); }

private:
    static void Release(CApiData* apiData) { apiData->Release(); }

    ZkCommon::Owner<CApiData*, Release> m_apiData;
};
