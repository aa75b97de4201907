#include "wire/PfwText.h"

#include <algorithm>

namespace {

std::size_t LengthUpTo(const PfwWideChar* text, std::size_t limit)
{
    std::size_t length = 0;
    while (text && length < limit && text[length] != 0)
        ++length;
    return length;
}

bool IsTerminator(PfwConstBytes unit)
{
    return std::ranges::all_of(unit, [](std::byte byte) { return byte == std::byte{}; });
}

// In units; none when the reply ends in the middle of the text that is wanted.
std::optional<std::size_t> NameLength(PfwConstBytes text, std::size_t unitSize, PfwCount wanted,
                                      PfwCount announced)
{
    const std::size_t present = text.size() / unitSize;
    for (std::size_t length = 0; length < present; ++length) {
        if (length == wanted || IsTerminator(text.subspan(length * unitSize, unitSize)))
            return length;
    }
    return present < std::min(wanted, announced) ? std::nullopt : std::optional(present);
}

} // namespace

PfwTextField CutText(const PfwWideChar* text, std::size_t maxLength)
{
    PfwTextField field{};
    WriteBytes(BytesOf(field), 0, std::as_bytes(std::span(text, LengthUpTo(text, maxLength))));
    return field;
}

std::optional<PfwTextField> WholeText(const PfwWideChar* text)
{
    if (LengthUpTo(text, PFW_MAX_PATH + 1) > PFW_MAX_PATH)
        return std::nullopt;
    return CutText(text);
}

bool ReadName(PfwConstBytes payload, const PfwNameLayout& layout, void* out, PfwCount& size)
{
    PfwCount announced = 0;
    if (!ReadRecord(payload, layout.sizeOffset, announced))
        return false;

    if (out && size != 0) {
        const PfwConstBytes text = payload.subspan(layout.sizeOffset + sizeof announced);
        const PfwCount wanted = std::min<PfwCount>(size - 1, layout.fieldLength);
        const auto length = NameLength(text, layout.unitSize, wanted, announced);
        if (!length)
            return false;
        const PfwBytes room(static_cast<std::byte*>(out), size * layout.unitSize);
        std::ranges::fill(room, std::byte{});
        WriteBytes(room, 0, text.first(*length * layout.unitSize));
    }
    size = announced;
    return true;
}
