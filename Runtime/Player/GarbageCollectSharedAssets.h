#pragma once

// Unloading unused assets: a mark-and-sweep over the object graph. Roots are
// the scene, the managers, asset bundles and DontSave objects; references are
// followed through every object's reference-visiting transfer; managed
// references are found by asking the scripting collector which wrappers
// survive; everything unreached is deleted.

#include <vector>

// Main thread. Takes the object-creation lock for the sweep.
void UnloadUnusedAssets(bool includeManagedReferences);

// Deletes the listed objects of the class that the last collection did not retain and that are not DontSave.
void UnloadObjects(const std::vector<int>& instanceIDs, int classID);

// A full collection of the scripting heap; nothing without a running runtime.
void CollectScriptingGarbage();
