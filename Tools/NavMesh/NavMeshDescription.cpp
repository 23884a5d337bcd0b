#include "Tools/NavMesh/NavMeshDescription.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace
{
using Json = nlohmann::json;

bool ReadPoint(const Json& value, std::array<float, 3>& point)
{
    if (!value.is_array() || value.size() != 3)
        return false;
    for (size_t k = 0; k < 3; ++k)
    {
        if (!value[k].is_number())
            return false;
        point[k] = value[k].get<float>();
        if (!std::isfinite(point[k]))
            return false;
    }
    return true;
}

bool ReadRing(const Json& value, std::vector<std::array<float, 3>>& ring)
{
    if (!value.is_array())
        return false;
    for (const Json& item : value)
    {
        std::array<float, 3> point{};
        if (!ReadPoint(item, point))
            return false;
        ring.push_back(point);
    }
    return ring.size() >= 3;
}

// An optional number member within [lo, hi]; absent leaves the value as it is.
template <typename T> bool ReadNumber(const Json& object, const char* name, T& value, double lo, double hi)
{
    if (!object.contains(name))
        return true;
    const Json& member = object[name];
    if (!member.is_number())
        return false;
    const double number = member.get<double>();
    if (!(number >= lo && number <= hi))
        return false;
    value = static_cast<T>(number);
    return true;
}

bool ReadBool(const Json& object, const char* name, bool& value)
{
    if (!object.contains(name))
        return true;
    if (!object[name].is_boolean())
        return false;
    value = object[name].get<bool>();
    return true;
}

bool Fail(std::string& error, const std::string& message)
{
    error = message;
    return false;
}

bool ReadOffMeshLinks(const Json& root, NavBakeInput& input, std::string& error)
{
    if (root.contains("offMeshLinks"))
    {
        if (!root["offMeshLinks"].is_array())
            return Fail(error, "offMeshLinks: an array of links");
        for (size_t i = 0; i < root["offMeshLinks"].size(); ++i)
        {
            const Json& item = root["offMeshLinks"][i];
            const std::string where = "offMeshLinks[" + std::to_string(i) + "]";
            NavTileOffMeshLink link;
            std::array<float, 3> start{}, end{};
            if (!item.is_object() || !item.contains("start") || !item.contains("end") || !ReadPoint(item["start"], start) ||
                !ReadPoint(item["end"], end))
                return Fail(error, where + ": start and end are [x, y, z] points");
            if (!ReadNumber(item, "radius", link.radius, 0, 1e4) || !ReadBool(item, "bidirectional", link.bidirectional) ||
                !ReadNumber(item, "area", link.area, 0, 31) || !ReadNumber(item, "flags", link.flags, 0, 4294967295.0) ||
                !ReadNumber(item, "linkType", link.linkType, 0, 65535))
                return Fail(error, where + ": radius 0 to 10000, bidirectional a boolean, area 0 to 31, flags a 32-bit "
                                           "mask, linkType 0 to 65535");
            for (int k = 0; k < 3; ++k)
            {
                link.start[k] = start[k];
                link.end[k] = end[k];
            }
            input.offMeshLinks.push_back(link);
        }
    }
    return true;
}

// "meshes": [{"vertices": [x, y, z, ...], "triangles": [i, j, k, ...], "area", "flags"}].
bool ReadMeshes(const Json& value, std::vector<NavBakeMesh>& meshes, std::string& error)
{
    if (!value.is_array())
        return Fail(error, "meshes: an array of meshes");
    for (size_t i = 0; i < value.size(); ++i)
    {
        const Json& item = value[i];
        const std::string where = "meshes[" + std::to_string(i) + "]";
        NavBakeMesh mesh;
        if (!item.is_object() || !item.contains("vertices") || !item["vertices"].is_array() ||
            !item.contains("triangles") || !item["triangles"].is_array())
            return Fail(error, where + ": vertices and triangles are arrays");
        for (const Json& coordinate : item["vertices"])
        {
            if (!coordinate.is_number() || !std::isfinite(coordinate.get<double>()))
                return Fail(error, where + ".vertices: finite numbers");
            mesh.vertices.push_back(coordinate.get<float>());
        }
        for (const Json& index : item["triangles"])
        {
            if (!index.is_number_unsigned() || index.get<uint64_t>() > 0xFFFFFFFFu)
                return Fail(error, where + ".triangles: vertex indices");
            mesh.triangles.push_back(index.get<uint32_t>());
        }
        if (!ReadNumber(item, "area", mesh.area, 0, 31) || !ReadNumber(item, "flags", mesh.flags, 0, 4294967295.0))
            return Fail(error, where + ": area is 0 to 31, flags a 32-bit mask");
        meshes.push_back(std::move(mesh));
    }
    return true;
}
} // namespace

bool ReadNavMeshDescription(const std::string& text, NavBakeInput& input, std::string& error)
{
    input = NavBakeInput{};
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return Fail(error, "not a JSON object");
    if (root.contains("agent"))
    {
        const Json& agent = root["agent"];
        if (!agent.is_object() || !ReadNumber(agent, "height", input.walkableHeight, 0, 1e4) ||
            !ReadNumber(agent, "radius", input.walkableRadius, 0, 1e4) ||
            !ReadNumber(agent, "climb", input.walkableClimb, 0, 1e4))
            return Fail(error, "agent: height, radius and climb are numbers from 0 to 10000");
        if (!ReadNumber(agent, "slope", input.walkableSlope, 0, 90))
            return Fail(error, "agent: slope is a number of degrees from 0 to 90");
    }
    if (root.contains("meshes") && !ReadMeshes(root["meshes"], input.meshes, error))
        return false;
    if (!root.contains("areas") && !input.meshes.empty())
        return ReadOffMeshLinks(root, input, error);
    if (!root.contains("areas") || !root["areas"].is_array())
        return Fail(error, "areas: an array of walkable areas is needed");
    for (size_t i = 0; i < root["areas"].size(); ++i)
    {
        const Json& item = root["areas"][i];
        const std::string where = "areas[" + std::to_string(i) + "]";
        NavBakeArea area;
        if (!item.is_object() || !item.contains("outline") || !ReadRing(item["outline"], area.outline))
            return Fail(error, where + ".outline: at least three [x, y, z] points");
        if (item.contains("holes"))
        {
            if (!item["holes"].is_array())
                return Fail(error, where + ".holes: an array of rings");
            for (size_t h = 0; h < item["holes"].size(); ++h)
            {
                std::vector<std::array<float, 3>> hole;
                if (!ReadRing(item["holes"][h], hole))
                    return Fail(error, where + ".holes[" + std::to_string(h) + "]: at least three [x, y, z] points");
                area.holes.push_back(hole);
            }
        }
        if (!ReadNumber(item, "area", area.area, 0, 31) || !ReadNumber(item, "flags", area.flags, 0, 4294967295.0))
            return Fail(error, where + ": area is 0 to 31, flags a 32-bit mask");
        input.areas.push_back(area);
    }
    return ReadOffMeshLinks(root, input, error);
}
