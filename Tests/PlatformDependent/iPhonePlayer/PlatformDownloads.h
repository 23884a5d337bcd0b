#pragma once

#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "Runtime/Export/WWW.h"

// While it lives, WWW::Create makes the platform's downloads, as after the
// player's start-up.
class PlatformDownloads
{
public:
    PlatformDownloads() { WWW::SetCreatorFunction(&CreateiPhoneWWW); }
    ~PlatformDownloads() { WWW::SetCreatorFunction(nullptr); }
    PlatformDownloads(const PlatformDownloads&) = delete;
    PlatformDownloads& operator=(const PlatformDownloads&) = delete;
};
