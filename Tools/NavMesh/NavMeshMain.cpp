#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Tools/NavMesh/NavMeshBaker.h"
#include "Tools/NavMesh/NavMeshDescription.h"

// zorvo-navmesh DESCRIPTION.json OUTPUT: bakes a level's navigation-mesh set.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: zorvo-navmesh DESCRIPTION.json OUTPUT\n");
        return 2;
    }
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
