#include "ZEDI/Base/KitTargetSize.h"

#include "ZEDI/Base/KitLogger.h"

#include <cmath>

bool KitTargetSizeFits(const float size[2], const char* target, const char* text)
{
    const auto fits = [](float side) { return std::isfinite(side) && side > 0.0f && side <= kKitMaxTargetSide; };
    if (fits(size[0]) && fits(size[1])) {
        return true;
    }
    GetKitLogger()->ErrorFormat("ImageTarget '%s' has the size '%.40s': a size is two numbers above 0 and at most %g",
                                target, text != nullptr ? text : "", double(kKitMaxTargetSide));
    return false;
}
