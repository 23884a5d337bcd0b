// zorvo-webstream-writer [--raw] [--format-version N] -o container file...
// Packs the files (named by their last path component) into one container.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Tools/Common/ToolUsage.h"
#include "Tools/WebStreamWriter/WebStreamWriter.h"

namespace
{
const ToolUsage kUsage = {
    "zorvo-webstream-writer", "[--raw] [--format-version N] -o CONTAINER FILE...",
    "Packs the files, each named by its last path component, into one web-stream container.",
    "  --raw               store the files uncompressed (default: LZMA-compressed)\n"
    "  --format-version N  the container's format version (default 3)\n"
    "  -o CONTAINER        the container to write (required)\n",
    "zorvo-webstream-writer -o level.zorvo3d build/demo/bundle/Data/mainData"};

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    WebStreamWriterOptions options;
    std::string outputPath;
    std::vector<WebStreamWriterFile> files;
    AnswerHelp(kUsage, argc, argv);
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--raw")
        {
            options.compressed = false;
        }
        else if ((argument == "--format-version" || argument == "-o") && i + 1 == argc)
        {
            RefuseCommandLine(kUsage, argument + " needs a value");
        }
        else if (argument == "--format-version")
        {
            options.formatVersion = uint32_t(std::strtoul(argv[++i], nullptr, 10));
        }
        else if (argument == "-o")
        {
            outputPath = argv[++i];
        }
        else if (IsOption(argv[i]))
        {
            RefuseCommandLine(kUsage, "unknown option " + argument);
        }
        else
        {
            WebStreamWriterFile file;
            const size_t slash = argument.find_last_of('/');
            file.name = slash == std::string::npos ? argument : argument.substr(slash + 1);
            if (!ReadWholeFile(argument, file.bytes))
            {
                std::fprintf(stderr, "cannot read %s\n", argument.c_str());
                return 1;
            }
            files.push_back(std::move(file));
        }
    }
    if (outputPath.empty())
        RefuseCommandLine(kUsage, "no -o CONTAINER");

    const std::vector<uint8_t> container = WriteWebStream(files, options);
    std::ofstream output(outputPath, std::ios::binary);
    output.write(reinterpret_cast<const char*>(container.data()), std::streamsize(container.size()));
    if (!output)
    {
        std::fprintf(stderr, "cannot write %s\n", outputPath.c_str());
        return 1;
    }
    return 0;
}
