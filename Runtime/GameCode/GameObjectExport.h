#pragma once

// The scripting API's creation helpers: game objects made by scripts, and
// components added by managed type or class name, which come back as their
// managed wrappers with the reason logged when adding fails. Also the
// destruction of an object after a delay.

#include "Runtime/BaseClasses/GameObject.h"

// A null name gives "New Game Object"; the game object is active and has a transform.
Zorvo::GameObject* ScriptingCreateGameObject(const char* name);
MonoObject* ScriptingAddComponentWithType(Zorvo::GameObject& gameObject, MonoObject* systemType);
MonoObject* ScriptingAddComponentByName(Zorvo::GameObject& gameObject, const char* className);

// Destroyed in the first fixed step or update pass in which it is due; nothing happens when it is gone by then.
void DestroyObjectDelayed(Object* object, float delay);
