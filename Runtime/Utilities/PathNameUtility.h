#pragma once

// Path names are byte strings with '/' as the only separator. Relative paths
// are resolved against one process-wide base folder (the player data folder).

#include <string>

bool PathIsAbsolute(const std::string& path);
// The path itself when absolute, else joined onto the base folder.
std::string MakeAbsolutePath(const std::string& path);
const std::string& GetBaseFolder();
void SetBaseFolder(const std::string& path);

std::string JoinPath(const std::string& a, const std::string& b);
std::string AppendPathExtension(const std::string& path, const std::string& extension);
// The text after the last '.' of the last component; empty when it has none.
std::string PathExtension(const std::string& path);
std::string RemovePathExtension(const std::string& path);
std::string LastPathComponent(const std::string& path);
std::string PathWithoutLastComponent(const std::string& path);
void BackslashesToSlashes(std::string& path);
// True when path is folder itself or lies inside it, ignoring ASCII case.
bool IsPathInFolderIgnoringCase(const std::string& path, const std::string& folder);
// True when path is folder itself or lies inside it once "." and ".." are
// resolved in both, by name alone (links are not followed). Both must be given.
bool IsPathInsideFolderAfterDots(const std::string& path, const std::string& folder);
std::string ToPlatformPath(const std::string& path);
