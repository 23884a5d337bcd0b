#pragma once

// The player's standard folders.

#include <string>

// The platform's own folders the player's are built on: the application
// bundle, the caches and the documents folder. The platform layer lies above
// the core runtime, so the player's start-up installs them; a folder whose
// function is missing is empty.
struct PlatformFolders
{
    std::string (*bundle)() = nullptr;
    std::string (*caches)() = nullptr;
    std::string (*documents)() = nullptr;
};
void SetPlatformFolders(const PlatformFolders& folders);

// The bundle's "Data" folder.
std::string GetApplicationDataPath();
std::string GetStreamingAssetsPath();
// The platform's cache and documents folders, created when missing; empty
// when the platform gives none or it cannot be created.
std::string GetApplicationTemporaryCachePath();
std::string GetApplicationPersistentDataPath();
