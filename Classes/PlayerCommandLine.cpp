#include "Classes/PlayerCommandLine.h"

#include "Classes/FrameAllocations.h"
#include "Platform/Ads/AdService.h"
#include "Platform/GameKit/GameService.h"
#include "ZEDI/Platform/KitCrypto.h"

#include <charconv>
#include <cstdio>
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
} // namespace

bool ParsePlayerRunOptions(int argc, const char* const* argv, PlayerRunOptions& options)
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--window") == 0)
        {
            options.window = true;
            continue;
        }
        if (std::strcmp(argv[i], "--frame-work") == 0)
        {
            options.reportFrameWork = true;
            continue;
        }
        if (std::strcmp(argv[i], "--frame-allocations") == 0)
        {
            if (!FrameAllocations::CounterPresent())
            {
                std::fprintf(stderr, "--frame-allocations needs the allocation counter preloaded\n");
                return false;
            }
            options.reportFrameAllocations = true;
            continue;
        }
        if (std::strcmp(argv[i], "--frame-clock") == 0)
        {
            options.frameClock = true;
            continue;
        }
        const bool frames = std::strcmp(argv[i], "--frames") == 0;
        const bool capture = std::strcmp(argv[i], "--capture") == 0;
        const bool camera = std::strcmp(argv[i], "--camera") == 0;
        const bool gles = std::strcmp(argv[i], "--gles") == 0;
        const bool publisherKey = std::strcmp(argv[i], "--publisher-key") == 0;
        const bool audioOut = std::strcmp(argv[i], "--audio-out") == 0;
        const bool microphone = std::strcmp(argv[i], "--microphone") == 0;
        const bool gameService = std::strcmp(argv[i], "--game-service") == 0;
        const bool adService = std::strcmp(argv[i], "--ad-service") == 0;
        const bool location = std::strcmp(argv[i], "--location") == 0;
        if (!frames && !capture && !camera && !gles && !publisherKey && !audioOut && !microphone && !gameService &&
            !adService && !location)
            continue;
        if (i + 1 >= argc)
        {
            std::fprintf(stderr, "%s needs a value\n", argv[i]);
            return false;
        }
        const char* value = argv[++i];
        if (frames)
        {
            const char* end = value + std::strlen(value);
            int count = 0;
            const auto [last, error] = std::from_chars(value, end, count);
            if (error != std::errc() || last != end || count < 1)
            {
                std::fprintf(stderr, "--frames needs a whole number of at least 1, not '%s'\n", value);
                return false;
            }
            options.frameLimit = count;
        }
        else if (camera)
            options.cameraSource = value;
        else if (gameService || adService)
        {
            // The session token travels to the game service: only a web address is taken.
            if (std::strncmp(value, "http://", 7) != 0 && std::strncmp(value, "https://", 8) != 0)
            {
                std::fprintf(stderr, "%s needs an http or https URL, not '%s'\n", argv[i - 1], value);
                return false;
            }
            if (gameService)
                GameService::Shared().SetBaseURL(value);
            else
                SetAdServiceURL(value);
        }
        else if (microphone)
        {
            std::error_code error;
            if (!std::filesystem::is_regular_file(value, error))
            {
                std::fprintf(stderr, "--microphone: no file '%s'\n", value);
                return false;
            }
            options.microphoneFile = value;
        }
        else if (location)
        {
            std::vector<ScriptedEvent> events;
            if (!ReadLocationScriptFile(value, events))
                return false;
            options.locationEvents = std::move(events);
        }
        else if (audioOut)
        {
            std::FILE* file = std::fopen(value, "wb");
            if (file == nullptr)
            {
                std::fprintf(stderr, "--audio-out: cannot create the file '%s'\n", value);
                return false;
            }
            std::fclose(file);
            options.audioOutFile = value;
        }
        else if (publisherKey)
        {
            if (KitSetPublisherKeyFile(value) != 0)
            {
                std::fprintf(stderr, "--publisher-key: no RSA public key in '%s'\n", value);
                return false;
            }
        }
        else if (gles)
        {
            if (std::strcmp(value, "1.1") == 0)
                options.glesVersion = 11;
            else if (std::strcmp(value, "2.0") == 0)
                options.glesVersion = 20;
            else
            {
                std::fprintf(stderr, "--gles needs 1.1 or 2.0, not '%s'\n", value);
                return false;
            }
        }
        else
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
            options.captureFolder = value;
        }
    }
    return true;
}
