#pragma once

#include <cstdint>

// The calls per second of several handles with a thread each, in short turns with as many floors.
void PrintThroughput(uint16_t echoPort);
