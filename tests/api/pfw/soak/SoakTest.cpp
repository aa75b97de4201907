#include "api/pfw/soak/Soak.h"

#include <gtest/gtest.h>

TEST(Soak, RepliesAndEventsFindTheirOwnersThroughBreaksAndNothingIsLeftBehind)
{
    const SoakReport report =
        RunSoak({.calls = 3000, .events = 300, .opensAndCloses = 60, .breaks = 20}, std::chrono::minutes(5));
    EXPECT_TRUE(report.faultless) << report.done;
    EXPECT_EQ(report.after, report.before);
}
