#pragma once

// The memory the system says it can still give (MemAvailable), in MB; 0 when it does not say.

#include <cstdint>

uint64_t AvailableMemoryMB();
