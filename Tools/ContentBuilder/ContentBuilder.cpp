#include "Tools/ContentBuilder/ContentBuilder.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/PersistentObjectProvider.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"
#include "Tools/Common/TerminalProgress.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"
#include "Tools/WebStreamWriter/WebStreamWriter.h"

namespace
{
std::map<int, ObjectTailWriterFunction>& TailWriters()
{
    static std::map<int, ObjectTailWriterFunction> writers;
    return writers;
}

std::map<int, StreamedDataWriterFunction>& StreamedDataWriters()
{
    static std::map<int, StreamedDataWriterFunction> writers;
    return writers;
}

std::map<int, ObjectBuilderFunction>& Builders()
{
    static std::map<int, ObjectBuilderFunction> builders = [] {
        std::map<int, ObjectBuilderFunction> engineBuilders;
        RegisterEngineObjectBuilders(engineBuilders);
        return engineBuilders;
    }();
    return builders;
}

std::vector<DescriptionExtension>& Extensions()
{
    static std::vector<DescriptionExtension> extensions;
    return extensions;
}

// The player finds the built-in resource file beside its data, under its own name.
std::string FileNameInDataFolder(const std::string& path)
{
    return StrICmp(path, kBuiltinResourceFile) == 0 ? "zorvo default resources" : path;
}

// A web-stream container that packs some of the description's files.
struct PlannedContainer
{
    std::string path;
    std::vector<std::string> files;
    bool compressed = false;
};

struct PlannedObject
{
    const nlohmann::json* description = nullptr;
    std::string path;
    int32_t localID = 0;
    int classID = -1;
    int instanceID = 0;
    Object* object = nullptr;
};

class Build : public ContentBuildContext
{
public:
    explicit Build(PersistentManager& manager) : m_Manager(manager) {}
    ~Build() override
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        {
            if (it->object != nullptr)
                Object::Delete(it->object);
        }
    }

    bool Plan(const nlohmann::json& description, std::string& error);
    bool CreateAndFill(std::string& error);
    bool WriteFiles(const std::string& dataFolder, std::string& error);

    bool ResolveReference(const nlohmann::json& reference, int& instanceID, std::string& error) override;
    Object* FindBuiltObject(int instanceID) override;
    int GetClassIDOf(int instanceID) override;

private:
    bool PlanContainers(const nlohmann::json& description, std::string& error);
    bool SerializeFile(const std::string& path, std::vector<uint8_t>& file, std::vector<uint8_t>& streamedImage,
                       std::string& error);
    const PlannedContainer* FindContainerOf(const std::string& path) const;

    PersistentManager& m_Manager;
    std::vector<PlannedContainer> m_Containers;
    std::vector<PlannedObject> m_Objects;
    std::map<int, size_t> m_ByInstanceID;
    std::vector<std::string> m_Paths;
    std::string m_CurrentPath;
};

bool Build::Plan(const nlohmann::json& description, std::string& error)
{
    if (!description.is_object() || !description.contains("files") || !description["files"].is_array())
    {
        error = "the description needs a \"files\" array";
        return false;
    }
    for (const nlohmann::json& file : description["files"])
    {
        if (!file.is_object() || !file.contains("path") || !file["path"].is_string() || !file.contains("objects") ||
            !file["objects"].is_array())
        {
            error = "every file needs a \"path\" string and an \"objects\" array";
            return false;
        }
        const std::string path = file["path"];
        m_Paths.push_back(path);
        for (const nlohmann::json& object : file["objects"])
        {
            PlannedObject planned;
            planned.description = &object;
            planned.path = path;
            if (!object.is_object() || !object.contains("id") || !object["id"].is_number_integer() ||
                !object.contains("class") || !object["class"].is_string())
            {
                error = "every object of '" + path + "' needs an integer \"id\" and a \"class\" name";
                return false;
            }
            planned.localID = object["id"];
            planned.classID = Object::StringToClassID(object["class"].get<std::string>());
            const ClassInfo* info = Object::GetClassInfo(planned.classID);
            if (planned.localID <= 0 || info == nullptr || info->factory == nullptr)
            {
                error = "object " + std::to_string(planned.localID) + " of '" + path +
                        "' needs a positive id and a registered class with code";
                return false;
            }
            planned.instanceID = m_Manager.GetInstanceIDFromPathAndFileID(path, planned.localID);
            if (!m_ByInstanceID.emplace(planned.instanceID, m_Objects.size()).second)
            {
                error = "object " + std::to_string(planned.localID) + " of '" + path + "' is described twice";
                return false;
            }
            m_Objects.push_back(planned);
        }
    }
    return PlanContainers(description, error);
}

