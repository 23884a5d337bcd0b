#include "Tests/Support/LoopbackGameService.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include <nlohmann/json.hpp>

namespace
{
using Json = nlohmann::json;

constexpr const char* kLocalPlayer = "G:1001";

// A 2 x 2 red picture, the photo and image of everything.
const unsigned char kPicture[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x38, 0xa1, 0xa1, 0xf1, 0x1f, 0x84, 0x19, 0x60, 0x0c, 0x00, 0x4a, 0x04, 0x08,
    0x5d, 0x1c, 0x87, 0x47, 0x44, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

const std::map<std::string, std::pair<std::string, bool>> kPlayers = {
    {"G:1001", {"Ada", false}}, {"G:1002", {"Grace", true}}, {"G:1003", {"Alan", true}}, {"G:1004", {"Edsger", false}}};

std::string Unescape(const std::string& text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size())
        {
            plain += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        }
        else
            plain += text[i];
    }
    return plain;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size() && !text.empty())
    {
        const size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

LoopbackHttpResponse JsonAnswer(const Json& body)
{
    return LoopbackHttpResponse::Body(body.dump());
}

LoopbackHttpResponse Refusal(const std::string& status, int code, const std::string& description)
{
    LoopbackHttpResponse response = JsonAnswer({{"error", {{"code", code}, {"description", description}}}});
    response.status = status;
    return response;
}

Json PlayerJson(const std::string& id)
{
    const auto found = kPlayers.find(id);
    return {{"playerID", id}, {"alias", found->second.first}, {"isFriend", found->second.second}};
}
} // namespace

LoopbackGameService::LoopbackGameService()
    : m_Server([this](const LoopbackHttpRequest& request) { return Answer(request); })
{
}

void LoopbackGameService::AnswerWith(const std::string& path, const std::string& body, const std::string& status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Overrides[path] = {body, status};
}

std::vector<std::string> LoopbackGameService::GetRequestLines()
{
    std::vector<std::string> lines;
    for (const LoopbackHttpRequest& request : m_Server.GetRequests())
        lines.push_back(request.method + " " + request.target);
    return lines;
}

std::string LoopbackGameService::ScoresPage(const std::map<std::string, std::string>& query)
{
    const auto value = [&](const char* name, const std::string& otherwise) {
        const auto found = query.find(name);
        return found != query.end() ? found->second : otherwise;
    };
    const std::string category = value("category", "");
    const std::vector<std::string> players = Split(value("players", ""), ',');
    std::vector<Score> board;
    for (const Score& score : m_Scores)
        if (score.category == category &&
            (players.empty() || std::find(players.begin(), players.end(), score.playerID) != players.end()))
            board.push_back(score);
    std::stable_sort(board.begin(), board.end(), [](const Score& a, const Score& b) { return a.value > b.value; });
    const int from = std::max(1, std::atoi(value("from", "1").c_str()));
    const int count = std::max(0, std::atoi(value("count", "10").c_str()));
    Json scores = Json::array();
    Json local = nullptr;
    for (size_t i = 0; i < board.size(); ++i)
    {
        const Json entry = {{"category", category},
                            {"value", board[i].value},
                            {"date", board[i].date},
                            {"formattedValue", std::to_string(board[i].value) + " points"},
                            {"playerID", board[i].playerID},
                            {"rank", static_cast<int>(i + 1)}};
        if (static_cast<int>(i + 1) >= from && static_cast<int>(i + 1) < from + count)
            scores.push_back(entry);
        if (local.is_null() && board[i].playerID == kLocalPlayer)
            local = entry;
    }
    return Json{{"scores", scores}, {"localPlayerScore", local}, {"maxRange", board.size()}, {"title", "Board " + category}}
        .dump();
}

