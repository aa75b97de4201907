#include "RuleText.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kIpv4 = 2;

template <typename Block>
const char* TextOf(const Block* block)
{
    return reinterpret_cast<const char*>(block) + sizeof block->kind;
}

std::string Dotted(std::uint32_t address)
{
    const auto octet = [address](int index) { return std::to_string(std::uint8_t(address >> 8 * index)); };
    return octet(3) + '.' + octet(2) + '.' + octet(1) + '.' + octet(0);
}

} // namespace

void FormatAddressText(const AddressBlock* block, std::string& out)
{
    if (block->kind == AddressKind::Text) {
        out = TextOf(block);
        return;
    }
    if (block->kind == AddressKind::Any || block->ipVersion != kIpv4)
        return;

    out = (block->negated ? "!" : "") + Dotted(block->address);
    if (block->kind == AddressKind::Masked)
        out += '/' + Dotted(block->extent);
    else if (block->kind == AddressKind::Prefix)
        out += '/' + std::to_string(block->extent);
    else if (block->kind == AddressKind::Range)
        out += ':' + Dotted(block->extent);
}

void FormatPortText(const PortBlock* block, std::string& out)
{
    switch (block->kind) {
    case PortKind::Single:
    case PortKind::Range:
        out = (block->negated ? "!" : "") + std::to_string(block->first);
        if (block->kind == PortKind::Range)
            out += ':' + std::to_string(block->last);
        break;
    case PortKind::List:
        out = TextOf(block);
        std::replace(out.begin(), out.end(), '-', ':');
        std::replace(out.begin(), out.end(), ',', '|');
        break;
    case PortKind::Text:
        out = TextOf(block);
        break;
    }
}
