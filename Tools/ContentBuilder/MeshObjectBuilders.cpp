#include "Tools/ContentBuilder/MeshObjectBuilders.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Utilities/Word.h"
#include "Tools/ContentBuilder/ContentBuilder.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"
#include "Tools/ContentBuilder/WalkerRig.h"

namespace
{
struct MeshArrays
{
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> triangles;
};

void StoreArrays(const MeshArrays& arrays, Mesh& mesh)
{
    mesh.SetVertices(arrays.positions.data(), static_cast<int>(arrays.positions.size()));
    mesh.SetNormals(arrays.normals.data(), static_cast<int>(arrays.normals.size()));
    mesh.SetUv(0, arrays.uvs.data(), static_cast<int>(arrays.uvs.size()));
    mesh.SetTriangles(arrays.triangles.data(), static_cast<int>(arrays.triangles.size()), 0, 0);
    mesh.RecalculateBounds();
}

MeshArrays Cube()
{
    MeshArrays cube;
    // Each face: its normal and two axes spanning it, so the corners wind counter-clockwise seen from outside.
    const Vector3f faces[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                  {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                  {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& face : faces)
    {
        const uint32_t first = static_cast<uint32_t>(cube.positions.size());
        for (const auto& corner : corners)
        {
            cube.positions.push_back((face[0] + face[1] * corner[0] + face[2] * corner[1]) * 0.5f);
            cube.normals.push_back(face[0]);
            cube.uvs.emplace_back((corner[0] + 1) * 0.5f, (corner[1] + 1) * 0.5f);
        }
        for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u})
            cube.triangles.push_back(first + index);
    }
    return cube;
}

// A point of a profile turned about the y axis: its distance from the axis,
// height, the normal's radial and vertical parts, the v coordinate, and
// whether a band of triangles joins it to the next point.
struct ProfilePoint
{
    float radius;
    float y;
    float normalRadius;
    float normalY;
    float v;
    bool joinsNext;
};

// The profile runs from top to bottom; every ring has a seam column.
MeshArrays Revolve(const std::vector<ProfilePoint>& profile)
{
    constexpr int kSegments = 24;
    constexpr float kPi = 3.14159265358979f;
    MeshArrays solid;
    for (const ProfilePoint& point : profile)
        for (int segment = 0; segment <= kSegments; ++segment)
        {
            const float azimuth = 2 * kPi * segment / kSegments;
            solid.positions.emplace_back(point.radius * std::cos(azimuth), point.y,
                                         point.radius * std::sin(azimuth));
            solid.normals.emplace_back(point.normalRadius * std::cos(azimuth), point.normalY,
                                       point.normalRadius * std::sin(azimuth));
            solid.uvs.emplace_back(static_cast<float>(segment) / kSegments, point.v);
        }
    for (size_t ring = 0; ring + 1 < profile.size(); ++ring)
    {
        if (!profile[ring].joinsNext)
            continue;
        for (int segment = 0; segment < kSegments; ++segment)
        {
            const uint32_t a = static_cast<uint32_t>(ring) * (kSegments + 1) + segment;
            const uint32_t b = a + kSegments + 1;
            for (uint32_t index : {a, a + 1, b, a + 1, b + 1, b})
                solid.triangles.push_back(index);
        }
    }
    return solid;
}

// Rings first to last of a half-unit sphere of 12 rings from the top, raised
// by lift; v falls evenly over the sphere's rings.
void AppendSphereRings(std::vector<ProfilePoint>& profile, int first, int last, float lift)
{
    constexpr int kRings = 12;
    constexpr float kPi = 3.14159265358979f;
    for (int ring = first; ring <= last; ++ring)
    {
        const float polar = kPi * ring / kRings;
        const float y = std::cos(polar) * 0.5f + lift;
        profile.push_back({std::sin(polar) * 0.5f, y, std::sin(polar), std::cos(polar),
                           1.0f - static_cast<float>(ring) / kRings, true});
    }
}

// v runs over the solid's height, from the bottom at 0 to the top at 1.
std::vector<ProfilePoint> WithHeightV(std::vector<ProfilePoint> profile)
{
    const float top = profile.front().y;
    const float bottom = profile.back().y;
    for (ProfilePoint& point : profile)
        point.v = (point.y - bottom) / (top - bottom);
    return profile;
}

MeshArrays Sphere()
{
    std::vector<ProfilePoint> profile;
    AppendSphereRings(profile, 0, 12, 0);
    return Revolve(profile);
}

// Two units high along y, half a unit in radius; the caps are flat discs.
MeshArrays Cylinder()
{
    return Revolve(WithHeightV({{0, 1, 0, 1, 0, true},
                                {0.5f, 1, 0, 1, 0, false},
                                {0.5f, 1, 1, 0, 0, true},
                                {0.5f, -1, 1, 0, 0, false},
                                {0.5f, -1, 0, -1, 0, true},
                                {0, -1, 0, -1, 0, false}}));
}

// Two units high along y: a one-unit side between half-unit hemispheres.
MeshArrays Capsule()
{
    std::vector<ProfilePoint> profile;
    AppendSphereRings(profile, 0, 6, 0.5f);
    AppendSphereRings(profile, 6, 12, -0.5f);
    return Revolve(WithHeightV(profile));
}

// A tree two units high standing on its base: a cone crown a unit wide from
// 0.6 up, on a thin trunk.
MeshArrays Tree()
{
    // The crown's side leans in by 0.5 over 1.4 of height.
    const float radial = 1.4f / std::sqrt(1.4f * 1.4f + 0.25f), up = 0.5f / std::sqrt(1.4f * 1.4f + 0.25f);
    return Revolve(WithHeightV({{0, 2, radial, up, 0, true},
                                {0.5f, 0.6f, radial, up, 0, false},
                                {0.5f, 0.6f, 0, -1, 0, true},
                                {0.12f, 0.6f, 0, -1, 0, false},
                                {0.12f, 0.6f, 1, 0, 0, true},
                                {0.12f, 0, 1, 0, 0, false},
                                {0.12f, 0, 0, -1, 0, true},
                                {0, 0, 0, -1, 0, false}}));
}

MeshArrays Grid(int columns, int rows, float width, float height, bool upright)
{
    MeshArrays grid;
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column <= columns; ++column)
        {
            const float u = static_cast<float>(column) / columns;
            const float v = static_cast<float>(row) / rows;
            grid.positions.push_back(upright ? Vector3f((u - 0.5f) * width, v * height, 0)
                                             : Vector3f((u - 0.5f) * width, 0, (v - 0.5f) * height));
            grid.normals.push_back(upright ? Vector3f(0, 0, -1) : Vector3f(0, 1, 0));
            grid.uvs.emplace_back(u, v);
        }
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
        {
            const uint32_t a = row * (columns + 1) + column;
            const uint32_t b = a + columns + 1;
            for (uint32_t index : {a, b, a + 1, a + 1, b, b + 1})
                grid.triangles.push_back(index);
        }
    return grid;
}

