#pragma once

// The player's standard folders.

#include <string>

// The bundle's "Data" folder.
std::string GetApplicationDataPath();
std::string GetStreamingAssetsPath();
// The platform's cache and documents folders, created when missing; empty
// when the platform gives none or it cannot be created.
std::string GetApplicationTemporaryCachePath();
std::string GetApplicationPersistentDataPath();
