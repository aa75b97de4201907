#include "standins/service/FirewallState.h"

#include "standins/service/Messages.h"

namespace StandIn {
namespace {

// A getter's reply is laid out like its setter's request.
constexpr struct {
    uint32_t setter;
    uint32_t getter;
} kSettings[] = {
    {8, 9},   // firewall
    {10, 11}, // emergency lock
    {18, 19}, // NFC
    {34, 35}, // STI
    {38, 39}, // IDS state
    {41, 42}, // GSS
    {48, 49}, // application list
    {56, 57}, // white-list type
    {58, 59}, // GSS exception limit
    {64, 65}, // Teredo
    {67, 68}, // GSS pass mode
    {69, 70}, // debug log
    {71, 72}, // quarantine
};

constexpr uint32_t kCodeAddRule = 28;
constexpr uint32_t kCodeAddRuleToTop = 29;
constexpr uint32_t kCodeAddRuleToBottom = 30;
constexpr uint32_t kCodeGetRule = 33;

// A rule request has the rule set, for some codes an index, and then the rule.
constexpr size_t kRuleSize = 2845;
constexpr size_t kIndexAt = 2;
constexpr size_t kRuleAfterIndexAt = 4;

} // namespace

Bytes FirewallState::Reply(const Bytes& request)
{
    Bytes payload = request.Slice(kHeaderSize);
    const int32_t result = Apply(CodeOf(request), payload);
    return ReplyTo(request, result, payload);
}

int32_t FirewallState::Apply(uint32_t code, Bytes& payload)
{
    const std::lock_guard lock(m_mutex);
    if (code == kCodeAddRule || code == kCodeAddRuleToTop || code == kCodeAddRuleToBottom)
        return AddRule(code, payload);
    if (code == kCodeGetRule)
        return GetRule(payload);
    for (const auto [setter, getter] : kSettings) {
        if (code == setter)
            m_settingByGetter[getter] = payload;
        else if (code == getter && m_settingByGetter.contains(getter))
            payload = m_settingByGetter[getter];
    }
    return 0;
}

int32_t FirewallState::AddRule(uint32_t code, const Bytes& payload)
{
    std::vector<Bytes>& rules = m_ruleSets[payload.U16At(0)];
    size_t place = code == kCodeAddRuleToTop ? 0 : rules.size();
    size_t ruleAt = kIndexAt;
    if (code == kCodeAddRule) {
        place = std::min<size_t>(place, payload.U16At(kIndexAt) - size_t{1});
        ruleAt = kRuleAfterIndexAt;
    }
    rules.insert(rules.begin() + place, payload.Slice(ruleAt, kRuleSize));
    return 0;
}

int32_t FirewallState::GetRule(Bytes& payload)
{
    const std::vector<Bytes>& rules = m_ruleSets[payload.U16At(0)];
    const size_t index = payload.U16At(kIndexAt);
    if (index == 0 || index > rules.size())
        return kResultNoSuchRule;
    payload.Put(kRuleAfterIndexAt, rules[index - 1]);
    return 0;
}

} // namespace StandIn
