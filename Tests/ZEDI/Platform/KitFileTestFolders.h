#pragma once
// A private bundle folder and caches folder for tests of the platform files,
// removed again afterwards.

#include "ZEDI/Platform/KitFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class KitFileTestFolders {
public:
    KitFileTestFolders()
    {
        char pattern[] = "/tmp/zedi-files-XXXXXX";
        root_ = mkdtemp(pattern);
        std::filesystem::create_directories(Bundle());
        const char* previous = std::getenv("XDG_CACHE_HOME");
        hadCaches_ = previous != nullptr;
        previousCaches_ = hadCaches_ ? previous : "";
        setenv("XDG_CACHE_HOME", (root_ / "caches").c_str(), 1);
        KitSetBundleResourcePath(Bundle().c_str());
    }
    ~KitFileTestFolders()
    {
        KitSetBundleResourcePath(nullptr);
        if (hadCaches_) {
            setenv("XDG_CACHE_HOME", previousCaches_.c_str(), 1);
        } else {
            unsetenv("XDG_CACHE_HOME");
        }
        std::filesystem::remove_all(root_);
    }
    KitFileTestFolders(const KitFileTestFolders&) = delete;
    KitFileTestFolders& operator=(const KitFileTestFolders&) = delete;

    std::filesystem::path Root() const { return root_; }
    std::filesystem::path Bundle() const { return root_ / "bundle"; }
    std::filesystem::path Caches() const { return root_ / "caches" / "ZEDI"; }

    static void WriteFile(const std::filesystem::path& path, const std::string& contents)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
    }

    static std::string ReadFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path root_;
    bool hadCaches_ = false;
    std::string previousCaches_;
};
