#include "Tests/Support/PlayerProcess.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>

bool ProcessResult::Has(const std::string& line) const
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

long ProcessResult::Find(const std::string& line, long from) const
{
    if (from < 0 || static_cast<size_t>(from) > lines.size())
        return -1;
    const auto found = std::find(lines.begin() + from, lines.end(), line);
    return found == lines.end() ? -1 : static_cast<long>(found - lines.begin());
}

long ProcessResult::FindPrefix(const std::string& prefix, long from) const
{
    if (from < 0 || static_cast<size_t>(from) > lines.size())
        return -1;
    const auto found = std::find_if(lines.begin() + from, lines.end(),
                                    [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    return found == lines.end() ? -1 : static_cast<long>(found - lines.begin());
}

long ProcessResult::Count(const std::string& line) const
{
    return static_cast<long>(std::count(lines.begin(), lines.end(), line));
}

std::string ProcessResult::Text() const
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

namespace
{
std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
}

ProcessResult RunProcess(const std::vector<std::string>& arguments, const std::string& workingFolder,
                         int timeoutSeconds)
{
    // timeout(1) ends a hung run so that one fault cannot stall the whole suite.
    std::string command = "cd " + Quote(workingFolder) + " && exec timeout -k 5 " + std::to_string(timeoutSeconds);
    for (const std::string& argument : arguments)
        command += " " + Quote(argument);
    command += " 2>&1";
    ProcessResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    std::string line;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe))
    {
        if (c == '\n')
        {
            result.lines.push_back(line);
            line.clear();
        }
        else
            line += static_cast<char>(c);
    }
    if (!line.empty())
        result.lines.push_back(line);
    const int status = ::pclose(pipe);
    // timeout(1) reports a killed run as 124 (or 137 after -k): not the program's own status.
    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.exitStatus = exitStatus == 124 || exitStatus == 137 ? -1 : exitStatus;
    return result;
}
