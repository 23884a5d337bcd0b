#include "Classes/ScriptMessageSending.h"

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include "Runtime/Scripting/ScriptingUtility.h"

namespace
{
MonoArray* AsArray(MonoObject* value)
{
    EXPECT_NE(value, nullptr);
    EXPECT_EQ(mono_object_get_class(value), mono_array_class_get(mono_get_object_class(), 1));
    return reinterpret_cast<MonoArray*>(value);
}

MonoObject* Element(MonoArray* array, size_t index)
{
    return mono_array_get(array, MonoObject*, index);
}
}

TEST(ScriptMessageArguments, BecomeManagedValuesWithTheirNesting)
{
    const ScriptMessageArgument argument = ScriptMessageArgument::Array(
        {ScriptMessageArgument::Integer(7), ScriptMessageArgument::String("seven"),
         ScriptMessageArgument::Array({ScriptMessageArgument::Float(0.5f), ScriptMessageArgument::Float(1.5f)})});
    MonoArray* array = AsArray(ScriptMessageArgumentToScripting(argument));
    ASSERT_EQ(mono_array_length(array), 3u);

    MonoObject* integer = Element(array, 0);
    ASSERT_EQ(mono_object_get_class(integer), mono_get_int32_class());
    EXPECT_EQ(*static_cast<int32_t*>(mono_object_unbox(integer)), 7);
    EXPECT_EQ(ScriptingStringToCpp(reinterpret_cast<MonoString*>(Element(array, 1))), "seven");
    MonoArray* floats = AsArray(Element(array, 2));
    ASSERT_EQ(mono_array_length(floats), 2u);
    ASSERT_EQ(mono_object_get_class(Element(floats, 1)), mono_get_single_class());
    EXPECT_EQ(*static_cast<float*>(mono_object_unbox(Element(floats, 1))), 1.5f);
}

TEST(ScriptMessageArguments, NoArgumentIsNullAndANullStringIsEmpty)
{
    EXPECT_EQ(ScriptMessageArgumentToScripting(ScriptMessageArgument()), nullptr);
    MonoObject* empty = ScriptMessageArgumentToScripting(ScriptMessageArgument::String(nullptr));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(ScriptingStringToCpp(reinterpret_cast<MonoString*>(empty)), "");
}

TEST(ScriptMessageArguments, ArraysNestTenLevelsDeepAndDeeperValuesAreNull)
{
    ScriptMessageArgument argument = ScriptMessageArgument::Integer(1);
    for (int level = 0; level < 11; ++level)
        argument = ScriptMessageArgument::Array({argument});

    MonoArray* array = AsArray(ScriptMessageArgumentToScripting(argument));
    for (int level = 2; level <= 10; ++level)
    {
        SCOPED_TRACE(level);
        array = AsArray(Element(array, 0));
    }
    EXPECT_EQ(Element(array, 0), nullptr) << "the eleventh array";

    // The depth count is back at zero for the next message.
    EXPECT_NE(ScriptMessageArgumentToScripting(ScriptMessageArgument::Integer(3)), nullptr);
}
