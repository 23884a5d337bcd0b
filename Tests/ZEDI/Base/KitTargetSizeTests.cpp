#include "ZEDI/Base/KitTargetSize.h"

#include "Tests/ZEDI/Base/CapturedLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(KitTargetSizeTest, D6_OnlyFinitePositiveSidesUpToTheLimitFit)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const struct {
        float width;
        float height;
        bool fits;
    } cases[] = {
        {150.0f, 150.0f, true},  {0.2f, 0.15f, true},     {kKitMaxTargetSide, 1.0f, true},
        {nan, -1.0f, false},     {150.0f, nan, false},    {-1.0f, 150.0f, false},
        {0.0f, 150.0f, false},   {1e38f, 1e38f, false},   {infinity, 1.0f, false},
        {std::nextafter(kKitMaxTargetSide, infinity), 1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.height);
        const float size[2] = {c.width, c.height};
        CapturedLog log;
        EXPECT_EQ(KitTargetSizeFits(size, "stones", "as written"), c.fits);
        const std::string said = log.Take();
        EXPECT_EQ(said.find("ImageTarget 'stones' has the size 'as written'") != std::string::npos, !c.fits) << said;
    }
}
