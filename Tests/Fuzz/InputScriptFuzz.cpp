// libFuzzer target: the player's --input script reader over arbitrary text.

#include "Platform/UI/InputScript.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InputScript script;
    ParseInputScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz", script);
    return 0;
}
