#pragma once

#include "support/TraceRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

inline constexpr char kTraceTag[] = ".w.";
inline constexpr char kNoticeTag[] = "@@@";
inline constexpr char kErrorTag[] = "!!!";

// The texts are UTF-8, and `file` is a name such as "ZkPfwApiCom.cpp".
struct LogEntry {
    std::string tag;
    std::string message;
    std::string file;

    bool operator==(const LogEntry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LogEntry& entry);

// Collects the lines of all levels that this process logs to the end of the scope: those of the code linked
// into the test program, and those of ZkPfwApi.dll whenever it was loaded. One at a time.
//
//     LogCapture log;
//     ...
//     EXPECT_TRUE(log.Has(kErrorTag, "PreCheck error (-10008)", "ZkPfwApiFw.cpp"));
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    std::vector<LogEntry> Lines() const;

    // Of one level, or of all.
    std::vector<std::string> Messages(std::string_view tag = {}) const;

    // The message must match whole; without `file`, any file does. A failure shows all lines.
    testing::AssertionResult Has(std::string_view tag, std::string_view message,
                                 std::string_view file = {}) const;

    void Clear() { m_recorder.ClearLines(); }

private:
    TraceRecorder m_recorder;
};
