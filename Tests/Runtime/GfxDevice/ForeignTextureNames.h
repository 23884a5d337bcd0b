#pragma once

// Foreign GL code in the player (the AR library drawing the camera picture)
// generates its own texture names. It must never be handed an ID the device
// issued, whether made on the device's thread or on the loading thread and
// not yet bound, and the device must issue none of its names afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <thread>

#include "Runtime/GfxDevice/GfxDevice.h"

template <typename Generate, typename Delete>
void ExpectForeignTextureNamesMissIssuedIDs(GfxDevice& device, Generate generate, Delete erase)
{
    const TextureID unbound = device.CreateTextureID();
    TextureID loaded = 0;
    std::thread([&] { loaded = device.CreateTextureID(); }).join();
    device.BeginFrame();
    std::array<unsigned int, 4> foreign{};
    generate(static_cast<int>(foreign.size()), foreign.data());
    for (unsigned int name : foreign)
    {
        EXPECT_NE(name, 0u);
        EXPECT_NE(static_cast<TextureID>(name), unbound);
        EXPECT_NE(static_cast<TextureID>(name), loaded);
    }
    for (size_t i = 0; i < foreign.size(); ++i)
    {
        const TextureID next = device.CreateTextureID();
        EXPECT_EQ(std::find(foreign.begin(), foreign.end(), static_cast<unsigned int>(next)), foreign.end()) << next;
    }
    erase(static_cast<int>(foreign.size()), foreign.data());
}