bool Build::PlanContainers(const nlohmann::json& description, std::string& error)
{
    if (!description.contains("containers"))
        return true;
    const char* const kShape =
        "\"containers\" must hold {\"path\", \"files\": [paths of the description], \"compressed\"} objects";
    if (!description["containers"].is_array())
    {
        error = kShape;
        return false;
    }
    for (const nlohmann::json& entry : description["containers"])
    {
        PlannedContainer container;
        if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string() || !entry.contains("files") ||
            !entry["files"].is_array() || (entry.contains("compressed") && !entry["compressed"].is_boolean()))
        {
            error = kShape;
            return false;
        }
        container.path = entry["path"];
        container.compressed = entry.value("compressed", false);
        for (const nlohmann::json& file : entry["files"])
        {
            if (!file.is_string() || std::find(m_Paths.begin(), m_Paths.end(), file) == m_Paths.end())
            {
                error = kShape;
                return false;
            }
            if (FindContainerOf(file) != nullptr)
            {
                error = "file '" + file.get<std::string>() + "' is packed in two containers";
                return false;
            }
            container.files.push_back(file);
        }
        m_Containers.push_back(container);
    }
    return true;
}

const PlannedContainer* Build::FindContainerOf(const std::string& path) const
{
    for (const PlannedContainer& container : m_Containers)
    {
        if (std::find(container.files.begin(), container.files.end(), path) != container.files.end())
            return &container;
    }
    return nullptr;
}

bool Build::CreateAndFill(std::string& error)
{
    for (PlannedObject& planned : m_Objects)
    {
        planned.object = CreateObjectFromClassID(planned.classID, planned.instanceID, kMemBaseObject, CreateLocked);
        if (planned.object == nullptr)
        {
            error = "class " + std::to_string(planned.classID) + " could not be created";
            return false;
        }
        planned.object->Reset();
        planned.object->SetIsPersistent(true);
    }
    // A large description (terrains, baked nav meshes) takes a while.
    TerminalProgress progress("zorvo-content: objects built", m_Objects.size());
    size_t built = 0;
    for (PlannedObject& planned : m_Objects)
    {
        progress.Show(built++);
        m_CurrentPath = planned.path;
        // Base classes first, as the transfer routines go.
        std::vector<int> chain;
        for (int classID = planned.classID; classID != -1; classID = Object::GetSuperClassID(classID))
        {
            chain.insert(chain.begin(), classID);
            if (classID == 0)
                break;
        }
        for (int classID : chain)
        {
            auto builder = Builders().find(classID);
            if (builder != Builders().end() && !builder->second(*planned.description, *planned.object, *this, error))
            {
                error = "object " + std::to_string(planned.localID) + " of '" + planned.path + "': " + error;
                return false;
            }
        }
    }
    progress.Show(built);
    return true;
}

bool Build::SerializeFile(const std::string& path, std::vector<uint8_t>& file, std::vector<uint8_t>& streamedImage,
                          std::string& error)
{
    const int fileIndex = m_Manager.FindOrAddPath(path, true);
    std::map<int32_t, SerializedFileObject> objects;
    m_Manager.PushActiveFile(fileIndex);
    for (const PlannedObject& planned : m_Objects)
    {
        if (planned.path != path)
            continue;
        dynamic_array<uint8_t> bytes;
        MemoryCacheWriter writer(bytes);
        BinaryWriteTransfer transfer(kReadWriteFromSerializedFile);
        transfer.GetCachedWriter().InitWrite(writer);
        planned.object->VirtualTransfer(transfer);
        const auto tailWriter = TailWriters().find(planned.classID);
        if (tailWriter != TailWriters().end() && !tailWriter->second(*planned.description, transfer, *this, error))
        {
            m_Manager.PopActiveFile();
            return false;
        }
        if (!transfer.GetCachedWriter().CompleteWriting())
        {
            m_Manager.PopActiveFile();
            error = "writing object " + std::to_string(planned.localID) + " of '" + path + "' failed";
            return false;
        }
        SerializedFileObject& entry = objects[planned.localID];
        entry.localID = planned.localID;
        entry.classID = static_cast<int16_t>(planned.classID);
        entry.typeID = planned.classID;
        entry.bytes.assign(bytes.begin(), bytes.end());
        const auto streamedWriter = StreamedDataWriters().find(planned.classID);
        if (streamedWriter != StreamedDataWriters().end() &&
            !streamedWriter->second(*planned.description, *planned.object, entry.bytes, streamedImage, error))
        {
            m_Manager.PopActiveFile();
            error = "object " + std::to_string(planned.localID) + " of '" + path + "': " + error;
            return false;
        }
    }
    m_Manager.PopActiveFile();

    std::vector<ExternalFileRecord> externals;
    for (const std::string& referenced : m_Manager.GetReferencedPathsOfFile(fileIndex))
    {
        ExternalFileRecord record;
        record.pathName = referenced;
        externals.push_back(record);
    }
    std::vector<SerializedFileObject> ordered;
    for (auto& [localID, object] : objects)
        ordered.push_back(std::move(object));
    file = WriteSerializedFile(ordered, externals, DefaultSerializedFileLayout());
    return true;
}

