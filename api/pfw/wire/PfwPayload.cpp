#include "wire/PfwPayload.h"

#include <algorithm>

void WriteBytes(PfwBytes payload, std::size_t offset, PfwConstBytes bytes)
{
    std::ranges::copy(bytes, payload.subspan(offset, bytes.size()).begin());
}

bool ReadBytes(PfwConstBytes payload, std::size_t offset, PfwBytes out)
{
    if (offset > payload.size() || out.size() > payload.size() - offset)
        return false;
    std::copy_n(payload.data() + offset, out.size(), out.data());
    return true;
}

bool ReadList(PfwConstBytes payload, const PfwListLayout& layout, void* records, PfwCount& count)
{
    PfwCount total = 0;
    if (!ReadRecord(payload, layout.countOffset, total))
        return false;

    const PfwCount wanted = records ? std::min(total, count) : 0;
    if (wanted > payload.size() / layout.recordSize)
        return false;
    const PfwBytes out(static_cast<std::byte*>(records), wanted * layout.recordSize);
    if (wanted != 0 && !ReadBytes(payload, layout.recordsOffset, out))
        return false;

    count = total;
    return true;
}
