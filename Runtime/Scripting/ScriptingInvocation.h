#pragma once

// Calls from native code into managed code. Every call passes an exception
// out-parameter: a thrown exception is logged and the caller goes on.

#include <mono/metadata/object-forward.h>

class Object;
// The scripting runtime's own spelling, so its headers can be included beside this one.
typedef struct _MonoType MonoType;

// Always null: every call goes through the runtime's invoke.
void* GetScriptingMethodEntryPoint(MonoMethod* method);

// How a single argument reaches the parameter: its boxed value, the object itself, or no direct match.
bool MatchScriptingArgument(MonoType* parameterType, MonoObject* argument, void*& passed);

// Zero or one argument, matched to the parameter; null after a failure.
MonoObject* InvokeScriptingMethod(MonoClass* klass, MonoObject* instance, MonoMethod* method, MonoObject* argument,
                                  Object* context);
MonoObject* InvokeScriptingMethodByName(MonoObject* instance, const char* methodName, MonoObject* argument,
                                        Object* context);

MonoObject* InvokeStaticScriptingMethod(MonoMethod* method, void** arguments, MonoObject** exception);
MonoObject* InvokeStaticScriptingMethodWrapper(MonoMethod* method, void** arguments);
MonoObject* InvokeStaticScriptingMethodByName(MonoClass* klass, const char* methodName, void** arguments,
                                              MonoObject** exception);
MonoObject* InvokeStaticScriptingMethodByNameWrapper(MonoClass* klass, const char* methodName, void** arguments);
MonoObject* InvokeStaticScriptingMethodByClassName(const char* className, const char* methodName, void** arguments,
                                                   MonoObject** exception);
MonoObject* InvokeStaticScriptingMethodByClassNameWrapper(const char* className, const char* methodName,
                                                          void** arguments);

// Runs the class's own parameterless ".ctor" when it has one.
void InvokeScriptingDefaultConstructor(MonoObject* object, MonoObject** exception);
void CallDefaultConstructor(MonoObject* object);
