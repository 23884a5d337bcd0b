#pragma once
// Reads one top-level value of an XML property list file.

#include <optional>
#include <string>

// The text of the value under key in the file's top-level dictionary, for
// the value kinds that have a text form (string, integer, real); nothing when
// the file, the key or such a value is missing.
std::optional<std::string> KitReadPropertyListText(const std::string& path, const char* key);
