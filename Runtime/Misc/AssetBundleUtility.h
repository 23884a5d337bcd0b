#pragma once

// Making asset bundles: from a finished web stream, from a stored
// ("ZorvoRaw") container file on disk, and the checks of a bundle against
// the running engine classes; unloading a bundle with its files.

#include <string>

class AssetBundle;
class ZorvoWebStream;

// The bundle of a received stream; the same object while it lives. Null with an error in the log.
AssetBundle* ExtractAssetBundleFromStream(ZorvoWebStream* stream, const std::string& name);
// Reads the bundle's files in place from the container file. Null with an error in the log.
AssetBundle* CreateAssetBundleFromFile(const std::string& path);
// The bundle object at local ID 1, else 2, of a loaded file; null when neither is one.
AssetBundle* FindAssetBundleInFile(const std::string& fileName);
// Every entry is examined; one warning per mismatch.
bool CheckClassCompatibility(const AssetBundle& bundle);
// Unloads the bundle's serialized files, destroying their loaded objects when
// asked, and destroys the bundle object.
void UnloadAssetBundleFiles(AssetBundle* bundle, bool unloadAllLoadedObjects);
