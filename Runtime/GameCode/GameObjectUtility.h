#pragma once

// The high-level rules of the object model. Sections:
//   adding components    class, uniqueness and requirement checks
//   creating game objects with a list of component class names
//   removing, destroying components, game-object hierarchies, other objects
//   searches             tags, the main camera, broadcast, descriptions
// Operations that can refuse return null or false and write the reason into
// the optional error text; the caller decides whether to log it.

#include <initializer_list>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"

class Behaviour;

// Adding components. The script asset is a MonoScript, or null.
Zorvo::Component* AddComponent(Zorvo::GameObject& gameObject, int classID, Object* script, std::string* error);
Zorvo::Component* AddComponentByName(Zorvo::GameObject& gameObject, const std::string& className, std::string* error);
Zorvo::Component* AddComponentUnchecked(Zorvo::GameObject& gameObject, int classID, Object* script,
                                        std::string* error);
bool CheckRequiredClassIsConcrete(Zorvo::GameObject& gameObject, int classID, std::string* error);
// Each failure is logged as an error and the next name is tried; a null name ends the list.
void AddComponents(Zorvo::GameObject& gameObject, std::initializer_list<const char*> classNames);

// Creating game objects; the transform is not implied.
Zorvo::GameObject* CreateGameObjectWithComponents(const std::string& name, std::initializer_list<const char*> classNames);
Zorvo::GameObject* CreateGameObjectWithHideFlags(const std::string& name, bool activate, int hideFlags,
                                                 std::initializer_list<const char*> classNames);

// Removing and destroying.
bool CanRemoveComponent(Zorvo::Component& component, std::string* error);
void DestroyObjectImmediate(Object* object, bool force);
void DestroyGameObjectHierarchy(Zorvo::GameObject& gameObject);
void ResetAndAwake(Object& object);
// For the unused-asset collection: no messages, no deactivation; takes the object-creation lock.
void DeleteGameObjectAndComponentsNoLock(Zorvo::GameObject& gameObject);

// Searches.
Zorvo::GameObject* FindGameObjectWithTag(int tag);
void FindGameObjectsWithTag(int tag, std::vector<Zorvo::GameObject*>& gameObjects);
Behaviour* FindMainCamera();
void BroadcastMessageToAllGameObjects(const MessageIdentifier& message, MessageData data = MessageData());
Zorvo::Component* FindComponentByClassOrScript(Zorvo::GameObject& gameObject, int classID, Object* script);
std::string GetObjectDescription(Object* object);
