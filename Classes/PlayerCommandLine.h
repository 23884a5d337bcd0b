#pragma once

// The player's command line. Every option, the platform's among them, is
// declared once, in the table of PlayerCommandLine.cpp, which parses them
// and prints the usage (zorvo-player --help lists them with their defaults).

#include "Classes/AppController.h"
#include "Platform/UI/Application.h"

#include <cstdio>

struct PlayerCommandLine
{
    PlayerRunOptions run;
    ApplicationOptions application;
};

enum class PlayerCommandLineVerdict
{
    Run,
    // --help or -h: the usage is wanted.
    Help,
    // An unknown option, an option without its value or a stray argument, told on stderr.
    Refused,
    // A malformed value, an audio-out file that cannot be created, a
    // microphone file that does not exist, a capture folder that cannot be
    // created or written into, a game or ad service that is no http or https
    // URL, a bad location file, or a publisher key file that holds no RSA
    // public key, told on stderr.
    BadValue,
};

// Reads the arguments into commandLine, option by option in their order. The
// publisher key and the services' addresses are set at once.
PlayerCommandLineVerdict ParsePlayerCommandLine(int argc, const char* const* argv, PlayerCommandLine& commandLine);
// The whole usage: what the player does, every option with its default, an example.
void PrintPlayerUsage(std::FILE* out);
// The usage line and where the rest is.
void PrintPlayerUsageLine(std::FILE* out);
