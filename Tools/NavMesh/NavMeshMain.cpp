#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Tools/NavMesh/NavMeshBaker.h"
#include "Tools/NavMesh/NavMeshDescription.h"
#include "Tools/Common/ToolUsage.h"

// zorvo-navmesh DESCRIPTION.json OUTPUT: bakes a level's navigation-mesh set.
namespace
{
const ToolUsage kUsage = {
    "zorvo-navmesh", "DESCRIPTION.json OUTPUT",
    "Bakes a level's navigation mesh from a JSON description (walkable areas with their\n"
    "outlines, holes, area types and flags, off-mesh links, level meshes and the agent's\n"
    "height, radius, climb and slope) and writes the mesh-data blob a NavMesh asset holds.",
    nullptr, "zorvo-navmesh level-navmesh.json level.navmesh"};
} // namespace

int main(int argc, char** argv)
{
    TakeOperands(kUsage, argc, argv, 2, 2);
    std::ifstream file(argv[1], std::ios::binary);
    if (!file)
    {
        std::fprintf(stderr, "zorvo-navmesh: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << file.rdbuf();
    NavBakeInput input;
    std::string error;
    std::vector<unsigned char> set;
    if (!ReadNavMeshDescription(text.str(), input, error) || !BakeNavMesh(input, set, error))
    {
        std::fprintf(stderr, "zorvo-navmesh: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(set.data()), static_cast<std::streamsize>(set.size()));
    if (!out)
    {
        std::fprintf(stderr, "zorvo-navmesh: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
