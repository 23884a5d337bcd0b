#pragma once
// Running the marker tools in a temporary folder of the test's own, and
// reading their CSV back.

#include "Tests/Support/PlayerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class MarkerToolTest : public ::testing::Test {
protected:
    MarkerToolTest()
    {
        char pattern[] = "/tmp/marker-tools-XXXXXX";
        const char* made = mkdtemp(pattern);
        folder = made != nullptr ? made : "";
    }
    ~MarkerToolTest() override
    {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    std::string Path(const std::string& name) const { return folder + "/" + name; }

    // Standard output and error together.
    ProcessResult Run(const std::vector<std::string>& arguments) const { return RunProcess(arguments, folder); }

    // Standard output alone.
    ProcessResult RunQuietly(const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> command = {"sh", "-c", "exec \"$0\" \"$@\" 2>/dev/null"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunProcess(command, folder);
    }

    // A failing run that prints nothing on standard output and says why on
    // standard error, in a line that begins with the prefix.
    void ExpectFailureExplained(const std::vector<std::string>& command, const std::string& prefix) const
    {
        const ProcessResult quiet = RunQuietly(command);
        EXPECT_NE(quiet.exitStatus, 0);
        EXPECT_TRUE(quiet.lines.empty()) << "standard output: " << quiet.Text();
        const ProcessResult all = Run(command);
        EXPECT_NE(all.exitStatus, 0);
        EXPECT_NE(all.FindPrefix(prefix), -1) << all.Text();
    }

public:
    static std::vector<std::string> Fields(const std::string& line)
    {
        std::vector<std::string> fields;
        std::stringstream stream(line);
        std::string field;
        while (std::getline(stream, field, ',')) {
            fields.push_back(field);
        }
        return fields;
    }

    static std::vector<std::string> FileLines(const std::string& path)
    {
        std::vector<std::string> lines;
        std::ifstream file(path);
        std::string line;
        while (std::getline(file, line)) {
            lines.push_back(line);
        }
        return lines;
    }

protected:
    std::string folder;
};