// Two bones along +y, the lower one at the origin and the upper one at y = 4;
// weights blend from the lower bone to the upper one over the strip's height.
void SkinTwoBoneStrip(Mesh& mesh, const MeshArrays& strip)
{
    std::vector<BoneInfluence> skin;
    for (const Vector3f& position : strip.positions)
    {
        const float upper = std::fmin(std::fmax(position.y / 8.0f, 0.0f), 1.0f);
        skin.push_back(BoneInfluence{{1.0f - upper, upper, 0.0f, 0.0f}, {0, 1, 0, 0}});
    }
    mesh.SetBoneWeights(skin.data(), static_cast<int>(skin.size()));
    Matrix4x4f bindPoses[2];
    bindPoses[0].SetIdentity();
    bindPoses[1].SetTranslate(Vector3f(0, -4, 0));
    mesh.SetBindposes(bindPoses, 2);
}

// One box per bone of the walking character, each bound wholly to its bone.
void BuildWalkerBody(Mesh& mesh)
{
    const MeshArrays cube = Cube();
    MeshArrays body;
    std::vector<BoneInfluence> skin;
    std::vector<Matrix4x4f> bindPoses(WalkerRig::kBoneCount);
    for (int bone = 0; bone < WalkerRig::kBoneCount; ++bone)
    {
        const WalkerRig::BoneInfo& info = WalkerRig::Bones()[bone];
        const uint32_t first = static_cast<uint32_t>(body.positions.size());
        for (size_t i = 0; i < cube.positions.size(); ++i)
        {
            body.positions.push_back(info.boxCenter + Scale(cube.positions[i], info.boxExtent * 2.0f));
            body.normals.push_back(cube.normals[i]);
            body.uvs.push_back(cube.uvs[i]);
            skin.push_back(BoneInfluence{{1.0f, 0.0f, 0.0f, 0.0f}, {bone, 0, 0, 0}});
        }
        for (uint32_t index : cube.triangles)
            body.triangles.push_back(first + index);
        bindPoses[bone].SetTranslate(-WalkerRig::RestPosition(bone));
    }
    StoreArrays(body, mesh);
    mesh.SetBoneWeights(skin.data(), static_cast<int>(skin.size()));
    mesh.SetBindposes(bindPoses.data(), WalkerRig::kBoneCount);
}

