#pragma once

// The render loops' one door to the lights: per-camera light culling, the
// per-object light blocks the loops keep in their light-data arena, and
// what each pass kind puts on the device. The loops hold blocks by offset.

#include "Runtime/Math/Color.h"

class MemoryBlock;
struct RenderLoopContext;
struct VisibleNode;

void BeginCameraLights(RenderLoopContext& context);
void EndCameraLights();

// Appends the object's forward block; returns its pixel-light count.
int AddForwardObjectLights(const VisibleNode& node, bool lightmapped, bool dualLightmaps, bool vertexLitFallback,
                           int pixelLightLimit, bool noAddPass, const ColorRGBAf& ambient, MemoryBlock& lightData,
                           MemoryBlock& scratch);
void AddVertexLitObjectLights(const VisibleNode& node, bool lightmapped, MemoryBlock& lightData,
                              MemoryBlock& scratch);

// The scene's ambient colour, as stored (gamma space).
ColorRGBAf GetAmbientLight();
// Device ambient for the next object.
void SetupAmbient();
// No lights at all: "ALWAYS" passes.
void SetupUnlitPass();
// Forward blocks for vertex passes, vertex-lit blocks otherwise.
void SetupForwardVertexPass(const MemoryBlock& lightData, size_t offset);
void SetupVertexLitPass(const MemoryBlock& lightData, size_t offset);
void SetupForwardBasePass(const MemoryBlock& lightData, size_t offset);
int GetForwardPixelLightCount(const MemoryBlock& lightData, size_t offset);
// Pixel light j of the block, faded when it is the last one.
void SetupForwardAddPass(const MemoryBlock& lightData, size_t offset, int lightIndex);

// Whether two objects' blocks light them alike, so they may share a state run.
bool ForwardLightsMatch(const MemoryBlock& lightData, size_t a, size_t b);
bool VertexLitLightsMatch(const MemoryBlock& lightData, size_t a, size_t b);
