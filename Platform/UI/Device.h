#pragma once

// The device the application runs on, as described by a device profile:
// system version, model, interface idiom, screen size and scale. The device
// orientation changes only when scripted input says so.

#include "Platform/UI/Geometry.h"

#include <string>

enum class UserInterfaceIdiom
{
    Phone,
    Pad,
};

// Device orientations: 0 unknown, 1 portrait, 2 portrait upside down,
// 3 landscape left, 4 landscape right, 5 face up, 6 face down.
inline constexpr int kDeviceOrientationCount = 7;

inline constexpr const char* kDeviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";

// Read from a property-list file: a dict with "systemVersion" (string),
// "model" (string), "userInterfaceIdiom" ("phone" or "pad"), "screenWidth",
// "screenHeight" (points, integers or reals) and "scale" (real). Missing keys
// keep the default: a phone, system "5.1", model "iPhone", 320 x 480 at scale 2.
struct DeviceProfile
{
    std::string systemVersion = "5.1";
    std::string model = "iPhone";
    UserInterfaceIdiom idiom = UserInterfaceIdiom::Phone;
    Size screenSize{320.0f, 480.0f};
    float scale = 2.0f;
};

// False, with a message, when the file cannot be read or a value is out of
// range (no screen side or scale above zero, an unknown idiom).
bool LoadDeviceProfile(const std::string& path, DeviceProfile& profile);

class Device
{
public:
    static Device& Current();

    // Sets the device and the main screen from the profile.
    void ApplyProfile(const DeviceProfile& profile);
    const DeviceProfile& GetProfile() const { return m_Profile; }

    const std::string& GetSystemVersion() const { return m_Profile.systemVersion; }
    const std::string& GetModel() const { return m_Profile.model; }
    UserInterfaceIdiom GetUserInterfaceIdiom() const { return m_Profile.idiom; }

    int GetOrientation() const { return m_Orientation; }
    // Values outside 0..6 are ignored. Posts the orientation notification
    // when notifications are being generated and the value changed.
    void SetOrientation(int orientation);

    void BeginGeneratingDeviceOrientationNotifications() { m_GeneratesOrientationNotifications = true; }
    void EndGeneratingDeviceOrientationNotifications() { m_GeneratesOrientationNotifications = false; }
    bool IsGeneratingDeviceOrientationNotifications() const { return m_GeneratesOrientationNotifications; }

private:
    DeviceProfile m_Profile;
    int m_Orientation = 1;
    bool m_GeneratesOrientationNotifications = false;
};

// Compares dotted version strings by number: "4.3" < "4.10" < "5.0".
int CompareSystemVersions(const std::string& left, const std::string& right);