bool BuildMesh(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& mesh = static_cast<Mesh&>(object);
    std::string shape, objPath;
    int64_t compression = 0;
    if (!ReadOptionalString(description, "shape", shape, error) ||
        !ReadOptionalString(description, "obj", objPath, error) ||
        !ReadOptionalInt(description, "compression", compression, error))
        return false;
    if (compression < 0 || compression > 3)
    {
        error = "\"compression\" must be 0 to 3";
        return false;
    }
    mesh.SetMeshCompression(static_cast<uint8_t>(compression));
    if (!shape.empty())
        return BuildMeshShape(shape, mesh, error);
    if (objPath.empty())
        return true;
    std::ifstream file(objPath);
    if (!file)
    {
        error = "cannot read OBJ file '" + objPath + "'";
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    return BuildMeshFromOBJ(text.str(), mesh, error);
}

bool BuildMeshFilter(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                     std::string& error)
{
    if (!description.contains("mesh"))
        return true;
    int instanceID = 0;
    if (!context.ResolveReference(description["mesh"], instanceID, error))
        return false;
    static_cast<MeshFilter&>(object).SetSharedMesh(PPtr<Mesh>(instanceID));
    return true;
}

// "i", "i/t", "i//n" or "i/t/n", 1-based or negative from the end; 0 = absent.
bool ParseOBJCorner(const std::string& token, const size_t counts[3], long corner[3])
{
    std::stringstream parts(token);
    std::string part;
    corner[0] = corner[1] = corner[2] = -1;
    for (int k = 0; k < 3 && std::getline(parts, part, '/'); ++k)
    {
        if (part.empty())
            continue;
        char* end = nullptr;
        const long value = std::strtol(part.c_str(), &end, 10);
        if (*end != '\0' || value == 0)
            return false;
        corner[k] = value > 0 ? value - 1 : static_cast<long>(counts[k]) + value;
        if (corner[k] < 0 || corner[k] >= static_cast<long>(counts[k]))
            return false;
    }
    return corner[0] >= 0;
}
} // namespace

bool BuildMeshShape(const std::string& shape, Mesh& mesh, std::string& error)
{
    if (shape == "cube")
        StoreArrays(Cube(), mesh);
    else if (shape == "sphere")
        StoreArrays(Sphere(), mesh);
    else if (shape == "cylinder")
        StoreArrays(Cylinder(), mesh);
    else if (shape == "capsule")
        StoreArrays(Capsule(), mesh);
    else if (shape == "tree")
        StoreArrays(Tree(), mesh);
    else if (shape == "plane")
        StoreArrays(Grid(10, 10, 10.0f, 10.0f, false), mesh);
    else if (shape == "skinnedStrip")
    {
        const MeshArrays strip = Grid(1, 8, 2.0f, 8.0f, true);
        StoreArrays(strip, mesh);
        SkinTwoBoneStrip(mesh, strip);
    }
    else if (shape == "walker")
        BuildWalkerBody(mesh);
    else
    {
        error = "unknown mesh shape '" + shape + "'";
        return false;
    }
    return true;
}

