#pragma once

// Where this build put what the scenarios run and read. Only ScenarioPaths.cpp
// is given the clone's folders, so every other scenario source compiles alike
// in every clone and finds its object in the compiler cache there.
namespace ScenarioPaths
{
extern const char* const player;
extern const char* const contentTool;
extern const char* const webStreamWriter;
extern const char* const markerRender;
extern const char* const dataSetTool;
extern const char* const track;
extern const char* const engineAssembly;
extern const char* const scenarioAssembly;
extern const char* const demoScript;
extern const char* const gfxFixtures;
extern const char* const buildFolder;
// The allocation counter the player is run with to count a frame's
// allocations; empty in the sanitizers' builds, which have none.
extern const char* const allocationCounter;
} // namespace ScenarioPaths
