#pragma once

#include <cstddef>

// How many threads this process has now.
size_t ThreadCount();
