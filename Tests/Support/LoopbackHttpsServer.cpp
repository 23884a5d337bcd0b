#include "Tests/Support/LoopbackHttpsServer.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <strings.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFileAtomically(const std::filesystem::path& path, const std::string& contents)
{
    const std::filesystem::path temporary = path.string() + ".test";
    std::ofstream(temporary, std::ios::binary) << contents;
    std::filesystem::rename(temporary, path);
}

} // namespace

LoopbackHttpsReply LoopbackHttpsReply::Status(int status)
{
    LoopbackHttpsReply reply;
    reply.status = status;
    return reply;
}

LoopbackHttpsReply LoopbackHttpsReply::Body(std::string body)
{
    LoopbackHttpsReply reply;
    reply.body = std::move(body);
    return reply;
}

LoopbackHttpsReply LoopbackHttpsReply::Dropped()
{
    LoopbackHttpsReply reply;
    reply.drop = true;
    return reply;
}

std::string LoopbackHttpsRequest::HeaderValue(const std::string& name) const
{
    for (const auto& header : headers)
    {
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0)
            return header.second;
    }
    return "<absent>";
}

LoopbackHttpsServer::LoopbackHttpsServer()
{
    char pattern[] = "/tmp/zedi-https-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return;
    m_Folder = pattern;
    const std::string script = std::string(TEST_SUPPORT_DIR) + "/loopback_https_server.py";
    m_Pid = fork();
    if (m_Pid == 0)
    {
        // A sanitizer runtime preloaded for the tests would judge the
        // interpreter and openssl by the test's rules and fail them.
        unsetenv("LD_PRELOAD");
        execlp("python3", "python3", script.c_str(), m_Folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::filesystem::path portFile = std::filesystem::path(m_Folder) / "port";
    for (int attempt = 0; attempt < 300 && m_Pid > 0; ++attempt)
    {
        if (std::filesystem::exists(portFile))
        {
            m_Port = std::atoi(ReadFile(portFile).c_str());
            break;
        }
        int status = 0;
        if (waitpid(m_Pid, &status, WNOHANG) == m_Pid)
        {
            m_Pid = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

LoopbackHttpsServer::~LoopbackHttpsServer()
{
    if (m_Pid > 0)
    {
        kill(m_Pid, SIGTERM);
        int status = 0;
        waitpid(m_Pid, &status, 0);
    }
    if (!m_Folder.empty())
        std::filesystem::remove_all(m_Folder);
}

std::string LoopbackHttpsServer::Host() const
{
    return "127.0.0.1:" + std::to_string(m_Port);
}

std::string LoopbackHttpsServer::Url(const std::string& path) const
{
    return "https://" + Host() + path;
}

std::string LoopbackHttpsServer::CaFile() const
{
    return m_Folder + "/ca.pem";
}

void LoopbackHttpsServer::Script(const std::string& path, const std::vector<LoopbackHttpsReply>& replies)
{
    const std::filesystem::path folder(m_Folder);
    nlohmann::json script = nlohmann::json::object();
    if (std::filesystem::exists(folder / "script.json"))
        script = nlohmann::json::parse(ReadFile(folder / "script.json"), nullptr, false);
    if (!script.is_object())
        script = nlohmann::json::object();
    nlohmann::json list = nlohmann::json::array();
    for (const LoopbackHttpsReply& reply : replies)
    {
        nlohmann::json entry = {{"status", reply.status}, {"delay_ms", reply.delayMilliseconds}};
        if (reply.drop)
            entry["drop"] = true;
        if (!reply.body.empty())
        {
            const std::string name = "reply-" + std::to_string(m_ScriptedFiles++) + ".bin";
            std::ofstream(folder / name, std::ios::binary) << reply.body;
            entry["body_file"] = name;
        }
        if (reply.truncate >= 0)
            entry["truncate"] = reply.truncate;
        list.push_back(entry);
    }
    script[path] = list;
    WriteFileAtomically(folder / "script.json", script.dump());
}

std::vector<LoopbackHttpsRequest> LoopbackHttpsServer::GetRequests() const
{
    std::vector<LoopbackHttpsRequest> requests;
    std::ifstream log(std::filesystem::path(m_Folder) / "requests.log");
    std::string line;
    while (std::getline(log, line))
    {
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (!entry.is_object())
            continue;
        LoopbackHttpsRequest request;
        request.path = entry.value("path", "");
        for (const auto& header : entry["headers"])
            request.headers.emplace_back(header[0].get<std::string>(), header[1].get<std::string>());
        if (entry.contains("body_size"))
            request.body = ReadFile(std::filesystem::path(m_Folder) / "bodies" /
                                    (std::to_string(entry["number"].get<int>()) + ".bin"));
        requests.push_back(std::move(request));
    }
    return requests;
}

std::vector<LoopbackHttpsRequest> LoopbackHttpsServer::WaitForRequests(size_t count, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<LoopbackHttpsRequest> requests = GetRequests();
    while (requests.size() < count && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        requests = GetRequests();
    }
    return requests;
}
