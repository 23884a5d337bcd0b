#include "Runtime/Scripting/ScriptingInvocation.h"

#include <cstring>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
int InstanceIDOf(Object* object)
{
    return object != nullptr ? object->GetInstanceID() : 0;
}

// Only wrappers of engine objects carry an instance ID.
int InstanceIDOfManaged(MonoObject* instance)
{
    MonoManager* manager = GetMonoManagerPtr();
    MonoClass* objectClass = manager != nullptr ? manager->GetCommonClasses().GetClass(kCommonObject) : nullptr;
    if (instance == nullptr || objectClass == nullptr ||
        !mono_class_is_subclass_of(mono_object_get_class(instance), objectClass, false))
        return 0;
    return reinterpret_cast<ScriptingObjectWrapper*>(instance)->instanceID;
}

MonoObject* InvokeReflectively(MonoClass* klass, MonoObject* instance, MonoMethod* method, MonoObject* argument,
                               bool isStatic)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return nullptr;
    MonoMethod* invoker =
        manager->GetCommonClasses().GetMethod(isStatic ? kCommonInvokeStatic : kCommonInvokeMember);
    if (invoker == nullptr)
        return nullptr;
    void* target = isStatic ? static_cast<void*>(mono_type_get_object(mono_domain_get(), mono_class_get_type(klass)))
                            : static_cast<void*>(instance);
    void* arguments[] = {target, CppStringToScripting(mono_method_get_name(method)), argument};
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(invoker, nullptr, arguments, &exception);
    if (exception != nullptr)
    {
        LogException(exception, isStatic ? 0 : InstanceIDOfManaged(instance), "");
        return nullptr;
    }
    return result;
}
}

bool MatchScriptingArgument(MonoType* parameterType, MonoObject* argument, void*& passed)
{
    MonoClass* argumentClass = mono_object_get_class(argument);
    MonoClass* parameterClass = mono_class_from_mono_type(parameterType);
    const int typeCode = mono_type_get_type(parameterType);
    if (typeCode >= MONO_TYPE_BOOLEAN && typeCode <= MONO_TYPE_R8)
    {
        if (mono_type_get_type(mono_class_get_type(argumentClass)) != typeCode)
            return false;
        passed = mono_object_unbox(argument);
        return true;
    }
    switch (typeCode)
    {
    case MONO_TYPE_VALUETYPE:
        if (argumentClass != parameterClass)
            return false;
        passed = mono_object_unbox(argument);
        return true;
    case MONO_TYPE_CLASS:
        if (!mono_class_is_subclass_of(argumentClass, parameterClass, false))
            return false;
        passed = argument;
        return true;
    case MONO_TYPE_STRING:
        if (argumentClass != mono_get_string_class())
            return false;
        passed = argument;
        return true;
    case MONO_TYPE_OBJECT:
        passed = argument;
        return true;
    default:
        return false;
    }
}

void* GetScriptingMethodEntryPoint(MonoMethod*)
{
    return nullptr;
}

MonoObject* InvokeScriptingMethod(MonoClass* klass, MonoObject* instance, MonoMethod* method, MonoObject* argument,
                                  Object* context)
{
    if (method == nullptr)
    {
        ErrorString("Failed to call function because it was null");
        return nullptr;
    }
    const bool isStatic = ScriptingMethodIsStatic(method);
    const char* methodName = mono_method_get_name(method);
    if (!isStatic)
    {
        if (instance == nullptr)
        {
            ErrorStringObject(FormatString("Failed to call function %s because the instance was null", methodName),
                              InstanceIDOf(context));
            return nullptr;
        }
        klass = mono_object_get_class(instance);
    }
    else if (klass == nullptr)
    {
        ErrorStringMsg("Failed to call function %s because the class was null", methodName);
        return nullptr;
    }

    MonoMethodSignature* signature = mono_method_signature(method);
    const uint32_t parameterCount = mono_signature_get_param_count(signature);
    void* arguments[1] = {nullptr};
    if (parameterCount == 1 && argument != nullptr)
    {
        void* iterator = nullptr;
        MonoType* parameterType = mono_signature_get_params(signature, &iterator);
        if (!MatchScriptingArgument(parameterType, argument, arguments[0]))
            return InvokeReflectively(klass, instance, method, argument, isStatic);
    }
    else if (parameterCount != 0)
    {
        std::string message = FormatString("Failed to call function %s of class %s\n", methodName,
                                           mono_class_get_name(klass));
        message += FormatString(argument != nullptr
                                    ? "Calling function %s with 1 parameter but the function requires %d."
                                    : "Calling function %s with no parameters but the function requires %d.",
                                methodName, static_cast<int>(parameterCount));
        ErrorStringObject(message, InstanceIDOf(context));
        return nullptr;
    }

    MonoObject* exception = nullptr;
    MonoObject* result =
        mono_runtime_invoke(method, isStatic ? nullptr : instance, parameterCount == 0 ? nullptr : arguments, &exception);
    if (exception != nullptr)
    {
        LogException(exception, isStatic ? 0 : InstanceIDOfManaged(instance), "");
        return nullptr;
    }
    return result;
}

