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
// A name of the application's own files ("mainData", the levels, their shared
// assets, the resource and built-in files), which no bundle file may take.
bool IsApplicationStreamName(const std::string& name);
// The bundle object at local ID 1, else 2, of a loaded file; null when neither is one.
AssetBundle* FindAssetBundleInFile(const std::string& fileName);
// The messages of a bundle refused by the checks, with the bundle's name.
inline constexpr const char* kIncompatibleClassesMessage =
    "The asset bundle '%s' couldn't be loaded because it contains run-time classes of incompatible version. Rebuild the AssetBundle to fix this error.";
inline constexpr const char* kIncompatibleScriptsMessage =
    "The asset bundle '%s' couldn't be loaded because it references scripts that are not compatible with the currently loaded ones. Rebuild the AssetBundle to fix this error.";

// Every entry is examined; one warning per mismatch.
bool CheckClassCompatibility(const AssetBundle& bundle);
// Scripts the running scripting manager does not have pass.
bool CheckScriptCompatibility(const AssetBundle& bundle);
// Unloads the bundle's serialized files, destroying their loaded objects when
// asked, and destroys the bundle object.
void UnloadAssetBundleFiles(AssetBundle* bundle, bool unloadAllLoadedObjects);
// Deletes every loaded object of one of those files and forgets the file's instance IDs.
void UnloadAssetBundleFile(const std::string& path);
