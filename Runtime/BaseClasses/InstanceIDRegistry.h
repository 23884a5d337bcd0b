#pragma once

// The process-wide instance-ID map and its life: created by
// InitializeAllClasses, freed by the class clean-up at shut-down.

#include <cstddef>

class InstanceIDMap;

// Null while the map does not exist.
InstanceIDMap* GetInstanceIDMap();
// Creates the map when there is none.
InstanceIDMap& GetOrCreateInstanceIDMap(size_t expectedEntries);
void DestroyInstanceIDMap();

// Entries the initial map is sized for.
constexpr size_t kInitialInstanceIDMapEntries = 0x20000;

// Drops the map, resets the counter and the destroy-immediate flag; for tests.
void ResetInstanceIDsForTests();