bool BuildMeshFromOBJ(const std::string& text, Mesh& mesh, std::string& error)
{
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    MeshArrays arrays;
    std::map<std::tuple<long, long, long>, uint32_t> vertexOfCorner;
    bool anyNormal = false, anyUV = false;
    std::stringstream lines(text);
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber)
    {
        std::stringstream words(line);
        std::string kind;
        words >> kind;
        float x = 0, y = 0, z = 0;
        if (kind == "v" && (words >> x >> y >> z))
            positions.emplace_back(x, y, z);
        else if (kind == "vn" && (words >> x >> y >> z))
            normals.emplace_back(x, y, z);
        else if (kind == "vt" && (words >> x >> y))
            uvs.emplace_back(x, y);
        else if (kind == "f")
        {
            const size_t counts[3] = {positions.size(), uvs.size(), normals.size()};
            std::vector<uint32_t> polygon;
            std::string token;
            while (words >> token)
            {
                long corner[3];
                if (!ParseOBJCorner(token, counts, corner))
                {
                    error = "OBJ line " + std::to_string(lineNumber) + ": bad face corner '" + token + "'";
                    return false;
                }
                const auto key = std::make_tuple(corner[0], corner[1], corner[2]);
                auto found = vertexOfCorner.find(key);
                if (found == vertexOfCorner.end())
                {
                    found = vertexOfCorner.emplace(key, static_cast<uint32_t>(arrays.positions.size())).first;
                    arrays.positions.push_back(positions[corner[0]]);
                    arrays.uvs.push_back(corner[1] >= 0 ? uvs[corner[1]] : Vector2f(0, 0));
                    arrays.normals.push_back(corner[2] >= 0 ? normals[corner[2]] : Vector3f::zero);
                    anyUV |= corner[1] >= 0;
                    anyNormal |= corner[2] >= 0;
                }
                polygon.push_back(found->second);
            }
            if (polygon.size() < 3)
            {
                error = "OBJ line " + std::to_string(lineNumber) + ": a face needs three corners";
                return false;
            }
            for (size_t k = 1; k + 1 < polygon.size(); ++k)
                arrays.triangles.insert(arrays.triangles.end(), {polygon[0], polygon[k], polygon[k + 1]});
        }
    }
    if (arrays.positions.size() > Mesh::kMaxVertexCount)
    {
        error = "the OBJ file has more vertices than a mesh may have";
        return false;
    }
    if (!anyUV)
        arrays.uvs.clear();
    const bool computeNormals = !anyNormal;
    if (computeNormals)
        arrays.normals.clear();
    StoreArrays(arrays, mesh);
    if (computeNormals)
        mesh.RecalculateNormals();
    return true;
}

void RegisterMeshObjectBuilders()
{
    RegisterObjectBuilder(Mesh::kClassID, &BuildMesh);
    RegisterObjectBuilder(MeshFilter::kClassID, &BuildMeshFilter);
    RegisterDescriptionExtension(&AddBuiltinMeshes);
}

nlohmann::json AddBuiltinMeshes(const nlohmann::json& description)
{
    struct BuiltinMesh
    {
        const char* resource;
        const char* name;
        const char* shape;
    };
    static const BuiltinMesh kMeshes[] = {
        {"Cube.fbx", "Cube", "cube"},
        {"New-Sphere.fbx", "Sphere", "sphere"},
        {"New-Capsule.fbx", "Capsule", "capsule"},
        {"New-Cylinder.fbx", "Cylinder", "cylinder"},
        {"New-Plane.fbx", "Plane", "plane"}};
    if (!description.is_object() || !description.contains("files") || !description["files"].is_array())
        return description;
    nlohmann::json extended = description;
    for (nlohmann::json& file : extended["files"])
    {
        if (!file.is_object() || !file.contains("path") || !file["path"].is_string() ||
            StrICmp(file["path"].get<std::string>(), "library/zorvo default resources") != 0 ||
            !file.contains("objects") || !file["objects"].is_array())
            continue;
        nlohmann::json& objects = file["objects"];
        for (const BuiltinMesh& mesh : kMeshes)
        {
            const int localID = GetBuiltinResourceLocalID("Mesh", mesh.resource);
            bool present = false;
            for (const nlohmann::json& object : objects)
                present = present || (object.is_object() && object.contains("id") && object["id"] == localID);
            if (!present)
                objects.push_back({{"id", localID}, {"class", "Mesh"}, {"name", mesh.name}, {"shape", mesh.shape}});
        }
    }
    return extended;
}
