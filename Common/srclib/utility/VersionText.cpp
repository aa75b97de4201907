#include "utility/VersionText.h"

#include "utility/CopyWhole.h"
#include "utility/FileVersion.h"
#include "utility/VersionResource.h"

#include <cstdio>
#include <cstring>

using ZkCommon::CopyWhole;

namespace {

struct Translation {
    WORD language;
    WORD codePage;
};

} // namespace

BOOL GetFileDescription(char* out, DWORD size, const char* path)
{
    const ZkCommon::VersionResource resource(path);
    UINT length = 0;
    const auto* first = static_cast<const Translation*>(resource.Query("\\VarFileInfo\\Translation", length));
    if (!first || length < sizeof(*first))
        return FALSE;

    char block[sizeof("\\StringFileInfo\\00000000\\FileDescription")];
    std::snprintf(block, sizeof(block), "\\StringFileInfo\\%04x%04x\\FileDescription", first->language,
                  first->codePage);
    const auto* text = static_cast<const char*>(resource.Query(block, length));
    return text && size > length && CopyWhole(out, size, {text, strnlen(text, length)});
}

BOOL GetModuleFileVersionText(char* out, DWORD size, const char* path)
{
    DWORD high = 0;
    DWORD low = 0;
    if (!GetModuleFileVersion(&high, &low, path))
        return FALSE;
    char text[sizeof("65535.65535.65535.65535")];
    std::snprintf(text, sizeof(text), "%d.%d.%d.%d", HIWORD(high), LOWORD(high), HIWORD(low), LOWORD(low));
    return CopyWhole(out, size, text);
}
