#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

// A fresh folder per test, removed afterwards.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvo-test-XXXXXX").string();
        m_Path = ::mkdtemp(pattern.data()) ? pattern : std::string();
        EXPECT_FALSE(m_Path.empty());
    }
    ~TemporaryFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_Path, error);
    }

    const std::string& Path() const { return m_Path; }
    std::string File(const std::string& name) const { return (std::filesystem::path(m_Path) / name).string(); }

    void Write(const std::string& name, const std::string& contents) const
    {
        std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path());
        std::ofstream(File(name), std::ios::binary) << contents;
    }

private:
    std::string m_Path;
};
