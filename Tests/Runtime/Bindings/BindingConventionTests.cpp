// Every internal call of ZorvoEngine.dll keeps to one of the binding forms:
// plain members, value-type accessors and static entries behind a managed
// method. A declaration that drifts from them would reach its native body
// with arguments in another shape than the body reads.

#include <string>

#include <gtest/gtest.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/row-indexes.h>
#include <mono/metadata/tokentype.h>

#include "Runtime/Mono/MonoManager.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"

using namespace ScriptingTest;

namespace
{
constexpr const char* kValueGetter = "INTERNAL_get_";
constexpr const char* kValueSetter = "INTERNAL_set_";
constexpr const char* kStaticEntry = "INTERNAL_CALL_";

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

bool IsInternalCall(MonoMethod* method)
{
    uint32_t implementationFlags = 0;
    mono_method_get_flags(method, &implementationFlags);
    return (implementationFlags & MONO_METHOD_IMPL_ATTR_INTERNAL_CALL) != 0;
}

// A struct that is no enumeration: these cross by reference only.
bool IsStructType(MonoType* type)
{
    if (mono_type_get_type(type) != MONO_TYPE_VALUETYPE)
        return false;
    return !mono_class_is_enum(mono_class_from_mono_type(type));
}

bool HasManagedMethod(MonoClass* klass, const std::string& name)
{
    void* iterator = nullptr;
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
        if (name == mono_method_get_name(method) && !IsInternalCall(method))
            return true;
    return false;
}

// Empty when the declaration keeps to its form, else what is wrong with it.
std::string FormFault(MonoMethod* method)
{
    MonoClass* klass = mono_method_get_class(method);
    const std::string name = mono_method_get_name(method);
    MonoMethodSignature* signature = mono_method_signature(method);
    if (signature == nullptr)
        return "no signature";

    if (StartsWith(name, kValueGetter) || StartsWith(name, kValueSetter))
    {
        const std::string property = name.substr(std::char_traits<char>::length(kValueGetter));
        if (mono_class_get_property_from_name(klass, property.c_str()) == nullptr)
            return "no property " + property + " behind the accessor";
        if (mono_type_get_type(mono_signature_get_return_type(signature)) != MONO_TYPE_VOID)
            return "a value-type accessor returns nothing";
        void* iterator = nullptr;
        MonoType* parameter = mono_signature_get_params(signature, &iterator);
        if (parameter == nullptr || mono_signature_get_params(signature, &iterator) != nullptr)
            return "a value-type accessor takes exactly one parameter";
        if (!mono_type_is_byref(parameter) || mono_type_get_type(parameter) != MONO_TYPE_VALUETYPE)
            return "the accessor's value crosses by reference";
        return "";
    }

    if (StartsWith(name, kStaticEntry))
    {
        if (mono_signature_is_instance(signature))
            return "a static entry is static";
        // An entry named after its class is the constructor's.
        const std::string forwarded = name.substr(std::char_traits<char>::length(kStaticEntry));
        if (!HasManagedMethod(klass, forwarded == mono_class_get_name(klass) ? ".ctor" : forwarded))
            return "no managed method forwards to the static entry";
        void* iterator = nullptr;
        while (MonoType* parameter = mono_signature_get_params(signature, &iterator))
            if (IsStructType(parameter) && !mono_type_is_byref(parameter))
                return "a value type passed by value";
        return "";
    }

    void* iterator = nullptr;
    while (MonoType* parameter = mono_signature_get_params(signature, &iterator))
        if (IsStructType(parameter) && !mono_type_is_byref(parameter))
            return "a value type by value needs a static entry or a value-type accessor";
    return "";
}

TEST(BindingConvention, EveryInternalCallOfTheEngineHasOneOfTheForms)
{
    MonoImage* engine = Manager().GetEngineImage();
    ASSERT_NE(engine, nullptr);
    int checked = 0;
    const int methodCount = mono_image_get_table_rows(engine, MONO_TABLE_METHOD);
    for (int row = 1; row <= methodCount; ++row)
    {
        MonoMethod* method = mono_get_method(engine, MONO_TOKEN_METHOD_DEF | static_cast<uint32_t>(row), nullptr);
        ASSERT_NE(method, nullptr);
        if (!IsInternalCall(method))
            continue;
        ++checked;
        EXPECT_EQ(FormFault(method), "") << mono_class_get_name(mono_method_get_class(method))
                                         << "::" << mono_method_get_name(method);
    }
    EXPECT_NE(checked, 0) << "the walk found no internal calls at all";
}
}