bool Build::WriteFiles(const std::string& dataFolder, std::string& error)
{
    if (!CreateDirectoryRecursive(dataFolder))
    {
        error = "cannot create '" + dataFolder + "'";
        return false;
    }
    // Each file goes to disk as it is, or into its container in the container's order.
    std::map<std::string, std::vector<uint8_t>> packed;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> outputs;
    for (const std::string& path : m_Paths)
    {
        std::vector<uint8_t> file;
        std::vector<uint8_t> streamedImage;
        if (!SerializeFile(path, file, streamedImage, error))
            return false;
        const bool packedFile = FindContainerOf(path) != nullptr;
        if (packedFile && !streamedImage.empty())
        {
            error = "file '" + path + "' streams data from its resource file and cannot be packed in a container";
            return false;
        }
        if (packedFile)
            packed[path] = std::move(file);
        else
            outputs.emplace_back(path, std::move(file));
        if (!streamedImage.empty())
            outputs.emplace_back(path + "." + GetResourceImageExtension(kResourceImageStreamed),
                                 std::move(streamedImage));
    }
    for (const PlannedContainer& container : m_Containers)
    {
        std::vector<WebStreamWriterFile> files;
        for (const std::string& path : container.files)
            files.push_back({path, std::move(packed[path])});
        WebStreamWriterOptions options;
        options.compressed = container.compressed;
        outputs.emplace_back(container.path, WriteWebStream(files, options));
    }
    for (const auto& [path, bytes] : outputs)
    {
        const std::string target = JoinPath(dataFolder, FileNameInDataFolder(path));
        if (!WriteBufferToFile(bytes.data(), static_cast<int>(bytes.size()), target))
        {
            error = "cannot write '" + target + "'";
            return false;
        }
    }
    return true;
}

bool Build::ResolveReference(const nlohmann::json& reference, int& instanceID, std::string& error)
{
    std::string path = m_CurrentPath;
    nlohmann::json localID = reference;
    if (reference.is_object())
    {
        if (!reference.contains("file") || !reference["file"].is_string() || !reference.contains("id"))
        {
            error = "a reference object needs \"file\" and \"id\"";
            return false;
        }
        path = reference["file"];
        localID = reference["id"];
    }
    if (!localID.is_number_integer())
    {
        error = "a reference is a local ID or {\"file\", \"id\"}";
        return false;
    }
    const int32_t id = localID;
    instanceID = id == 0 ? 0 : m_Manager.GetInstanceIDFromPathAndFileID(path, id);
    return true;
}

Object* Build::FindBuiltObject(int instanceID)
{
    auto found = m_ByInstanceID.find(instanceID);
    return found != m_ByInstanceID.end() ? m_Objects[found->second].object : nullptr;
}

int Build::GetClassIDOf(int instanceID)
{
    auto found = m_ByInstanceID.find(instanceID);
    return found != m_ByInstanceID.end() ? m_Objects[found->second].classID : -1;
}
} // namespace

void RegisterObjectBuilder(int classID, ObjectBuilderFunction builder)
{
    Builders()[classID] = builder;
}

void RegisterStreamedDataWriter(int classID, StreamedDataWriterFunction writer)
{
    StreamedDataWriters()[classID] = writer;
}

void RegisterObjectTailWriter(int classID, ObjectTailWriterFunction writer)
{
    TailWriters()[classID] = writer;
}

void RegisterDescriptionExtension(DescriptionExtension extension)
{
    if (std::find(Extensions().begin(), Extensions().end(), extension) == Extensions().end())
        Extensions().push_back(extension);
}

nlohmann::json* BuiltinResourceObjects(nlohmann::json& description)
{
    if (!description.is_object() || !description.contains("files") || !description["files"].is_array())
        return nullptr;
    for (nlohmann::json& file : description["files"])
        if (file.is_object() && file.contains("path") && file["path"].is_string() &&
            StrICmp(file["path"].get<std::string>(), kBuiltinResourceFile) == 0 && file.contains("objects") &&
            file["objects"].is_array())
            return &file["objects"];
    return nullptr;
}

bool HasObjectWithID(const nlohmann::json& objects, const nlohmann::json& id)
{
    for (const nlohmann::json& object : objects)
        if (object.is_object() && object.contains("id") && object["id"] == id)
            return true;
    return false;
}

bool BuildContent(const nlohmann::json& description, const std::string& dataFolder, std::string& error)
{
    if (GetPersistentObjectProvider() != nullptr)
    {
        error = "the content builder needs a process without a persistent manager";
        return false;
    }
    nlohmann::json extended = description;
    for (DescriptionExtension extension : Extensions())
        extended = extension(extended);
    PathNamePersistentManager manager(0, 2);
    Build build(manager);
    return build.Plan(extended, error) && build.CreateAndFill(error) && build.WriteFiles(dataFolder, error);
}

bool BuildContentFromFile(const std::string& descriptionPath, const std::string& dataFolder, std::string& error)
{
    std::ifstream input(descriptionPath);
    if (!input)
    {
        error = "cannot open '" + descriptionPath + "'";
        return false;
    }
    const nlohmann::json description = nlohmann::json::parse(input, nullptr, false);
    if (description.is_discarded())
    {
        error = "'" + descriptionPath + "' is not valid JSON";
        return false;
    }
    return BuildContent(description, dataFolder, error);
}
