// libFuzzer target: the error record of an ad service's refusal (JSON of any
// shape; the fields it does not hold keep the service's own error).

#include "Platform/Ads/AdService.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AdRefusalIn(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
