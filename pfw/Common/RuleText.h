// The short text form of the addresses and ports in a rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class AddressKind : std::uint32_t { Any = 1, Single = 2, Masked = 3, Prefix = 4, Range = 5, Text = 7 };
enum class PortKind : std::uint32_t { Single = 2, Range = 3, List = 4, Text = 5 };

// The leading fields of the two blocks. A block that holds text (Text, List) has a terminated narrow
// string right after its kind instead, which may be longer than these fields.
#pragma pack(push, 1)

struct AddressBlock {
    AddressKind kind;
    std::uint32_t negated;
    std::uint32_t ipVersion;
    std::uint32_t address; // in host byte order
    std::uint8_t unused[16];
    std::uint32_t extent; // by kind: the mask, the prefix length or the last address
};

struct PortBlock {
    PortKind kind;
    std::uint32_t negated;
    std::uint16_t first;
    std::uint16_t last;
};

#pragma pack(pop)

static_assert(offsetof(AddressBlock, address) == 12 && offsetof(AddressBlock, extent) == 32);
static_assert(offsetof(PortBlock, first) == 8 && sizeof(PortBlock) == 12);

// "!10.0.0.1", "10.0.0.0/255.0.0.0", "10.0.0.0/8" or "10.0.0.1:10.0.0.9". Any address, and one that is not
// IPv4, leave `out` as it is.
void FormatAddressText(const AddressBlock* block, std::string& out);

// "!25", "1024:2048" or "80|443:445". An unknown kind leaves `out` as it is.
void FormatPortText(const PortBlock* block, std::string& out);
