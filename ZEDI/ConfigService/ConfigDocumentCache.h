#pragma once
// The configuration documents the service sent last, kept on the device one
// file per type ("somedata" + digit) with an expiry time beside each ("ts" +
// digit: milliseconds since 1970, 64-bit little-endian). Only sealed
// documents are read back and stored, and a document is stored only once
// its handler has unsealed and read it, so neither the cache files nor the
// network can slip an unsigned or broken document in.

#include "ZEDI/ConfigService/ConfigDocumentList.h"

#include <cstdint>
#include <mutex>
#include <string>

namespace ZEDI::Kit {

// One sealed document in a file of the library's folder.
class ConfigDocumentStore : public ConfigDocumentList {
public:
    explicit ConfigDocumentStore(std::string path);

    // False for an encoding other than sealed, a missing file or one that
    // cannot be read in full.
    bool Load(int32_t type, int32_t encoding) override;

protected:
    bool LoadFile(const std::string& name, int32_t type, int32_t encoding);

    std::string path_;
};

class ConfigDocumentCache : public ConfigDocumentStore {
public:
    static constexpr int64_t kMillisecondsPerDay = 86400000;

    // path is the prefix of the file names.
    explicit ConfigDocumentCache(std::string path);

    void SetHandlerFactory(ConfigHandlerFactory* factory);
    void SetRefreshPeriod(uint64_t milliseconds);
    uint64_t refreshPeriod();

    bool Load(int32_t type, int32_t encoding) override;
    // True when the expiry file is missing, not 8 bytes or earlier than now.
    bool IsStale(int32_t type);
    // Now plus the refresh period.
    bool WriteExpiry(int32_t type);
    // Stores a sealed document its handler accepts, learning the refresh
    // period from a device profile among its results while none is known.
    // False, the older files left in place, for anything else.
    bool Store(const ConfigDocument* document);

    std::string DocumentFileName(int32_t type) const;
    std::string ExpiryFileName(int32_t type) const;

private:
    bool WriteExpiryLocked(int32_t type);

    ConfigHandlerFactory* handlerFactory_ = nullptr;
    uint64_t refreshPeriod_ = 0;
    // Asynchronous answers are stored on their request's thread.
    std::mutex mutex_;
};

// Milliseconds since 1970 by the kit clock.
uint64_t ConfigCacheNowMilliseconds();

}  // namespace ZEDI::Kit