LoopbackHttpResponse LoopbackGameService::Answer(const LoopbackHttpRequest& request)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const size_t question = request.target.find('?');
    const std::string path = request.target.substr(0, question);
    std::map<std::string, std::string> query;
    if (question != std::string::npos)
        for (const std::string& pair : Split(request.target.substr(question + 1), '&'))
        {
            const size_t equals = pair.find('=');
            if (equals != std::string::npos)
                query[pair.substr(0, equals)] = Unescape(pair.substr(equals + 1));
        }
    if (const auto overridden = m_Overrides.find(path); overridden != m_Overrides.end())
    {
        LoopbackHttpResponse response = LoopbackHttpResponse::Body(overridden->second.body);
        response.status = overridden->second.status;
        return response;
    }
    if (request.method == "POST" && path == "/authenticate")
    {
        m_Token = "session-" + std::to_string(++m_Sessions);
        return JsonAnswer({{"token", m_Token}, {"playerID", kLocalPlayer}, {"alias", "Ada"}, {"underage", false}});
    }
    if (m_Token.empty() || request.HeaderValue("Authorization") != "Bearer " + m_Token)
        return Refusal("401 Unauthorized", 6, "The session is not known");
    const double now = static_cast<double>(std::time(nullptr));
    const Json body = Json::parse(request.body.empty() ? "{}" : request.body, nullptr, false);
    if (request.method == "GET" && path == "/friends")
        return JsonAnswer({{"friends", {"G:1002", "G:1003"}}});
    if (request.method == "GET" && path == "/players")
    {
        Json players = Json::array();
        for (const std::string& id : Split(query["ids"], ','))
            if (kPlayers.count(Unescape(id)) != 0)
                players.push_back(PlayerJson(Unescape(id)));
        return JsonAnswer({{"players", players}});
    }
    if (request.method == "GET" && path.rfind("/players/", 0) == 0)
    {
        // Alan has no photo.
        if (path.find("G%3A1003") != std::string::npos)
            return Refusal("404 Not Found", 3, "No photo");
        return LoopbackHttpResponse::Body(std::string(reinterpret_cast<const char*>(kPicture), sizeof(kPicture)));
    }
    if (request.method == "GET" && path == "/achievements")
    {
        Json list = Json::array();
        for (const auto& [id, achievement] : m_Achievements)
            list.push_back({{"identifier", id},
                            {"percentComplete", achievement.percent},
                            {"completed", achievement.percent >= 100.0},
                            {"hidden", false},
                            {"lastReportedDate", achievement.date}});
        return JsonAnswer({{"achievements", list}});
    }
    if (request.method == "POST" && path == "/achievements" && body.is_object() && body.contains("identifier"))
    {
        m_Achievements[body["identifier"].get<std::string>()] = Achievement{body.value("percentComplete", 0.0), now};
        return JsonAnswer(Json::object());
    }
    if (request.method == "POST" && path == "/achievements/reset")
    {
        m_Achievements.clear();
        return JsonAnswer(Json::object());
    }
    if (request.method == "GET" && path == "/achievement-descriptions")
        return JsonAnswer({{"descriptions",
                            {{{"identifier", "first.steps"},
                              {"title", "First steps"},
                              {"achievedDescription", "You took them"},
                              {"unachievedDescription", "Take your first steps"},
                              {"hidden", false},
                              {"maximumPoints", 10}},
                             {{"identifier", "marathon"},
                              {"title", "Marathon"},
                              {"achievedDescription", "You ran it"},
                              {"unachievedDescription", "Run a marathon"},
                              {"hidden", true},
                              {"maximumPoints", 50}}}}});
    if (request.method == "GET" && path.rfind("/achievement-descriptions/", 0) == 0)
        return LoopbackHttpResponse::Body(std::string(reinterpret_cast<const char*>(kPicture), sizeof(kPicture)));
    if (request.method == "POST" && path == "/scores" && body.is_object() && body.contains("category"))
    {
        m_Scores.push_back(Score{body["category"].get<std::string>(), body.value("value", 0LL), kLocalPlayer, now});
        return JsonAnswer(Json::object());
    }
    if (request.method == "GET" && path == "/scores")
        return LoopbackHttpResponse::Body(ScoresPage(query));
    return Refusal("404 Not Found", 1, "No such route");
}
