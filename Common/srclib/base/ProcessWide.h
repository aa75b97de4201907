#pragma once

#include <memory>

namespace ZkCommon {

// Room for a process-wide object that is constructed and destroyed by hand, because its place in the
// order of loading and unloading matters.
template <typename T>
union ProcessWide {
    constexpr ProcessWide() : unconstructed() {}
    constexpr ~ProcessWide() {}

    void Construct() { std::construct_at(&object); }
    void Destroy() { std::destroy_at(&object); }

    char unconstructed;
    T object;
};

// Priorities for [[gnu::constructor]]: the log comes first and goes last, so that all others may use it.
// Only the C++ runtime outlasts it.
constexpr int kConstructRuntime = 101;
constexpr int kConstructFirst = 102;
constexpr int kConstructAfterLog = 103;

} // namespace ZkCommon
