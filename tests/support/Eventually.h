#pragma once

#include "base/Win32.h"

#include <chrono>

// Long enough for a busy machine; a test that passes never waits this long.
constexpr std::chrono::seconds kPatience{30};

// Waits for what another thread or process brings about. False when it did not come.
template <typename Condition>
[[nodiscard]] bool Eventually(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Sleep(2);
    }
    return true;
}
