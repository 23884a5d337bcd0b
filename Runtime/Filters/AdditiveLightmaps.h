#pragma once

// Merging an additively loaded level's lightmaps into the current ones.

#include <vector>

class Object;

// An additively loaded level's settings with lightmaps: its lightmapped
// renderers among the loaded objects move past the current lightmaps, which
// the level's are appended to. The loaded settings are left to the caller.
// Returns how far the indices moved, 0 when nothing was merged.
int MergeAdditiveLightmaps(Object& loadedSettings, const std::vector<int>& loadedObjects);
