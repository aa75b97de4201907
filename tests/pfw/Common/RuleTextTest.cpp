#include "RuleText.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// A block as the 32-bit words of a rule record.
using Words = std::array<std::uint32_t, 32>;

Words WithText(std::uint32_t kind, const char* text)
{
    Words words{kind};
    std::memcpy(&words[1], text, std::strlen(text));
    return words;
}

Words Address(std::uint32_t kind, std::uint32_t negated, std::uint32_t ipVersion, std::uint32_t extent)
{
    return {kind, negated, ipVersion, 0xC0A80001, 0, 0, 0, 0, extent};
}

} // namespace

TEST(RuleText, AddressesAreWrittenByKind)
{
    const char* const longName = "a-name-that-runs-past-the-numeric-fields.example";
    const std::pair<Words, const char*> cases[] = {
        {Address(1, 0, 2, 0), "unchanged"},
        {Address(2, 0, 2, 9), "192.168.0.1"},
        {Address(3, 5, 2, 0xFFFF0000), "!192.168.0.1/255.255.0.0"},
        {Address(4, 0, 2, 16), "192.168.0.1/16"},
        {Address(5, 0, 2, 0xC0A80009), "192.168.0.1:192.168.0.9"},
        {Address(6, 1, 2, 9), "!192.168.0.1"},
        {Address(2, 1, 23, 0), "unchanged"},
        {WithText(7, longName), longName},
    };
    for (const auto& [words, expected] : cases) {
        std::string text = "unchanged";
        FormatAddressText(reinterpret_cast<const AddressBlock*>(words.data()), text);
        EXPECT_EQ(text, expected) << "kind " << words[0];
    }
}

TEST(RuleText, PortsAreWrittenByKind)
{
    const std::pair<Words, const char*> cases[] = {
        {{1, 0, 80}, "unchanged"},
        {{2, 1, 25 | 99 << 16}, "!25"},
        {{3, 0, 1024 | 65535u << 16}, "1024:65535"},
        {WithText(4, "20-21,80,443-445"), "20:21|80|443:445"},
        {WithText(5, "20-21,80"), "20-21,80"},
    };
    for (const auto& [words, expected] : cases) {
        std::string text = "unchanged";
        FormatPortText(reinterpret_cast<const PortBlock*>(words.data()), text);
        EXPECT_EQ(text, expected) << "kind " << words[0];
    }
}
