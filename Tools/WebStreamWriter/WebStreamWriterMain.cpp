// zorvo-webstream-writer [--raw] [--format-version N] -o container file...
// Packs the files (named by their last path component) into one container.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Tools/WebStreamWriter/WebStreamWriter.h"

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: zorvo-webstream-writer [--raw] [--format-version N] -o container file...\n");
    return 2;
}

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
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--raw")
        {
            options.compressed = false;
        }
        else if (argument == "--format-version" && i + 1 < argc)
        {
            options.formatVersion = uint32_t(std::strtoul(argv[++i], nullptr, 10));
        }
        else if (argument == "-o" && i + 1 < argc)
        {
            outputPath = argv[++i];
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
        return Usage();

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
