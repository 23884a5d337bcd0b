#include "ZEDI/Platform/KitDeviceInfo.h"

#include "Platform/Capture/CaptureDeviceList.h"
#include "ZEDI/Platform/KitCrypto.h"
#include "ZEDI/Platform/KitFile.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/Platform/KitPropertyList.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <ifaddrs.h>
#include <mutex>
#include <net/if.h>
#include <openssl/rand.h>
#include <optional>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint32_t kDigestLength = 20;

std::mutex gProfileMutex;
std::optional<KitDeviceProfile> gProfile;
std::optional<std::string> gMarketId;

std::string FirstLine(const char* path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

std::string DmiValue(const char* path)
{
    const std::string value = FirstLine(path);
    return value.empty() ? "unknown" : value;
}

std::string BundleFile(const char* name)
{
    char path[kKitMaxPathSize];
    if (KitResolvePath(kKitLocationKindBundle, name, path, sizeof path, nullptr) != 1) {
        return std::string();
    }
    return path;
}

std::string HexText(const uint8_t* bytes, size_t count)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

// A random identifier for this install, kept in the caches folder, so the
// device identifier is not derived from anything that identifies the machine
// beyond this application.
std::string InstallIdentifier()
{
    char path[kKitMaxPathSize];
    const bool havePath = KitResolvePath(kKitLocationKindCaches, "install-id", path, sizeof path, nullptr) == 1;
    if (havePath) {
        const std::string stored = FirstLine(path);
        if (stored.size() == 32) {
            return stored;
        }
    }
    uint8_t random[16];
    if (RAND_bytes(random, sizeof random) != 1) {
        return std::string();
    }
    const std::string identifier = HexText(random, sizeof random);
    if (havePath && KitCreateCacheFolder() == 0) {
        std::ofstream(path) << identifier << '\n';
    }
    return identifier;
}

KitDeviceProfile CurrentProfile()
{
    {
        std::lock_guard<std::mutex> lock(gProfileMutex);
        if (gProfile) {
            return *gProfile;
        }
    }
    return KitHostDeviceProfile();
}

int FailWith(int32_t code)
{
    KitSetError(code);
    return -1;
}

int WriteString(const std::string& text, char* buffer, uint32_t* length)
{
    if (length == nullptr) {
        return FailWith(kKitErrorInvalidArgument);
    }
    const size_t size = text.size();
    if (buffer == nullptr) {
        *length = static_cast<uint32_t>(size);
        return 0;
    }
    if (*length == 0) {
        return 0;
    }
    const size_t room = *length - 1;
    const size_t copied = size < room ? size : room;
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    buffer[room] = '\0';
    if (size < room) {
        *length = static_cast<uint32_t>(size);
    }
    return 0;
}

// A profile value that must be present: code 6 when it is not.
int WriteRequired(const std::string& text, char* buffer, uint32_t* length)
{
    if (length == nullptr) {
        return FailWith(kKitErrorInvalidArgument);
    }
    if (text.empty()) {
        return FailWith(kKitErrorFailed);
    }
    return WriteString(text, buffer, length);
}

}  // namespace

KitDeviceProfile KitHostDeviceProfile()
{
    KitDeviceProfile profile;
    profile.osName = "Linux";
    profile.manufacturer = DmiValue("/sys/class/dmi/id/sys_vendor");
    profile.modelName = Capture::MachineIdentifier();
    if (profile.modelName.empty()) {
        profile.modelName = "unknown";
    }
    profile.hardwareId = DmiValue("/sys/class/dmi/id/board_name");
    utsname names;
    if (uname(&names) == 0) {
        profile.systemVersion = names.release;
    }
    profile.uniqueIdentifier = InstallIdentifier();
    const std::string infoPath = BundleFile("Info.plist");
    profile.appIdentifier = KitReadPropertyListText(infoPath, "CFBundleIdentifier").value_or("");
    profile.appVersion = KitReadPropertyListText(infoPath, "CFBundleVersion").value_or("");
    return profile;
}

void KitSetDeviceProfile(const KitDeviceProfile& profile)
{
    std::lock_guard<std::mutex> lock(gProfileMutex);
    gProfile = profile;
}

void KitResetDeviceProfile()
{
    std::lock_guard<std::mutex> lock(gProfileMutex);
    gProfile.reset();
}

void KitReleaseMarketIdCache()
{
    std::lock_guard<std::mutex> lock(gProfileMutex);
    gMarketId.reset();
}

int arInfoGetOSName(char* buffer, uint32_t* length)
{
    return WriteRequired(CurrentProfile().osName, buffer, length);
}

int arInfoGetManufacturer(char* buffer, uint32_t* length)
{
    return WriteRequired(CurrentProfile().manufacturer, buffer, length);
}

