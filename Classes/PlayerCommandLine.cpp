#include "Classes/PlayerCommandLine.h"

#include "Classes/FrameAllocations.h"
#include "Platform/Ads/AdService.h"
#include "Platform/GameKit/GameService.h"
#include "ZEDI/Platform/KitCrypto.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>
#include <unistd.h>

namespace
{
// Tried rather than judged from the permissions, which say nothing for root or a read-only mount.
bool CanCreateFileIn(const std::string& folder)
{
    std::string probe = (std::filesystem::path(folder) / ".capture-probe-XXXXXX").string();
    const int descriptor = ::mkstemp(probe.data());
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    ::unlink(probe.c_str());
    return true;
}

bool TakeFrames(const char* value, PlayerCommandLine& line)
{
    const char* end = value + std::strlen(value);
    int count = 0;
    const auto [last, error] = std::from_chars(value, end, count);
    if (error != std::errc() || last != end || count < 1)
    {
        std::fprintf(stderr, "--frames needs a whole number of at least 1, not '%s'\n", value);
        return false;
    }
    line.run.frameLimit = count;
    return true;
}

bool TakeCapture(const char* value, PlayerCommandLine& line)
{
    std::error_code error;
    std::filesystem::create_directories(value, error);
    if (error || !std::filesystem::is_directory(value))
    {
        std::fprintf(stderr, "--capture: cannot create the folder '%s'\n", value);
        return false;
    }
    if (!CanCreateFileIn(value))
    {
        std::fprintf(stderr, "--capture: cannot write into the folder '%s'\n", value);
        return false;
    }
    line.run.captureFolder = value;
    return true;
}

bool TakeGLES(const char* value, PlayerCommandLine& line)
{
    if (std::strcmp(value, "1.1") == 0)
        line.run.glesVersion = 11;
    else if (std::strcmp(value, "2.0") == 0)
        line.run.glesVersion = 20;
    else
    {
        std::fprintf(stderr, "--gles needs 1.1 or 2.0, not '%s'\n", value);
        return false;
    }
    return true;
}

// The session token travels to the services: only a web address is taken.
bool IsWebAddress(const char* option, const char* value)
{
    if (std::strncmp(value, "http://", 7) == 0 || std::strncmp(value, "https://", 8) == 0)
        return true;
    std::fprintf(stderr, "%s needs an http or https URL, not '%s'\n", option, value);
    return false;
}

bool TakeAudioOut(const char* value, PlayerCommandLine& line)
{
    std::FILE* file = std::fopen(value, "wb");
    if (file == nullptr)
    {
        std::fprintf(stderr, "--audio-out: cannot create the file '%s'\n", value);
        return false;
    }
    std::fclose(file);
    line.run.audioOutFile = value;
    return true;
}

bool TakeMicrophone(const char* value, PlayerCommandLine& line)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(value, error))
    {
        std::fprintf(stderr, "--microphone: no file '%s'\n", value);
        return false;
    }
    line.run.microphoneFile = value;
    return true;
}

bool TakeLocation(const char* value, PlayerCommandLine& line)
{
    std::vector<ScriptedEvent> events;
    if (!ReadLocationScriptFile(value, events))
        return false;
    line.run.locationEvents = std::move(events);
    return true;
}

struct PlayerOption
{
    const char* name;
    // The value's name on the usage line; nullptr for a flag.
    const char* value;
    // What it does and its default; lines after the first are indented under it.
    const char* help;
    // False when the value is refused, after saying why; a flag's value is nullptr.
    bool (*take)(const char* value, PlayerCommandLine& line);
};

