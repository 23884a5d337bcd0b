#include "External/vantrel/Library/ShaderErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vantrel
{
namespace
{
TEST(ShaderErrors, OrdersByLineThenMessageAndKeepsEachOnce)
{
    ShaderErrors errors;
    errors.AddError("b", 3, false);
    errors.AddError("a", 3, true);
    errors.AddError("z", -1, true);
    errors.AddError("b", 3, false);
    errors.AddError("c", 1, false);
    std::vector<std::string> order;
    for (const ShaderError& error : errors.GetErrors())
        order.push_back(std::to_string(error.line) + error.message);
    EXPECT_EQ(order, (std::vector<std::string>{"-1z", "1c", "3a", "3b"}));
}

TEST(ShaderErrors, OnlyErrorsThatAreNotWarningsCount)
{
    ShaderErrors errors;
    EXPECT_FALSE(errors.HasErrors());
    errors.AddError("careful", 2, true);
    EXPECT_FALSE(errors.HasErrors());
    errors.AddError("broken", 2, false);
    EXPECT_TRUE(errors.HasErrors());
    errors.Clear();
    EXPECT_TRUE(errors.GetErrors().empty());
}
}
}
