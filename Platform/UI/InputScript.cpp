#include "Platform/UI/InputScript.h"

#include "Platform/UI/HardwareKeyboard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

namespace
{
// Far beyond any hand-written or generated script; an endless or runaway
// file is refused instead of read whole.
constexpr size_t kLargestFile = size_t(64) << 20;
constexpr size_t kLongestLine = size_t(16) << 20;

// strtod and strtol stop at a NUL, which a word may hold: the number must be the whole word.
bool ReadsWhole(const std::string& word, const char* end)
{
    return !word.empty() && end == word.c_str() + word.size();
}

class LineReader
{
public:
    explicit LineReader(const std::string& line) : m_Stream(line) {}

    bool Word(std::string& word) { return static_cast<bool>(m_Stream >> word); }

    bool Number(double& value)
    {
        std::string word;
        if (!Word(word))
            return false;
        char* end = nullptr;
        value = std::strtod(word.c_str(), &end);
        return ReadsWhole(word, end) && std::isfinite(value);
    }

    bool Integer(long& value)
    {
        std::string word;
        if (!Word(word))
            return false;
        char* end = nullptr;
        value = std::strtol(word.c_str(), &end, 10);
        return ReadsWhole(word, end);
    }

    // The rest of the line after one separating space.
    std::string Rest()
    {
        std::string rest;
        std::getline(m_Stream, rest);
        return rest.empty() ? rest : rest.substr(1);
    }

