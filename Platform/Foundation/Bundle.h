#pragma once

// The application bundle: the folder the player's --bundle names (the current
// folder without it), its "Data" folder, its resources and its Info.plist.

#include "Platform/Foundation/PropertyList.h"

#include <string>

// Takes the folder the command line named; an empty one keeps the current
// folder. False, with a message, when the folder does not exist; the bundle
// is then unchanged.
bool InitializeMainBundle(const std::string& folder);
void SetMainBundlePath(const std::string& folder);
std::string GetMainBundlePath();

std::string GetBundleDataPath();
// The path of a resource file directly in the bundle; empty when the name
// is not a plain file name (no folders, no "..") or no such file exists.
std::string GetBundleResourcePath(const std::string& name, const std::string& extension);

// Info.plist of the bundle, read on first use after the bundle is set; an
// empty dictionary when it is missing or damaged. The reference holds until
// the bundle changes.
const PropertyListValue& GetInfoDictionary();
std::string GetInfoString(const std::string& key);
std::vector<std::string> GetInfoStringArray(const std::string& key);
