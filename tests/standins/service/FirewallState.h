#pragma once

#include "standins/service/Bytes.h"

#include <map>
#include <mutex>
#include <vector>

namespace StandIn {

// What the service remembers: switches and states, and the rules added, which count from 1 in each rule
// set. Any other request gets result 0 and its own payload back.
class FirewallState {
public:
    Bytes Reply(const Bytes& request);

private:
    int32_t Apply(uint32_t code, Bytes& payload);
    int32_t AddRule(uint32_t code, const Bytes& payload);
    int32_t GetRule(Bytes& payload);

    std::mutex m_mutex;
    std::map<uint32_t, Bytes> m_settingByGetter;
    std::map<uint16_t, std::vector<Bytes>> m_ruleSets;
};

} // namespace StandIn
