#pragma once
// The GL query with which the video background saves and restores the
// application's framebuffer binding.

#include <cstdint>

// Platform start-up step: records the query name; always 0.
int KitGlSetFramebufferBindingQuery();
// 0 before start-up.
uint32_t KitGlFramebufferBindingQuery();
