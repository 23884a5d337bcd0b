#pragma once

// Hands a URL to the desktop's opener. Scripts pass any text, so only web
// and mail links are opened, and the opener is started directly with the
// URL as its single argument: no shell ever sees the text.

#include <functional>
#include <string>
#include <vector>

// http://, https:// and mailto: links, the scheme in any case.
bool IsOpenableURL(const char* url);

// Starts the program of arguments[0] found on PATH with the arguments; 0
// when it started, else the errno value (ENOENT when no such program).
using ProcessSpawner = std::function<int(const std::vector<std::string>& arguments)>;
int SpawnDetachedProcess(const std::vector<std::string>& arguments);

// Replaces the spawner; an empty function restores SpawnDetachedProcess. For tests.
void SetURLOpenerSpawner(ProcessSpawner spawner);

// Runs "xdg-open" with the URL; a refused scheme or an opener that cannot
// be started is reported as an error in the log. Without a display (and
// no spawner set) the URL is only logged.
void OpenURL(const char* url);
