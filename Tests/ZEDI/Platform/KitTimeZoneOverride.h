#pragma once
// Lets a test switch the process time zone and puts the previous one back.

#include <cstdlib>
#include <ctime>
#include <string>

class KitTimeZoneOverride {
public:
    KitTimeZoneOverride()
    {
        const char* zone = std::getenv("TZ");
        hadZone_ = zone != nullptr;
        savedZone_ = hadZone_ ? zone : "";
    }
    ~KitTimeZoneOverride()
    {
        if (hadZone_) {
            setenv("TZ", savedZone_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    KitTimeZoneOverride(const KitTimeZoneOverride&) = delete;
    KitTimeZoneOverride& operator=(const KitTimeZoneOverride&) = delete;

    static void Use(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    bool hadZone_ = false;
    std::string savedZone_;
};
