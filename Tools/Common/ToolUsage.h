#pragma once

// What a developer tool says about itself, and how it answers a command line
// it cannot take: every tool answers --help and -h with its usage on standard
// output (status 0), and an unknown option or a missing argument with what was
// wrong and its usage line on standard error (status 2).

#include <string>

struct ToolUsage
{
    const char* name;
    // What follows the name on the usage line.
    const char* arguments;
    // What the tool does, in a few lines.
    const char* description;
    // One option a line with its default, or nullptr when it takes none.
    const char* options;
    const char* example;
};

// Prints the whole usage on standard output and exits 0 when --help or -h is
// among the arguments.
void AnswerHelp(const ToolUsage& usage, int argc, char** argv);
// Prints "NAME: PROBLEM", the usage line and where the rest is, on standard
// error, and exits 2.
[[noreturn]] void RefuseCommandLine(const ToolUsage& usage, const std::string& problem);
// The usage line and where the rest is, on standard error, for a command line
// whose fault the tool has already told; exits 2.
[[noreturn]] void ExitWithUsageLine(const ToolUsage& usage);
// For a tool that takes only operands: answers --help, refuses an option and
// a count of operands outside [fewest, most].
void TakeOperands(const ToolUsage& usage, int argc, char** argv, int fewest, int most);
// The value after the option at argv[index], index moved onto it; refuses the
// command line when the option is the last argument.
const char* TakeValue(const ToolUsage& usage, int argc, char** argv, int& index);
// True when the argument looks like an option ("-x", "--x"; "-" alone is an operand).
bool IsOption(const char* argument);
