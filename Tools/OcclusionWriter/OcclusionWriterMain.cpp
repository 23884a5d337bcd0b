// zorvo-occlusion-writer DESCRIPTION.json OUTPUT: writes occlusion data bytes
// (the scene's "m_PVSData") from a description of cells, portals and objects.

#include "Tools/Common/ToolUsage.h"
#include "Tools/OcclusionWriter/OcclusionWriter.h"

#include <cstdio>
#include <fstream>

namespace
{
const ToolUsage kUsage = {
    "zorvo-occlusion-writer", "DESCRIPTION.json OUTPUT",
    "Writes a level's occlusion data from a JSON list of objects, cells with the objects\n"
    "each one sees, and the portals between cells.",
    nullptr, "zorvo-occlusion-writer cells.json level.occlusion"};
} // namespace

int main(int argc, char** argv)
{
    TakeOperands(kUsage, argc, argv, 2, 2);
    std::ifstream input(argv[1]);
    const nlohmann::json description = nlohmann::json::parse(input, nullptr, false);
    if (description.is_discarded())
    {
        std::fprintf(stderr, "%s: not a JSON document\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!WriteOcclusionData(description, bytes, error))
    {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::ofstream output(argv[2], std::ios::binary);
    output.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!output)
    {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
