#pragma once

// The scripting runtime starts once per process: a GoogleTest global
// environment starts it, creates the MonoManager over the test bundle and
// loads ZorvoEngine.dll and ZorvoTests.dll before the first test.

#include <string>
#include <vector>

#include <mono/metadata/object.h>

class MonoManager;

namespace ScriptingTest
{
// Assembly names of the test bundle's manager, in index order.
const std::vector<std::string>& TestAssemblyNames();
std::string BundleDataFolder();
MonoManager& Manager();
MonoClass* TestClass(const char* name);
MonoMethod* TestMethod(const char* className, const char* methodName);
// Calls a static method of a test class; the test fails when it throws.
MonoObject* CallStatic(const char* className, const char* methodName, void** arguments);
std::string CallStaticForString(const char* className, const char* methodName, void** arguments);

struct LogEntry
{
    std::string message;
    std::string file;
    int line;
    int mode;
    int instanceID;
    int identifier;
};

// Collects every log entry and console line while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const;
    const std::vector<std::string>& ConsoleLines() const;
    // Entries whose message contains the text.
    std::vector<LogEntry> EntriesContaining(const std::string& text) const;
    bool ConsoleContains(const std::string& text) const;
};
}