const PlayerOption kPlayerOptions[] = {
    {"--bundle", "DIR", "the folder holding Data/ (default: the current folder)",
     [](const char* value, PlayerCommandLine& line) {
         line.application.bundleFolder = value;
         return true;
     }},
    {"--frames", "N", "quit cleanly after N frames, N >= 1 (default: run until told to quit)", TakeFrames},
    {"--capture", "DIR", "write every presented frame into DIR as PNG (default: none)", TakeCapture},
    {"--camera", "SOURCE",
     "the AR camera: a folder of PNG, JPEG or PGM pictures played in name order,\n"
     "or a video4linux device path (default: the first video4linux device)",
     [](const char* value, PlayerCommandLine& line) {
         line.run.cameraSource = value;
         return true;
     }},
    {"--gles", "1.1|2.0", "that OpenGL ES version only (default: 2.0, else 1.1)", TakeGLES},
    {"--input", "FILE",
     "scripted touches, motion, hardware keys, life-cycle events and notifications\n"
     "(see Platform/UI/InputScript.h; default: none)",
     [](const char* value, PlayerCommandLine& line) {
         line.application.inputScript = value;
         return true;
     }},
    {"--frame-clock", nullptr,
     "the player's frames are its clock, 30 to the second: the --input and --location\n"
     "times count frames, an image-sequence --camera gives a picture a frame and\n"
     "each frame waits for its picture's tracking, the game time and the sound mixed\n"
     "for it step a thirtieth of a second a frame (default: the wall clock)",
     [](const char*, PlayerCommandLine& line) {
         line.run.frameClock = true;
         line.application.frameClock = true;
         return true;
     }},
    {"--data-root", "DIR",
     "where preferences and caches go (default: $ZORVO_DATA_ROOT, else\n"
     "$HOME/.local/share/zorvo)",
     [](const char* value, PlayerCommandLine& line) {
         if (*value == '\0')
         {
             std::fprintf(stderr, "--data-root needs a folder\n");
             return false;
         }
         line.application.dataRoot = value;
         return true;
     }},
    {"--device", "FILE", "a device profile (see Platform/UI/Device.h; default: the default phone)",
     [](const char* value, PlayerCommandLine& line) {
         line.application.deviceProfile = value;
         return true;
     }},
    {"--publisher-key", "FILE",
     "the PEM file of the RSA public key data-set archives must be signed with\n"
     "(default: none, and no data set loads)",
     [](const char* value, PlayerCommandLine&) {
         if (KitSetPublisherKeyFile(value) == 0)
             return true;
         std::fprintf(stderr, "--publisher-key: no RSA public key in '%s'\n", value);
         return false;
     }},
    {"--window", nullptr, "show the frames in an X11 window too (default: headless)",
     [](const char*, PlayerCommandLine& line) {
         line.run.window = true;
         return true;
     }},
    {"--frame-work", nullptr,
     "print a line per frame: the ms spent presenting, on capture, on the update and\n"
     "scripts, and on rendering, and the trackers' work (default: off)",
     [](const char*, PlayerCommandLine& line) {
         line.run.reportFrameWork = true;
         return true;
     }},
    {"--frame-allocations", nullptr,
     "print a line per frame of its heap allocations on the main thread, all and the\n"
     "player's own; only with the tests' allocation counter preloaded (default: off)",
     [](const char*, PlayerCommandLine& line) {
         if (!FrameAllocations::CounterPresent())
         {
             std::fprintf(stderr, "--frame-allocations needs the allocation counter preloaded\n");
             return false;
         }
         line.run.reportFrameAllocations = true;
         return true;
     }},
    {"--audio-out", "FILE.wav",
     "write everything the audio mixer produced as a 32-bit float WAV file (default: none)", TakeAudioOut},
    {"--microphone", "FILE.wav", "the only microphone: scripts that record hear the file (default: the real ones)",
     TakeMicrophone},
    {"--game-service", "URL",
     "the game service GameCenter talks to, http or https (default: none, and the\n"
     "local player cannot authenticate)",
     [](const char* value, PlayerCommandLine&) {
         if (!IsWebAddress("--game-service", value))
             return false;
         GameService::Shared().SetBaseURL(value);
         return true;
     }},
    {"--ad-service", "URL", "the ad service banners and interstitials ask (default: none, and every ad fails)",
     [](const char* value, PlayerCommandLine&) {
         if (!IsWebAddress("--ad-service", value))
             return false;
         SetAdServiceURL(value);
         return true;
     }},
    {"--location", "FILE",
     "location services on, fed from the file's fixes, headings and errors\n"
     "(see Platform/UI/InputScript.h; default: location services off)",
     TakeLocation},
};

constexpr const char* kUsageLine = "usage: zorvo-player [--bundle DIR] [OPTION]...\n";
constexpr int kHelpColumn = 26;
} // namespace

PlayerCommandLineVerdict ParsePlayerCommandLine(int argc, const char* const* argv, PlayerCommandLine& commandLine)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return PlayerCommandLineVerdict::Help;
    for (int i = 1; i < argc; ++i)
    {
        const PlayerOption* option = nullptr;
        for (const PlayerOption& candidate : kPlayerOptions)
            if (std::strcmp(argv[i], candidate.name) == 0)
                option = &candidate;
        if (option == nullptr)
        {
            std::fprintf(stderr, "zorvo-player: %s %s\n", argv[i][0] == '-' ? "unknown option" : "unexpected argument",
                         argv[i]);
            return PlayerCommandLineVerdict::Refused;
        }
        if (option->value != nullptr && i + 1 >= argc)
        {
            std::fprintf(stderr, "zorvo-player: %s needs a value\n", option->name);
            return PlayerCommandLineVerdict::Refused;
        }
        if (!option->take(option->value != nullptr ? argv[++i] : nullptr, commandLine))
            return PlayerCommandLineVerdict::BadValue;
    }
    return PlayerCommandLineVerdict::Run;
}

void PrintPlayerUsage(std::FILE* out)
{
    std::fputs(kUsageLine, out);
    std::fputs("\nRuns the application over a bundle made by zorvo-content: its levels and C# scene\n"
               "scripts, the AR camera and tracking, the sound; headless unless --window.\n\noptions:\n",
               out);
    for (const PlayerOption& option : kPlayerOptions)
    {
        const std::string spelled =
            std::string(option.name) + (option.value != nullptr ? std::string(" ") + option.value : "");
        std::fprintf(out, "  %-*s", kHelpColumn - 2, spelled.c_str());
        if (spelled.size() + 2 >= size_t(kHelpColumn))
            std::fprintf(out, "\n%*s", kHelpColumn, "");
        for (const char* line = option.help; *line != '\0';)
        {
            const char* end = std::strchr(line, '\n');
            const size_t length = end != nullptr ? size_t(end - line) : std::strlen(line);
            std::fprintf(out, "%.*s\n", int(length), line);
            line += length;
            if (*line == '\n' && *++line != '\0')
                std::fprintf(out, "%*s", kHelpColumn, "");
        }
    }
    std::fprintf(out, "  %-*s%s\n", kHelpColumn - 2, "-h, --help", "this text");
    std::fputs("\nexample:\n  zorvo-player --bundle build/demo/bundle --frames 300 --capture /tmp/frames\n", out);
}

void PrintPlayerUsageLine(std::FILE* out)
{
    std::fputs(kUsageLine, out);
    std::fputs("(zorvo-player --help tells more)\n", out);
}
