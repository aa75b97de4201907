// Feeds the decoders whatever a service could send, with whatever room a caller could offer. Every buffer is
// a heap block of exactly its size, so the sanitizer sees one byte too many; the rest is checked here.
#include "wire/PfwEvents.h"
#include "wire/PfwLists.h"
#include "wire/PfwPatterns.h"
#include "wire/PfwRules.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <vector>

namespace {

using Input = FuzzedDataProvider;
using Buffer = std::vector<std::byte>;

constexpr std::byte kUntouched{0xCD};
constexpr std::size_t kLongestWorthAllocating = 1 << 16;

bool AllAre(PfwConstBytes bytes, std::byte value)
{
    return std::ranges::all_of(bytes, [=](std::byte byte) { return byte == value; });
}

bool StartsWith(PfwConstBytes bytes, PfwConstBytes start)
{
    return bytes.size() >= start.size() && std::ranges::equal(bytes.first(start.size()), start);
}

PfwConstBytes From(PfwConstBytes bytes, std::size_t offset)
{
    return bytes.subspan(std::min(offset, bytes.size()));
}

// Up to the first unit of zeros, or all whole units.
PfwConstBytes TextIn(PfwConstBytes bytes, std::size_t unitSize)
{
    std::size_t size = 0;
    while (size + unitSize <= bytes.size() && !AllAre(bytes.subspan(size, unitSize), {}))
        size += unitSize;
    return bytes.first(size);
}

// `field` has as much of `text` as `limit` bytes hold, and then nothing but zeros, of which there are some.
bool HoldsCutText(PfwConstBytes field, PfwConstBytes text, std::size_t limit)
{
    const std::size_t size = std::min(text.size(), limit);
    return size < field.size() && StartsWith(field, text.first(size)) && AllAre(field.subspan(size), {});
}

std::optional<PfwCount> CountAt(PfwConstBytes payload, std::size_t offset)
{
    PfwCount count = 0;
    if (From(payload, offset).size() < sizeof count)
        return std::nullopt;
    std::memcpy(&count, &payload[offset], sizeof count);
    return count;
}

template <typename Record>
Record Consume(Input& input)
{
    Record record{};
    input.ConsumeData(&record, sizeof record);
    return record;
}

// The rest of the input. Chance alone seldom makes a count that is nearly right, so half the time it is
// small.
Buffer ConsumeReply(Input& input, std::size_t countOffset)
{
    const bool smallCount = input.ConsumeBool();
    const PfwCount count = input.ConsumeIntegral<std::uint8_t>();
    Buffer payload = input.ConsumeRemainingBytes<std::byte>();
    if (smallCount && CountAt(payload, countOffset))
        std::memcpy(&payload[countOffset], &count, sizeof count);
    return payload;
}

void FuzzHeader(Input& input)
{
    const auto longestRequest = input.ConsumeIntegralInRange<std::size_t>(0, INT32_MAX);
    const auto header = Consume<PfwParamHeader>(input);
    const PfwIncoming incoming = ClassifyHeader(header, longestRequest);
    assert((incoming == PfwIncoming::BadMagic) == (std::memcmp(&header, "ZPSV", 4) != 0));
    if (incoming != PfwIncoming::Reply)
        return;

    const std::size_t length = header.totalLength;
    assert(length >= sizeof header && length <= std::max<std::size_t>(longestRequest, 256 << 20));
    if (length > kLongestWorthAllocating)
        return;
    const PfwMessage reply = PfwMessage::Reply(header);
    assert(StartsWith(reply.Bytes(), BytesOf(header)));
    assert(reply.Payload().size() == length - sizeof header && AllAre(reply.Payload(), {}));
}

void FuzzRecord(Input& input)
{
    const std::size_t distance = input.ConsumeIntegral<std::uint8_t>();
    const std::size_t offset = input.ConsumeBool() ? distance : SIZE_MAX - distance;
    Buffer out(input.ConsumeIntegralInRange<std::size_t>(1, sizeof(PfwRule)), kUntouched);
    const Buffer payload = input.ConsumeRemainingBytes<std::byte>();

    const bool read = ReadBytes(payload, offset, out);
    assert(read == (From(payload, offset).size() >= out.size()));
    assert(read ? StartsWith(From(payload, offset), out) : AllAre(out, kUntouched));
}

// `read(payload, out, count)` copies records, and with them the `headerSize` bytes that precede them.
void CheckList(Input& input, const PfwListLayout& layout, std::size_t headerSize, auto read)
{
    const PfwCount room = input.ConsumeIntegralInRange(0, 8);
    Buffer out(input.ConsumeBool() ? headerSize + room * layout.recordSize : 0, kUntouched);
    const Buffer payload = ConsumeReply(input, layout.countOffset);

    const auto total = CountAt(payload, layout.countOffset);
    const PfwConstBytes sent = From(payload, layout.recordsOffset - headerSize);
    const std::size_t due =
        out.empty() ? 0 : headerSize + std::min(room, total.value_or(0)) * layout.recordSize;

    PfwCount count = room;
    const bool done = read(payload, out.data(), count);
    assert(done == (total && sent.size() >= due));
    assert(count == (done ? *total : room));
    const std::size_t written = done ? due : 0;
    assert(StartsWith(out, sent.first(written)) && AllAre(From(out, written), kUntouched));
}

void FuzzList(Input& input)
{
    const auto layout =
        input.PickValueInArray({kAdapterList, kNblList, kStiList, kAddressList, kRuleSetIndexList});
    CheckList(input, layout, 0, [&](PfwConstBytes payload, void* out, PfwCount& count) {
        return ReadList(payload, layout, out, count);
    });
}

void FuzzRuleSet(Input& input)
{
    CheckList(input, kRuleList, sizeof(PfwRuleSet), [](PfwConstBytes payload, void* out, PfwCount& count) {
        return ReadRuleSet(payload, static_cast<PfwRuleSet*>(out), count);
    });
}

void FuzzName(Input& input)
{
    const auto layout = input.PickValueInArray({kLastPatternName, kVirusName});
    const PfwCount room = input.ConsumeIntegralInRange<PfwCount>(0, 2 * kPatternNameLength);
    Buffer out(input.ConsumeBool() ? room * layout.unitSize : 0, kUntouched);
    const Buffer payload = ConsumeReply(input, layout.sizeOffset);

    const auto announced = CountAt(payload, layout.sizeOffset);
    const PfwConstBytes sent = From(payload, layout.sizeOffset + sizeof(PfwCount));
    const PfwConstBytes text = TextIn(sent, layout.unitSize);
    const std::size_t fitting = out.empty() ? 0 : std::min<PfwCount>(room - 1, layout.fieldLength);
    const bool terminated = sent.size() - text.size() >= layout.unitSize;
    const bool complete =
        announced && (terminated || text.size() / layout.unitSize >= std::min<PfwCount>(fitting, *announced));

    PfwCount size = room;
    const bool read = ReadName(payload, layout, out.data(), size);
    assert(read == complete);
    assert(size == (read ? *announced : room));
    assert(read && !out.empty() ? HoldsCutText(out, text, fitting * layout.unitSize)
                                : AllAre(out, kUntouched));
}

void FuzzEvent(Input& input)
{
    constexpr std::size_t kLongestPath = PFW_MAX_PATH * sizeof(PfwWideChar);
    const auto event = Consume<PfwFwEvent>(input);
    const PfwConstBytes sentPath = BytesOf(event.Path.Narrow);

    PfwApfAskInfo info = MakeAskInfo(event);
    PfwConstBytes expected = sentPath;
    std::vector<PfwWideChar> converted;
    if (!event.PathIsWide) {
        const std::string_view narrow = NarrowPathOf(event);
        assert(std::ranges::equal(std::as_bytes(std::span(narrow)), TextIn(sentPath, sizeof(char))));
        converted.assign(narrow.begin(), narrow.end());
        SetAskPath(info, converted);
        expected = std::as_bytes(std::span(converted));
    }
    const auto path = BytesOf(info).subspan(offsetof(PfwApfAskInfo, Path), sizeof info.Path);
    assert(HoldsCutText(path, expected, kLongestPath));
    assert(StartsWith(BytesOf(info.Data), BytesOf(event.Data)));

    const PfwMessage answer = MakeAskAnswer(event, 1, 1);
    assert(StartsWith(answer.Payload().last(sizeof event.Token), BytesOf(event.Token)));
}

// A caller's text and count, on their way into a request.
void FuzzRequest(Input& input)
{
    const auto count = input.ConsumeIntegral<PfwCount>() >> input.ConsumeIntegralInRange(0, 63);
    const auto layout =
        input.PickValueInArray({kAddressList, kRuleList, kRuleSetIndexList, kVirusNameRequest});
    const __uint128_t size = __uint128_t{count} * layout.recordSize + layout.fixedSize;
    const auto allowed = PayloadSize(layout.fixedSize, count, layout.recordSize);
    assert(size + sizeof(PfwParamHeader) > INT32_MAX ? !allowed : allowed == size);

    const auto limit = input.ConsumeIntegralInRange<std::size_t>(0, PFW_MAX_PATH);
    const Buffer rest = input.ConsumeRemainingBytes<std::byte>();
    const PfwConstBytes text = TextIn(rest, sizeof(PfwWideChar));
    std::vector<PfwWideChar> terminated(text.size() / sizeof(PfwWideChar) + 1);
    std::ranges::copy(text, std::as_writable_bytes(std::span(terminated)).begin());

    assert(HoldsCutText(BytesOf(CutText(terminated.data(), limit)), text, limit * sizeof(PfwWideChar)));
    const auto whole = WholeText(terminated.data());
    assert(whole ? HoldsCutText(BytesOf(*whole), text, text.size()) : text.size() >= sizeof(PfwTextField));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input input(data, size);
    input.PickValueInArray({FuzzHeader, FuzzRecord, FuzzList, FuzzRuleSet, FuzzName, FuzzEvent, FuzzRequest})(
        input);
    return 0;
}
