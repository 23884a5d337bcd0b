#pragma once

// Time zones by their database name ("Europe/Paris", "UTC"), as the system's
// time zone database knows them.

#include <string>

// False for a name the database lacks, and for any name that is not a plain
// relative path inside it.
bool IsKnownTimeZoneName(const std::string& name);
