#pragma once

#include "base/Owner.h"

#include <optional>

namespace ZkCommon {

// The version resource of a file or, when the path is null, of a module (null: the host executable).
// Every query fails when the resource could not be read.
class VersionResource {
public:
    explicit VersionResource(const char* path, HMODULE module = nullptr) noexcept;

    // A value inside the resource, or null. `length` counts characters for a text, otherwise bytes.
    const void* Query(const char* block, UINT& length) const;

    std::optional<VS_FIXEDFILEINFO> GetFixedInfo() const;

private:
    UniqueLocal<void*> m_data;
};

} // namespace ZkCommon
