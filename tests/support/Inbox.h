#pragma once

#include "support/Eventually.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

// Carries values from other threads to the test, in the order of their arrival.
template <typename T>
class Inbox {
public:
    void Put(T value)
    {
        const std::lock_guard lock(m_mutex);
        m_values.push_back(std::move(value));
        m_arrived.notify_all();
    }

    // Waits for the next value. Nothing when none came.
    std::optional<T> Take()
    {
        std::unique_lock lock(m_mutex);
        if (!m_arrived.wait_for(lock, kPatience, [this] { return !m_values.empty(); }))
            return {};
        T value = std::move(m_values.front());
        m_values.pop_front();
        return value;
    }

    bool IsEmpty()
    {
        const std::lock_guard lock(m_mutex);
        return m_values.empty();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<T> m_values;
};
