// Event records own their command names: copies never share one.

#include <cstring>
#include <utility>

#include <gtest/gtest.h>

#include "Runtime/GUI/InputEventRecord.h"

TEST(InputEventRecord, StartsAsAnIgnoredEventWithNothingSet)
{
    const InputEventRecord record;
    EXPECT_EQ(record.type, kEventIgnore);
    EXPECT_EQ(record.button, 0);
    EXPECT_EQ(record.keyCode, 0);
    EXPECT_EQ(record.commandName, nullptr);
}

TEST(InputEventRecord, CopiesDuplicateTheCommandNameAndAssignmentReplacesTheOldOne)
{
    InputEventRecord source;
    source.type = kEventKeyDown;
    source.keyCode = 273;
    source.SetCommandName("Copy");
    InputEventRecord copy(source);
    ASSERT_NE(copy.commandName, nullptr);
    EXPECT_NE(copy.commandName, source.commandName);
    EXPECT_STREQ(copy.commandName, "Copy");
    EXPECT_EQ(copy.keyCode, 273);

    InputEventRecord target;
    target.SetCommandName("Paste");
    target = source;
    EXPECT_STREQ(target.commandName, "Copy");
    EXPECT_NE(target.commandName, source.commandName);
    source.SetCommandName(nullptr);
    EXPECT_EQ(source.commandName, nullptr);
    EXPECT_STREQ(target.commandName, "Copy");
    const InputEventRecord& same = target;
    target = same;
    EXPECT_STREQ(target.commandName, "Copy");
}

TEST(InputEventRecord, MovesHandTheCommandNameOver)
{
    InputEventRecord source;
    source.SetCommandName("Cut");
    const char* name = source.commandName;
    InputEventRecord moved(std::move(source));
    EXPECT_EQ(moved.commandName, name);
    EXPECT_EQ(source.commandName, nullptr);
    InputEventRecord target;
    target.SetCommandName("Paste");
    target = std::move(moved);
    EXPECT_EQ(target.commandName, name);
    EXPECT_EQ(moved.commandName, nullptr);
}
