#include "Runtime/Serialize/ZorvoVersion.h"

const char* GetZorvoVersion()
{
    return "1.6.0";
}
