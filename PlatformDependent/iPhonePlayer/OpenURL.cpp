#include "PlatformDependent/iPhonePlayer/OpenURL.h"

#include "Platform/Foundation/RedactedURL.h"
#include "Runtime/Utilities/LogAssert.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>

extern char** environ;

namespace
{
ProcessSpawner s_Spawner;

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
    {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}
bool HasDesktopDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}
} // namespace

bool IsOpenableURL(const char* url)
{
    if (url == nullptr)
        return false;
    const std::string_view text(url);
    return StartsWithIgnoringCase(text, "http://") || StartsWithIgnoringCase(text, "https://") ||
           StartsWithIgnoringCase(text, "mailto:");
}

int SpawnDetachedProcess(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int result = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    if (result != 0)
        return result;
    // Reaped in the background so the opener leaves no zombie and the frame never waits for it.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) == -1 && errno == EINTR)
        {
        }
    }).detach();
    return 0;
}

void SetURLOpenerSpawner(ProcessSpawner spawner)
{
    s_Spawner = std::move(spawner);
}

void OpenURL(const char* url)
{
    if (!IsOpenableURL(url))
    {
        ErrorStringMsg("OpenURL refused \"%s\": only http, https and mailto URLs are opened.",
                       RedactedURL(url != nullptr ? url : "").c_str());
        return;
    }
    if (!s_Spawner && !HasDesktopDisplay())
    {
        // Headless (tests, CI): there is no desktop to hand the link to.
        LogStringMsg("OpenURL \"%s\": no display, not opened.", RedactedURL(url).c_str());
        return;
    }
    const std::vector<std::string> arguments = {"xdg-open", url};
    const int result = s_Spawner ? s_Spawner(arguments) : SpawnDetachedProcess(arguments);
    if (result == ENOENT)
        ErrorStringMsg("OpenURL could not open \"%s\": xdg-open is not installed.", RedactedURL(url).c_str());
    else if (result != 0)
        ErrorStringMsg("OpenURL could not open \"%s\": %s.", RedactedURL(url).c_str(), std::strerror(result));
}
