#pragma once

// The bundle cache's "__info" files: one per entry folder (last-use time and
// the names of its files) and one per cache folder (expiration time and the
// oldest entry's last use). Times are seconds since 1970.

#include <cstdint>
#include <string>
#include <vector>

class CacheRecord;

// Bytes written, 0 on failure (also when a name could not be read back as a
// plain file name of the folder).
int WriteEntryInfo(const std::string& folder, const std::vector<std::string>& fileNames, int64_t time);
// Either output may be null. A listed name that is no plain file name of the
// folder makes the file malformed, so no name ever leads out of the entry.
bool ReadEntryInfo(const std::string& folder, int64_t* time, std::vector<std::string>* fileNames);

// Only when the cache folder exists; with renew the expiration restarts from now.
void WriteCacheInfo(CacheRecord& cache, bool renewExpiration);
bool ReadCacheInfo(const std::string& cacheFolder, int64_t* expirationTime);
