#pragma once
// Device and application information of the platform layer, reached by name
// through the extension table.
//
// String outputs follow one convention: with a buffer, at most length - 1
// bytes are copied, byte length - 1 is set to NUL and the length becomes the
// string's length when that is shorter than length - 1 (else it is left
// alone); without a buffer the length becomes the string's length. A null
// length pointer is refused with code 2.

#include <cstdint>
#include <string>

// What the device reports about itself. Defaults come from the host: the OS
// name "Linux", the DMI vendor and board (else "unknown"), the machine
// identifier, the kernel release as system version, the online processor
// count, a random identifier kept in the caches folder for this install, and
// the bundle's Info.plist for the application values. Empty text means "no
// value"; a processor count of 0 means "ask the system".
struct KitDeviceProfile {
    std::string osName;
    std::string manufacturer;
    std::string modelName;
    std::string hardwareId;
    std::string systemVersion;
    std::string uniqueIdentifier;
    std::string appIdentifier;
    std::string appVersion;
    int32_t processorCount = 0;
};

KitDeviceProfile KitHostDeviceProfile();
// Replaces the host defaults (tests, or a shell that knows better).
void KitSetDeviceProfile(const KitDeviceProfile& profile);
// Back to the host defaults.
void KitResetDeviceProfile();
// Forgets the cached store identifier; the next call reads it again.
void KitReleaseMarketIdCache();

int arInfoGetOSName(char* buffer, uint32_t* length);
int arInfoGetManufacturer(char* buffer, uint32_t* length);
int arInfoGetModelName(char* buffer, uint32_t* length);
int arInfoGetHardwareID(char* buffer, uint32_t* length);
int arInfoGetKernelVersion(char* buffer, uint32_t* length);
// The system version up to its first ".".
int arInfoGetOSVersion(char* buffer, uint32_t* length);
int arInfoGetAppVersion(char* buffer, uint32_t* length);
int arInfoGetAppID(char* buffer, uint32_t* length);
// "itemId" of "iTunesMetadata.plist" in the bundle folder; -1 without a code
// when there is none.
int arInfoGetMarketID(char* buffer, uint32_t* length);
// SHA-1 of the device's identifier, 20 bytes; -1 without a code for a buffer
// that is too small. flag, when given, is set to 1.
int arInfoGetDeviceIDRaw(uint8_t* buffer, uint32_t* length, int32_t* flag);
// The digest as 40 uppercase hexadecimal characters.
int arInfoGetDeviceID(char* buffer, uint32_t* length);
int32_t arInfoGetNumProcessors();
int32_t arInfoIsKestrel();
int32_t arInfoGetMaxCPUFrequency();

enum KitConnectivityFlags : uint8_t {
    kKitConnectivityCellular = 0x01,
    kKitConnectivityOther = 0x02,
};
// Status flags: cellular when an up interface is a mobile-data one (wwan,
// ppp), else "other" for any other up interface besides loopback.
int arConnectivityGetStatus(uint8_t* status);
// The flag computation over interface names that are up (not loopback).
uint8_t KitConnectivityFromInterfaces(const char* const* names, uint32_t count);
