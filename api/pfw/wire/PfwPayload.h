// Moving records and lists into a request's payload and out of a reply's. Offsets count from the start of
// the payload. A reader that finds the reply too short writes nothing and returns false.
#pragma once

#include "wire/PfwMessage.h"

#include <type_traits>

// The request was sized for what it carries, so `bytes` always fit.
void WriteBytes(PfwBytes payload, std::size_t offset, PfwConstBytes bytes);

[[nodiscard]] bool ReadBytes(PfwConstBytes payload, std::size_t offset, PfwBytes out);

template <typename Record>
concept PfwRecord = std::is_trivially_copyable_v<Record> && !std::is_pointer_v<Record>;

void WriteRecord(PfwBytes payload, std::size_t offset, const PfwRecord auto& record)
{
    WriteBytes(payload, offset, BytesOf(record));
}

[[nodiscard]] bool ReadRecord(PfwConstBytes payload, std::size_t offset, PfwRecord auto& out)
{
    return ReadBytes(payload, offset, BytesOf(out));
}

// A list's request says how many records the caller has room for and carries that much empty room. The
// reply has the service's total in the same place, and the records.
struct PfwListLayout {
    std::size_t recordSize;
    std::size_t fixedSize; // of the request's payload, without the room; may include a tail of zeros
    std::size_t countOffset = 0;
    std::size_t recordsOffset = sizeof(PfwCount);
};

// `count` is the room in `records` before and the service's total afterwards. `records` may be null.
[[nodiscard]] bool ReadList(PfwConstBytes payload, const PfwListLayout& layout, void* records,
                            PfwCount& count);