MonoObject* InvokeScriptingMethodByName(MonoObject* instance, const char* methodName, MonoObject* argument,
                                        Object* context)
{
    if (instance == nullptr)
    {
        ErrorStringObject(FormatString("Failed to call function %s because the instance was null", methodName),
                          InstanceIDOf(context));
        return nullptr;
    }
    MonoMethod* method = FindScriptingMethodByName(mono_object_get_class(instance), methodName, false);
    return InvokeScriptingMethod(nullptr, instance, method, argument, context);
}

MonoObject* InvokeStaticScriptingMethod(MonoMethod* method, void** arguments, MonoObject** exception)
{
    *exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, arguments, exception);
    if (*exception != nullptr)
    {
        LogException(*exception, 0, "");
        return nullptr;
    }
    return result;
}

MonoObject* InvokeStaticScriptingMethodWrapper(MonoMethod* method, void** arguments)
{
    MonoObject* exception = nullptr;
    return InvokeStaticScriptingMethod(method, arguments, &exception);
}

MonoObject* InvokeStaticScriptingMethodByName(MonoClass* klass, const char* methodName, void** arguments,
                                              MonoObject** exception)
{
    *exception = nullptr;
    MonoMethod* method = klass != nullptr ? mono_class_get_method_from_name(klass, methodName, -1) : nullptr;
    if (method == nullptr)
    {
        ErrorStringMsg("Couldn't call method %s in class %s because it wasn't found.", methodName,
                       klass != nullptr ? mono_class_get_name(klass) : "");
        return nullptr;
    }
    return InvokeStaticScriptingMethod(method, arguments, exception);
}

MonoObject* InvokeStaticScriptingMethodByNameWrapper(MonoClass* klass, const char* methodName, void** arguments)
{
    MonoObject* exception = nullptr;
    return InvokeStaticScriptingMethodByName(klass, methodName, arguments, &exception);
}

MonoObject* InvokeStaticScriptingMethodByClassName(const char* className, const char* methodName, void** arguments,
                                                   MonoObject** exception)
{
    *exception = nullptr;
    MonoMethod* method = FindScriptingMethodInEngineNamespaces(className, methodName);
    if (method == nullptr)
    {
        ErrorStringMsg("Couldn't call method %s because the method %s couldn't be found.", methodName, methodName);
        return nullptr;
    }
    return InvokeStaticScriptingMethod(method, arguments, exception);
}

MonoObject* InvokeStaticScriptingMethodByClassNameWrapper(const char* className, const char* methodName,
                                                          void** arguments)
{
    MonoObject* exception = nullptr;
    return InvokeStaticScriptingMethodByClassName(className, methodName, arguments, &exception);
}

void InvokeScriptingDefaultConstructor(MonoObject* object, MonoObject** exception)
{
    *exception = nullptr;
    MonoClass* klass = mono_object_get_class(object);
    void* iterator = nullptr;
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
    {
        if (std::strcmp(mono_method_get_name(method), ".ctor") != 0)
            continue;
        if (mono_signature_get_param_count(mono_method_signature(method)) != 0)
            continue;
        mono_runtime_invoke(method, object, nullptr, exception);
        return;
    }
}

void CallDefaultConstructor(MonoObject* object)
{
    MonoObject* exception = nullptr;
    InvokeScriptingDefaultConstructor(object, &exception);
    if (exception != nullptr)
        LogException(exception, 0, "");
}
