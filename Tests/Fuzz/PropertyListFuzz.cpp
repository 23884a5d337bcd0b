// libFuzzer target: the property-list reader (Info.plist, user defaults,
// device descriptions) over arbitrary text; what it accepts must read back
// once written again.

#include "Platform/Foundation/PropertyList.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PropertyListValue value;
    if (!ParsePropertyList(std::string(reinterpret_cast<const char*>(data), size), value))
        return 0;
    PropertyListValue again;
    if (!ParsePropertyList(FormatPropertyList(value), again))
        std::abort();
    return 0;
}
