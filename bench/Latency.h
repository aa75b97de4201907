#pragma once

#include <cstdint>

// The times of single calls, each taken turn about with its floor, so that a busy spell hits both alike.
void PrintLatencies(uint16_t echoPort);
