#pragma once

// Scripted input: a text file of timed events that stand in for the user,
// the sensors and the system. One event per line; blank lines and lines
// starting with '#' are ignored; fields are separated by spaces.
//
//   <time> touch <id> <phase> <x> <y> [<taps>]
//              phase: began, moved, stationary, ended, cancelled; x, y in
//              points of the touched view, origin at the top left; taps >= 1 (1)
//   <time> accel <x> <y> <z>          acceleration in g
//   <time> orientation <0..6>         the device orientation
//   <time> resign | active | background | foreground | memorywarning | terminate
//   <time> contextlost                 the GL driver reports the context lost
//   <time> localnotification <alert body...>
//   <time> remotenotification <alert...>   payload {"aps": {"alert": text}}
//   <time> remotepayload <plist>           the payload as an XML property list
//              holding a dictionary, on the rest of the line
//   <time> devicetoken <hex bytes>         the push service's registration answer
//   <time> registrationerror <description...>
//   <time> keyboard text <text...>         the keyboard's input now holds the text
//   <time> keyboard return
//   <time> key down|up <key name...>    a hardware key, by its input-settings name
//
// A location file (the player's --location) has the same form with its own
// events, which only it may hold:
//   <time> fix <latitude> <longitude> <altitude> <horizontal accuracy> <vertical accuracy>
//              degrees, metres above sea level, accuracies in metres
//   <time> heading <magnetic> <true> <x> <y> <z>
//              degrees from north, raw field in microteslas
//   <time> locationerror                   the location provider fails
//
// <time> is seconds after launch (a number, 0 or more), or "launch" for the
// notifications that launched the application (launch options; only the
// two notification events may use it). Events run in file order; a time
// earlier than the one before it means "right after it". With the player's
// --frame-clock the seconds count the player's frames, 30 to the second (see
// InputScriptPlayer.h).

#include "Platform/UI/Notifications.h"
#include "Platform/UI/Touch.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class ScriptedEventType
{
    Touch,
    Acceleration,
    DeviceOrientation,
    ResignActive,
    BecomeActive,
    EnterBackground,
    EnterForeground,
    MemoryWarning,
    GraphicsContextLost,
    Terminate,
    LocalNotification,
    RemoteNotification,
    DeviceToken,
    RegistrationError,
    KeyboardText,
    KeyboardReturn,
    LocationFix,
    Heading,
    LocationError,
    HardwareKey,
};

struct ScriptedEvent
{
    double time = 0.0;
    ScriptedEventType type = ScriptedEventType::Touch;
    Touch touch;                 // Touch (identity, phase, taps, location)
    Acceleration acceleration;   // Acceleration
    int orientation = 0;         // DeviceOrientation
    std::string text;            // errors, keyboard text, hardware key name
    bool keyDown = false;        // HardwareKey
    PlatformLocalNotification localNotification; // LocalNotification
    RemoteNotificationPayload remotePayload;     // RemoteNotification
    std::vector<uint8_t> bytes;  // DeviceToken
    // LocationFix: latitude, longitude, altitude, horizontal and vertical
    // accuracy; Heading: magnetic and true heading, raw x, y, z.
    std::array<double, 5> reading{};
};

struct InputScript
{
    LaunchOptions launchOptions;
    std::vector<ScriptedEvent> events;
};

// False, with the file, line and reason on stderr, on the first bad line.
bool ParseInputScript(const std::string& text, const std::string& sourceName, InputScript& script);
bool ReadInputScriptFile(const std::string& path, InputScript& script);
// A location file: its events, with launch options refused.
bool ParseLocationScript(const std::string& text, const std::string& sourceName, std::vector<ScriptedEvent>& events);
bool ReadLocationScriptFile(const std::string& path, std::vector<ScriptedEvent>& events);
