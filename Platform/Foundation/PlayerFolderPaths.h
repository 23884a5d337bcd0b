#pragma once

// The platform folders that the engine's player folders are built on; the
// player's start-up hands them to the core runtime.

#include <string>

std::string GetApplicationBundlePath();
std::string GetTemporaryCachePath();
std::string GetPersistentDataPath();
