#pragma once
// The platform layer's rendering-API code, its identification strings and
// the extension table through which the rest of the library finds the
// optional platform functions by name.

#include <cstdint>

enum KitRenderingApiCode : uint32_t {
    kKitRenderingApiNone = 0x40000000,
    kKitRenderingApiGles1 = 0x40000001,
    kKitRenderingApiGles2 = 0x40000002,
};

struct KitRenderingApi {
    uint32_t value;  // stored with the code, never interpreted here
    uint32_t code;   // KitRenderingApiCode
};

enum KitPlatformStringId : uint32_t {
    kKitStringVendor = 0x10001000,
    kKitStringVersion = 0x10001001,
    kKitStringExtensions = 0x10001002,
};

inline constexpr const char* kKitExtensionZedi = "AR_EXT_ZEDI";

// Stores both words; -1 with code 3 for an unknown code (which stays stored)
// or a null record.
int KitSetRenderingApi(const KitRenderingApi* api);
KitRenderingApi* KitGetRenderingApi();

// Null with code 3 for an unknown identifier.
const char* arGetString(uint32_t identifier);

using KitExtensionFunction = void (*)();

// Exact, case-sensitive name; null with code 2 when absent.
KitExtensionFunction LookupExtensionFunction(const char* name);

// The render-view rotation through the extension table; 0 (code 5) when the
// table has no such function.
int32_t KitGetRenderViewRotation();
