#pragma once

#include "support/Inbox.h"
#include "support/OpenHandleFixture.h"
#include "support/ResourceGauges.h"

// The context of the callbacks below. Each call leaves the callback's arguments, one after the other, with
// records in place of their addresses.
using Calls = Inbox<StandIn::Bytes>;

template <typename... Arguments>
void NoteCall(void* context, const Arguments&... arguments)
{
    static_cast<Calls*>(context)->Put((StandIn::Bytes() + ... + StandIn::Bytes::Of(arguments)));
}

constexpr PfwDword kDecision = 0xD1D2D3D4;

inline void OnFw(PfwDword type, const PfwFwEvent* event, void* context)
{
    NoteCall(context, type, *event);
}

inline void OnIds(uint64_t subject, PfwWord flags, const PfwEventData* data, void* context)
{
    NoteCall(context, subject, flags, *data);
}

inline void OnSubject(uint64_t subject, void* context)
{
    NoteCall(context, subject);
}

inline void OnLoc(uint64_t subject, const PfwLocInfo* location, void* context)
{
    NoteCall(context, subject, *location);
}

inline void OnGss(uint64_t subject, const void* ids, const PfwEventData* data, void* context)
{
    NoteCall(context, subject, *static_cast<const PfwByte(*)[8]>(ids), *data);
}

inline PfwDword OnApf(PfwWord kind, const PfwApfAskInfo* info, void* context)
{
    NoteCall(context, kind, *info);
    return kDecision;
}

class EventFixture : public OpenHandleFixture {
protected:
    void SetUp() override
    {
        OpenHandleFixture::SetUp();
        m_idleThreads = CountThreads();
    }

    // An event in which every byte but the type's is noise.
    static StandIn::Bytes NoisyEvent(uint32_t type)
    {
        return StandIn::Bytes::Pattern(type == 0x40000 ? 731 + 189 : 731, type).U32(10, type);
    }

    // Sends the event whether or not the service was asked for it.
    void Send(const StandIn::Bytes& event) { ASSERT_TRUE(m_service.LastConnection()->SendEvent(event)); }

    // Waits until all events sent so far have been dealt with and their answers are on record. The stream
    // keeps its order, so a round trip flushes it in both directions.
    void Settle()
    {
        PfwDword state = 0;
        ASSERT_EQ(zkPfwIdsGetState(m_handle, &state), PFW_OK);
        ASSERT_TRUE(Eventually([this] { return CountThreads() <= m_idleThreads; }));
        ASSERT_EQ(zkPfwIdsGetState(m_handle, &state), PFW_OK);
    }

    std::vector<StandIn::Bytes> Answers() const { return m_service.Messages(17); }

    Calls m_calls;
    size_t m_idleThreads = 0;
};
