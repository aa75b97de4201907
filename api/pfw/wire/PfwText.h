// Text in requests and replies.
#pragma once

#include "wire/PfwPayload.h"

#pragma pack(push, 1)

// A path or name in a request: terminated, and zero to the end of the field.
struct PfwTextField {
    PfwWideChar units[PFW_MAX_PATH + 1];
};

struct PfwPathAndHash {
    PfwTextField path;
    PfwHash hash;
};

#pragma pack(pop)

static_assert(sizeof(PfwTextField) == 522);
static_assert(sizeof(PfwPathAndHash) == 542);

// A longer text is cut to `maxLength`, which is at most PFW_MAX_PATH. A null text is empty.
PfwTextField CutText(const PfwWideChar* text, std::size_t maxLength = PFW_MAX_PATH);

// None for a text longer than PFW_MAX_PATH.
std::optional<PfwTextField> WholeText(const PfwWideChar* text);

// A name in a reply: the service's size of it, and then the text in a field that may be full to its end.
struct PfwNameLayout {
    std::size_t sizeOffset;
    std::size_t unitSize;
    std::size_t fieldLength = SIZE_MAX; // in units
};

// `size` is the room in `out`, in units, before and the service's size afterwards. The text is cut to leave
// room for its terminator, and the rest of the room is zeroed. `out` may be null.
[[nodiscard]] bool ReadName(PfwConstBytes payload, const PfwNameLayout& layout, void* out, PfwCount& size);
