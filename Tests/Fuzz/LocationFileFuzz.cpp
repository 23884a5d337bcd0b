// libFuzzer target: the player's --location file reader over arbitrary text
// (fixes, headings and location errors; every other event is refused).

#include "Platform/UI/InputScript.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<ScriptedEvent> events;
    ParseLocationScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz", events);
    return 0;
}
