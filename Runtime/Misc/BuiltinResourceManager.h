#pragma once

// The engine's built-in resources: fixed names ("Internal-Halo.shader",
// "Arial.ttf", "Cube.fbx" ...) mapped to objects of the built-in resource
// file. A name may stand for objects of several classes, so a lookup needs
// both the name and the class.

#include <string>
#include <vector>

class Object;

class BuiltinResourceManager
{
public:
    struct Resource
    {
        const char* name;
        int classID;
        int localFileID;
        int instanceID;
    };

    // Fills the table from the built-in list; needs the persistent manager.
    void InitializeResources();
    // Null, silently, for a (class, name) pair the table does not hold.
    Object* GetResource(int classID, const std::string& name) const;

    const std::string& GetResourcePath() const { return m_ResourcePath; }
    const std::vector<Resource>& GetResources() const { return m_Resources; }
    // Empties the table; for tests.
    void Clear();

private:
    std::string m_ResourcePath;
    std::vector<Resource> m_Resources;
};

BuiltinResourceManager& GetBuiltinResourceManager();
// The local ID a built-in resource has in the resource file, 0 when the table lacks it.
int GetBuiltinResourceLocalID(const char* className, const std::string& name);
// Called once during graphics start-up.
void InitializeBuiltinResources();

template<class T>
T* GetBuiltinResource(const std::string& name)
{
    return static_cast<T*>(GetBuiltinResourceManager().GetResource(T::kClassID, name));
}