int arInfoGetModelName(char* buffer, uint32_t* length)
{
    return WriteRequired(CurrentProfile().modelName, buffer, length);
}

int arInfoGetHardwareID(char* buffer, uint32_t* length)
{
    return WriteRequired(CurrentProfile().hardwareId, buffer, length);
}

int arInfoGetKernelVersion(char* buffer, uint32_t* length)
{
    return WriteRequired(CurrentProfile().systemVersion, buffer, length);
}

int arInfoGetOSVersion(char* buffer, uint32_t* length)
{
    if (length == nullptr) {
        return FailWith(kKitErrorInvalidArgument);
    }
    const std::string version = CurrentProfile().systemVersion;
    if (version.empty()) {
        return FailWith(kKitErrorFailed);
    }
    const std::string major = version.substr(0, version.find('.'));
    if (buffer == nullptr) {
        *length = static_cast<uint32_t>(major.size());
        return 0;
    }
    const int written = std::snprintf(buffer, *length, "%s", major.c_str());
    *length = written < 0 ? 0 : static_cast<uint32_t>(written);
    return 0;
}

int arInfoGetAppVersion(char* buffer, uint32_t* length)
{
    return WriteRequired(CurrentProfile().appVersion, buffer, length);
}

int arInfoGetAppID(char* buffer, uint32_t* length)
{
    return WriteRequired(CurrentProfile().appIdentifier, buffer, length);
}

int arInfoGetMarketID(char* buffer, uint32_t* length)
{
    std::string marketId;
    {
        std::lock_guard<std::mutex> lock(gProfileMutex);
        if (!gMarketId) {
            const std::string path = BundleFile("iTunesMetadata.plist");
            if (!path.empty()) {
                gMarketId = KitReadPropertyListText(path, "itemId");
            }
        }
        if (!gMarketId) {
            return -1;
        }
        marketId = *gMarketId;
    }
    return WriteString(marketId, buffer, length);
}

int arInfoGetDeviceIDRaw(uint8_t* buffer, uint32_t* length, int32_t* flag)
{
    if (length == nullptr) {
        return FailWith(kKitErrorInvalidArgument);
    }
    const std::string identifier = CurrentProfile().uniqueIdentifier;
    if (identifier.empty()) {
        return FailWith(kKitErrorFailed);
    }
    size_t digestLength = 0;
    uint8_t* digest = KitSha1(identifier.data(), identifier.size(), &digestLength);
    if (digest == nullptr) {
        return FailWith(kKitErrorFailed);
    }
    if (buffer != nullptr) {
        if (*length < digestLength) {
            KitSystemFree(digest);
            return -1;
        }
        std::memcpy(buffer, digest, digestLength);
    }
    if (flag != nullptr) {
        *flag = 1;
    }
    *length = static_cast<uint32_t>(digestLength);
    KitSystemFree(digest);
    return 0;
}

int arInfoGetDeviceID(char* buffer, uint32_t* length)
{
    if (length == nullptr) {
        return FailWith(kKitErrorInvalidArgument);
    }
    uint8_t digest[kDigestLength];
    uint32_t digestLength = sizeof digest;
    if (arInfoGetDeviceIDRaw(digest, &digestLength, nullptr) != 0) {
        return FailWith(kKitErrorFailed);
    }
    return WriteString(HexText(digest, digestLength), buffer, length);
}

int32_t arInfoGetNumProcessors()
{
    const int32_t configured = CurrentProfile().processorCount;
    if (configured > 0) {
        return configured;
    }
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int32_t>(online) : 0;
}

int32_t arInfoIsKestrel()
{
    return 0;
}

int32_t arInfoGetMaxCPUFrequency()
{
    return 0;
}

uint8_t KitConnectivityFromInterfaces(const char* const* names, uint32_t count)
{
    uint8_t status = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const bool cellular = std::strncmp(names[i], "wwan", 4) == 0 || std::strncmp(names[i], "ppp", 3) == 0;
        if (!cellular) {
            return kKitConnectivityOther;
        }
        status = kKitConnectivityCellular;
    }
    return status;
}

int arConnectivityGetStatus(uint8_t* status)
{
    if (status == nullptr) {
        return FailWith(kKitErrorInvalidArgument);
    }
    *status = 0;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return 0;
    }
    std::vector<const char*> upNames;
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        if (entry->ifa_addr != nullptr && (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 &&
            (flags & IFF_LOOPBACK) == 0) {
            upNames.push_back(entry->ifa_name);
        }
    }
    *status = KitConnectivityFromInterfaces(upNames.data(), static_cast<uint32_t>(upNames.size()));
    freeifaddrs(interfaces);
    return 0;
}
