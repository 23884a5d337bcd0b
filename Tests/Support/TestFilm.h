#pragma once

// Short films for the movie tests, made at test time with the ffmpeg tool:
// one flat colour, ten pictures a second.

#include <cstdlib>
#include <filesystem>
#include <string>

// colour as ffmpeg names it ("0x00ff00"); false when the tool failed.
inline bool MakeTestFilm(const std::string& path, const std::string& colour, int width, int height, int frames)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string command = "ffmpeg -loglevel error -y -f lavfi -i color=c=" + colour + ":s=" +
                                std::to_string(width) + "x" + std::to_string(height) +
                                ":r=10:d=" + std::to_string(frames / 10.0) +
                                " -c:v mpeg4 -q:v 2 -pix_fmt yuv420p '" + path + "'";
    return std::system(command.c_str()) == 0 && std::filesystem::exists(path);
}
