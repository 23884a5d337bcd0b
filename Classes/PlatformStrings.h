#pragma once

// Conversions between platform strings and engine strings for the platform
// services. Platform strings are UTF-8 text here; text that is not valid
// UTF-8 has no platform form and converts to the empty string.

#include <string>

std::string CStringToNSString(const char* text);
std::string StdStringToNSString(const std::string& text);
// Null converts to the empty string.
std::string NSStringToStdString(const std::string* platformString);
