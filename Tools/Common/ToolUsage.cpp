#include "Tools/Common/ToolUsage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void AnswerHelp(const ToolUsage& usage, int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--help") != 0 && std::strcmp(argv[i], "-h") != 0)
            continue;
        std::printf("usage: %s %s\n\n%s\n", usage.name, usage.arguments, usage.description);
        std::printf("\noptions:\n%s  -h, --help  this text\n", usage.options != nullptr ? usage.options : "");
        std::printf("\nexample:\n  %s\n", usage.example);
        std::exit(0);
    }
}

void RefuseCommandLine(const ToolUsage& usage, const std::string& problem)
{
    std::fprintf(stderr, "%s: %s\n", usage.name, problem.c_str());
    ExitWithUsageLine(usage);
}

void ExitWithUsageLine(const ToolUsage& usage)
{
    std::fprintf(stderr, "usage: %s %s\n(%s --help tells more)\n", usage.name, usage.arguments, usage.name);
    std::exit(2);
}

void TakeOperands(const ToolUsage& usage, int argc, char** argv, int fewest, int most)
{
    AnswerHelp(usage, argc, argv);
    for (int i = 1; i < argc; ++i)
        if (IsOption(argv[i]))
            RefuseCommandLine(usage, std::string("unknown option ") + argv[i]);
    if (argc - 1 < fewest)
        RefuseCommandLine(usage, "too few arguments");
    if (argc - 1 > most)
        RefuseCommandLine(usage, "too many arguments");
}

const char* TakeValue(const ToolUsage& usage, int argc, char** argv, int& index)
{
    if (index + 1 >= argc)
        RefuseCommandLine(usage, std::string(argv[index]) + " needs a value");
    return argv[++index];
}

bool IsOption(const char* argument)
{
    return argument[0] == '-' && argument[1] != '\0';
}
