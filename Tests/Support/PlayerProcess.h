#pragma once

#include <string>
#include <vector>

// A program run to its end with its console lines (standard output and error
// interleaved as written) and exit status.
struct ProcessResult
{
    int exitStatus = -1;
    std::vector<std::string> lines;

    bool Has(const std::string& line) const;
    // Index of the first line equal to the text at or after index from; -1 when none.
    long Find(const std::string& line, long from = 0) const;
    // Index of the first line that starts with the prefix at or after index from; -1 when none.
    long FindPrefix(const std::string& prefix, long from = 0) const;
    long Count(const std::string& line) const;
    std::string Text() const;
};

// Runs the program (arguments[0]) with its arguments in the working folder;
// a run still going after timeoutSeconds is killed and reports exit status -1.
ProcessResult RunProcess(const std::vector<std::string>& arguments, const std::string& workingFolder,
                         int timeoutSeconds = 120);
