#pragma once

// The content builder: turns a readable scene description into a bundle's
// serialized files. Every object is created in memory, filled from its
// description by the builders of its class and its base classes, and written
// by its class's own transfer routine, so the files hold exactly what the
// engine's reader expects.
//
// Description:
//   { "files": [ { "path": "level0", "objects": [ { "id": 1, "class": "GameObject", ... } ] } ] }
// A reference is a local ID in the same file (0 is null) or
// { "file": "sharedassets0.assets", "id": 3 }.
// Files may be packed, in the order listed, into web-stream containers
// (asset bundles) instead of being written on their own:
//   "containers": [ { "path": "things.bundle", "files": ["CustomAssetBundle-things"], "compressed": false } ]

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Object;
class ContentBuildContext;
class BinaryWriteTransfer;

// Fills the fields its class adds; false with a message for a bad description.
using ObjectBuilderFunction = bool (*)(const nlohmann::json& description, Object& object,
                                       ContentBuildContext& context, std::string& error);

// Builders are kept per class ID; the engine's classes come registered.
void RegisterObjectBuilder(int classID, ObjectBuilderFunction builder);

// Writes what follows an object's own transfer, for data the tool cannot take
// from the object (the fields of a script it does not run); one per class ID.
using ObjectTailWriterFunction = bool (*)(const nlohmann::json& description, BinaryWriteTransfer& transfer,
                                          ContentBuildContext& context, std::string& error);
void RegisterObjectTailWriter(int classID, ObjectTailWriterFunction writer);

// Moves the bulk data an object wrote last out of its bytes into its file's
// streamed resource image (the file beside it named with ".resS"), as a
// streamed asset is stored; one per class ID.
using StreamedDataWriterFunction = bool (*)(const nlohmann::json& description, Object& object,
                                            std::vector<uint8_t>& objectBytes, std::vector<uint8_t>& image,
                                            std::string& error);
void RegisterStreamedDataWriter(int classID, StreamedDataWriterFunction writer);

// Adds files every build needs to a description, before it is planned; each extension is kept once.
using DescriptionExtension = nlohmann::json (*)(const nlohmann::json& description);
void RegisterDescriptionExtension(DescriptionExtension extension);

// The path the built-in resources are described under.
inline constexpr char kBuiltinResourceFile[] = "library/zorvo default resources";
// The object list of the description's built-in resource file, or null when it has none.
nlohmann::json* BuiltinResourceObjects(nlohmann::json& description);
// Whether an object list holds an object with the given local ID.
bool HasObjectWithID(const nlohmann::json& objects, const nlohmann::json& id);

class ContentBuildContext
{
public:
    virtual ~ContentBuildContext() = default;

    // The instance ID a reference names (0 for null); false with a message for a malformed reference.
    virtual bool ResolveReference(const nlohmann::json& reference, int& instanceID, std::string& error) = 0;
    // The object being built under that ID, null when the description does not hold it.
    virtual Object* FindBuiltObject(int instanceID) = 0;
    // The class of the object a reference names, -1 when the description does not hold it.
    virtual int GetClassIDOf(int instanceID) = 0;
};

// Needs the class registry set up and no persistent manager installed; writes
// each file of the description under dataFolder. False with a message on failure.
bool BuildContent(const nlohmann::json& description, const std::string& dataFolder, std::string& error);
bool BuildContentFromFile(const std::string& descriptionPath, const std::string& dataFolder, std::string& error);
