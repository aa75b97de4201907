#include "api/pfw/soak/Soak.h"

#include <iostream>

int main()
try {
    const SoakReport report = RunSoak({.calls = 30'000, .events = 3000, .opensAndCloses = 600, .breaks = 150},
                                      std::chrono::minutes(8));
    const bool passed = report.faultless && report.after == report.before;
    std::cout << "Soak: " << report.done << "\n  before: " << report.before << "\n  after:  " << report.after
              << (passed ? "\nThe soak passed\n" : "\nThe soak FAILED\n");
    return passed ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    std::cerr << "The soak FAILED: " << error.what() << '\n';
    return EXIT_FAILURE;
}
