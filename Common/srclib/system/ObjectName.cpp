#include "system/ObjectName.h"

#include <cstring>

namespace {

constexpr std::string_view kGlobalPrefix = "Global\\";

} // namespace

std::string MakeGlobalObjectName(std::string name)
{
    name.insert(0, kGlobalPrefix);
    return name;
}

std::wstring MakeGlobalObjectName(std::wstring name)
{
    name.insert(name.begin(), kGlobalPrefix.begin(), kGlobalPrefix.end());
    return name;
}

char* MakeGlobalEventName(const char* name, char* out, int size)
{
    if (!out || size <= 0)
        return nullptr;
    if (!name || kGlobalPrefix.size() + std::strlen(name) >= static_cast<std::size_t>(size)) {
        *out = '\0';
        return nullptr;
    }
    std::memmove(out + kGlobalPrefix.size(), name, std::strlen(name) + 1);
    kGlobalPrefix.copy(out, kGlobalPrefix.size());
    return out;
}