    bool AtEnd()
    {
        std::string extra;
        return !(m_Stream >> extra);
    }

private:
    std::istringstream m_Stream;
};

const std::map<std::string, ScriptedEventType>& SimpleEvents()
{
    static const std::map<std::string, ScriptedEventType> events = {
        {"resign", ScriptedEventType::ResignActive},
        {"active", ScriptedEventType::BecomeActive},
        {"background", ScriptedEventType::EnterBackground},
        {"foreground", ScriptedEventType::EnterForeground},
        {"memorywarning", ScriptedEventType::MemoryWarning},
        {"contextlost", ScriptedEventType::GraphicsContextLost},
        {"terminate", ScriptedEventType::Terminate},
    };
    return events;
}

bool ParsePhase(const std::string& word, TouchPhase& phase)
{
    static const std::map<std::string, TouchPhase> phases = {
        {"began", TouchPhase::Began},     {"moved", TouchPhase::Moved},
        {"stationary", TouchPhase::Stationary}, {"ended", TouchPhase::Ended},
        {"cancelled", TouchPhase::Cancelled},
    };
    const auto found = phases.find(word);
    if (found == phases.end())
        return false;
    phase = found->second;
    return true;
}

bool ParseHexBytes(const std::string& text, std::vector<uint8_t>& bytes)
{
    if (text.empty() || text.size() % 2 != 0)
        return false;
    for (size_t index = 0; index < text.size(); index += 2)
    {
        const std::string pair = text.substr(index, 2);
        char* end = nullptr;
        const long value = std::strtol(pair.c_str(), &end, 16);
        if (!ReadsWhole(pair, end) || pair[0] == '-' || pair[0] == '+' || pair[0] == ' ')
            return false;
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return true;
}

PlatformLocalNotification LocalNotificationWithBody(const std::string& body)
{
    PlatformLocalNotification notification;
    notification.alertBody = body;
    notification.fireDate = CurrentTimeSinceReferenceDate();
    return notification;
}

RemoteNotificationPayload RemotePayloadWithAlert(const std::string& alert)
{
    PropertyListValue::Dictionary aps;
    aps["alert"] = PropertyListValue(alert);
    RemoteNotificationPayload payload;
    payload["aps"] = PropertyListValue(std::move(aps));
    return payload;
}

bool ParseReading(LineReader& reader, ScriptedEvent& event)
{
    for (double& value : event.reading)
        if (!reader.Number(value))
            return false;
    return reader.AtEnd();
}

// The readings reach the scripts as floats, where a larger number is endless.
bool FitsFloats(const ScriptedEvent& event)
{
    return std::all_of(event.reading.begin(), event.reading.end(),
                       [](double value) { return std::fabs(value) <= std::numeric_limits<float>::max(); });
}

// The events of a location file; null when the kind is none of them.
const char* ParseLocationEvent(LineReader& reader, const std::string& kind, ScriptedEvent& event)
{
    if (kind == "fix")
    {
        event.type = ScriptedEventType::LocationFix;
        if (!ParseReading(reader, event))
            return "expected: fix <latitude> <longitude> <altitude> <horizontal accuracy> <vertical accuracy>";
        if (std::fabs(event.reading[0]) > 90.0 || std::fabs(event.reading[1]) > 180.0)
            return "latitude must lie in -90..90 and longitude in -180..180";
        if (!FitsFloats(event))
            return "altitude and accuracies must lie within the range of a float (3.4e38)";
        if (event.reading[3] < 0.0 || event.reading[4] < 0.0)
            return "accuracies must be 0 or more metres";
        return nullptr;
    }
    if (kind == "heading")
    {
        event.type = ScriptedEventType::Heading;
        if (!ParseReading(reader, event))
            return "expected: heading <magnetic> <true> <x> <y> <z>";
        if (!FitsFloats(event))
            return "heading values must lie within the range of a float (3.4e38)";
        if (std::fabs(event.reading[0]) > 360.0 || std::fabs(event.reading[1]) > 360.0)
            return "magnetic and true heading must lie in -360..360 degrees";
        return nullptr;
    }
    event.type = ScriptedEventType::LocationError;
    return reader.AtEnd() ? nullptr : "unexpected words after the event";
}

bool IsLocationEvent(const std::string& kind)
{
    return kind == "fix" || kind == "heading" || kind == "locationerror";
}

// Returns the reason of a refusal, or null for a good line.
const char* ParseEvent(LineReader& reader, const std::string& kind, bool locationFile, ScriptedEvent& event)
{
    if (IsLocationEvent(kind) != locationFile)
        return locationFile ? "a location file holds only fix, heading and locationerror events"
                            : "location events belong in the location file";
    if (locationFile)
        return ParseLocationEvent(reader, kind, event);
    if (const auto simple = SimpleEvents().find(kind); simple != SimpleEvents().end())
    {
        event.type = simple->second;
        return reader.AtEnd() ? nullptr : "unexpected words after the event";
    }
    if (kind == "touch")
    {
        event.type = ScriptedEventType::Touch;
        long identity = 0;
        std::string phase;
        double x = 0.0, y = 0.0;
        if (!reader.Integer(identity) || !reader.Word(phase) || !ParsePhase(phase, event.touch.phase) ||
            !reader.Number(x) || !reader.Number(y))
            return "expected: touch <id> <phase> <x> <y> [<taps>]";
        if (identity < std::numeric_limits<int32_t>::min() || identity > std::numeric_limits<int32_t>::max())
            return "touch id must lie within the range of a 32-bit integer";
        event.touch.identity = static_cast<int32_t>(identity);
        event.touch.location = Point{static_cast<float>(x), static_cast<float>(y)};
        long taps = 1;
        std::string tapWord;
        if (reader.Word(tapWord))
        {
            char* end = nullptr;
            taps = std::strtol(tapWord.c_str(), &end, 10);
            if (!ReadsWhole(tapWord, end) || taps < 1 || taps > 1000)
                return "tap count must be 1 to 1000";
        }
        event.touch.tapCount = static_cast<int>(taps);
        return reader.AtEnd() ? nullptr : "unexpected words after the touch";
    }
    if (kind == "accel")
    {
        event.type = ScriptedEventType::Acceleration;
        if (!reader.Number(event.acceleration.x) || !reader.Number(event.acceleration.y) ||
            !reader.Number(event.acceleration.z) || !reader.AtEnd())
            return "expected: accel <x> <y> <z>";
        return nullptr;
    }
    if (kind == "orientation")
    {
        event.type = ScriptedEventType::DeviceOrientation;
        long orientation = 0;
        if (!reader.Integer(orientation) || orientation < 0 || orientation > 6 || !reader.AtEnd())
            return "expected: orientation <0..6>";
        event.orientation = static_cast<int>(orientation);
        return nullptr;
    }
    if (kind == "localnotification" || kind == "remotenotification" || kind == "registrationerror")
    {
        event.type = kind == "localnotification"    ? ScriptedEventType::LocalNotification
                     : kind == "remotenotification" ? ScriptedEventType::RemoteNotification
                                                    : ScriptedEventType::RegistrationError;
        event.text = reader.Rest();
        if (event.type == ScriptedEventType::LocalNotification)
            event.localNotification = LocalNotificationWithBody(event.text);
        else if (event.type == ScriptedEventType::RemoteNotification)
            event.remotePayload = RemotePayloadWithAlert(event.text);
        return nullptr;
    }
    if (kind == "remotepayload")
    {
        event.type = ScriptedEventType::RemoteNotification;
        PropertyListValue payload;
        if (!ParsePropertyList(reader.Rest(), payload) || !payload.IsDictionary())
            return "expected: remotepayload <a property list holding a dictionary, on one line>";
        event.remotePayload = payload.AsDictionary();
        return nullptr;
    }
    if (kind == "devicetoken")
    {
        event.type = ScriptedEventType::DeviceToken;
        std::string hex;
        if (!reader.Word(hex) || !ParseHexBytes(hex, event.bytes) || !reader.AtEnd())
            return "expected: devicetoken <hex bytes>";
        return nullptr;
    }
    if (kind == "keyboard")
    {
        std::string action;
        if (reader.Word(action) && action == "text")
        {
            event.type = ScriptedEventType::KeyboardText;
            event.text = reader.Rest();
            return nullptr;
        }
        if (action == "return" && reader.AtEnd())
        {
            event.type = ScriptedEventType::KeyboardReturn;
            return nullptr;
        }
        return "expected: keyboard text <text> or keyboard return";
    }
    if (kind == "key")
    {
        event.type = ScriptedEventType::HardwareKey;
        std::string action;
        if (reader.Word(action) && (action == "down" || action == "up"))
        {
            event.keyDown = action == "down";
            event.text = reader.Rest();
            if (!event.text.empty())
                return HardwareKeyboard::Shared().IsKnownName(event.text) ? nullptr
                                                                           : "not a key name of the input settings";
        }
        return "expected: key down|up <key name>";
    }
    return "unknown event";
}

bool ParseTimedEvents(const std::string& text, const std::string& sourceName, bool locationFile, InputScript& script)
{
    InputScript parsed;
    std::istringstream lines(text);
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber)
    {
        if (line.size() > kLongestLine)
        {
            std::fprintf(stderr, "%s line %d: longer than %zu bytes\n", sourceName.c_str(), lineNumber, kLongestLine);
            return false;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;

        LineReader reader(line);
        std::string timeWord, kind;
        reader.Word(timeWord);
        const bool atLaunch = timeWord == "launch";
        ScriptedEvent event;
        const char* error = nullptr;
        if (atLaunch && locationFile)
            error = "a location file has no launch options";
        else if (!atLaunch)
        {
            char* end = nullptr;
            event.time = std::strtod(timeWord.c_str(), &end);
            if (!ReadsWhole(timeWord, end) || !(event.time >= 0.0) || !std::isfinite(event.time))
                error = "the time must be a number of seconds, 0 or more, or \"launch\"";
        }
        if (!error && !reader.Word(kind))
            error = "missing event";
        if (!error)
            error = ParseEvent(reader, kind, locationFile, event);
        if (!error && atLaunch)
        {
            if (event.type == ScriptedEventType::LocalNotification)
                parsed.launchOptions.localNotification = event.localNotification;
            else if (event.type == ScriptedEventType::RemoteNotification)
                parsed.launchOptions.remoteNotification = event.remotePayload;
            else
                error = "only notifications can be launch options";
        }
        if (error)
        {
            std::fprintf(stderr, "%s line %d: %s\n", sourceName.c_str(), lineNumber, error);
            return false;
        }
        if (!atLaunch)
            parsed.events.push_back(std::move(event));
    }
    script = std::move(parsed);
    return true;
}

// kind names the file in messages: "input script" or "location file".
bool ReadScriptFile(const std::string& path, const char* kind, std::string& contents)
{
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
    {
        std::fprintf(stderr, "%s %s is a folder, not a file\n", kind, path.c_str());
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        std::fprintf(stderr, "cannot open %s %s\n", kind, path.c_str());
        return false;
    }
    char chunk[65536];
    while (file.read(chunk, sizeof(chunk)) || file.gcount() > 0)
    {
        contents.append(chunk, size_t(file.gcount()));
        if (contents.size() > kLargestFile)
        {
            std::fprintf(stderr, "%s %s is larger than %zu bytes\n", kind, path.c_str(), kLargestFile);
            return false;
        }
    }
    return true;
}
} // namespace

bool ParseInputScript(const std::string& text, const std::string& sourceName, InputScript& script)
{
    return ParseTimedEvents(text, sourceName, false, script);
}

bool ReadInputScriptFile(const std::string& path, InputScript& script)
{
    std::string contents;
    return ReadScriptFile(path, "input script", contents) && ParseInputScript(contents, path, script);
}

bool ParseLocationScript(const std::string& text, const std::string& sourceName, std::vector<ScriptedEvent>& events)
{
    InputScript script;
    if (!ParseTimedEvents(text, sourceName, true, script))
        return false;
    events = std::move(script.events);
    return true;
}

bool ReadLocationScriptFile(const std::string& path, std::vector<ScriptedEvent>& events)
{
    std::string contents;
    return ReadScriptFile(path, "location file", contents) && ParseLocationScript(contents, path, events);
}
