#include "PlatformDependent/iPhonePlayer/GameCenter/GameCenterBridge.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include "Platform/GameKit/GameService.h"
#include "Platform/UI/Device.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Image/ImageCodecs.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingThreadSlots.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr int kPlaceholderPhotoSide = 76;

struct QueuedCallback
{
    const char* name;
    int value;
};

std::recursive_mutex s_QueueMutex;
std::deque<QueuedCallback> s_Queue;
GameCenterState* s_State = nullptr;
MonoDomain* s_Domain = nullptr;
std::thread::id s_MainThread;

MonoClass* PlatformClass()
{
    return GetMonoManager().GetCommonClasses().GetClass(kCommonGameCenterPlatform);
}

// Attaches a thread other than the main one for the length of an immediate call.
class GameCenterCallScope
{
public:
    GameCenterCallScope()
    {
        if (std::this_thread::get_id() == s_MainThread || s_Domain == nullptr)
            return;
        m_Attached = AcquireScriptingThreadSlot(s_Domain) != nullptr;
        m_Refused = !m_Attached;
    }
    ~GameCenterCallScope()
    {
        if (m_Attached)
            ReleaseScriptingThreadSlot();
    }
    GameCenterCallScope(const GameCenterCallScope&) = delete;
    GameCenterCallScope& operator=(const GameCenterCallScope&) = delete;

    // No slot was free: the call cannot be made on this thread.
    bool Refused() const { return m_Refused; }

private:
    bool m_Attached = false;
    bool m_Refused = false;
};

void CallPlatformMethod(const char* name, void** arguments)
{
    GameCenterCallScope scope;
    if (scope.Refused())
    {
        ErrorStringMsg("GameCenter: no scripting thread slot is free for %s", name);
        return;
    }
    InvokeStaticScriptingMethodByNameWrapper(PlatformClass(), name, arguments);
}

// A new engine texture made from code, not yet given storage.
Texture2D* NewCodeTexture()
{
    auto* texture =
        static_cast<Texture2D*>(CreateObjectFromClassID(Texture2D::kClassID, 0, kMemTexture, CreateLocked));
    if (texture != nullptr)
        texture->Reset();
    return texture;
}

MonoObject* FinishCodeTexture(Texture2D* texture)
{
    if (texture == nullptr)
        return nullptr;
    texture->AfterLoad(Zorvo::kInstantiateOrCreateFromCode);
    return ObjectToScriptingObject(texture);
}

// The width and height a PNG file's header gives; false for bytes that are no PNG file.
bool ReadPngSize(const std::vector<uint8_t>& png, int& width, int& height)
{
    if (png.size() < 24 || !HasPNGSignature(png.data(), png.size()) || std::memcmp(png.data() + 12, "IHDR", 4) != 0)
        return false;
    const auto word = [&](size_t at) {
        return (uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) | (uint32_t(png[at + 2]) << 8) | png[at + 3];
    };
    const uint32_t w = word(16);
    const uint32_t h = word(20);
    if (w == 0 || h == 0 || w > 4096 || h > 4096)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Writes a record's fields by name; a field the class lacks is skipped.
class RecordWriter
{
public:
    RecordWriter(CommonScriptingEntry entry, void* record)
        : m_Class(GetMonoManager().GetCommonClasses().GetClass(entry)), m_Record(static_cast<char*>(record))
    {
    }

    void String(const char* name, const std::string& text) { Object(name, (MonoObject*)StdStringToScripting(text)); }
    void Object(const char* name, MonoObject* object) { Write(name, object); }
    void Int(const char* name, int32_t value) { Write(name, value); }
    void Bool(const char* name, bool value) { Write(name, int32_t(value ? 1 : 0)); }
    void Long(const char* name, int64_t value) { Write(name, value); }
    void Double(const char* name, double value) { Write(name, value); }
    // Seconds since 1970 cut towards zero, within the 32-bit field.
    void Date(const char* name, double seconds)
    {
        const double whole = std::trunc(seconds);
        Int(name, whole >= 2147483647.0 ? 2147483647 : whole <= -2147483648.0 ? int32_t(-2147483647 - 1)
                                                                                : int32_t(whole));
    }

private:
    template<class T>
    void Write(const char* name, T value)
    {
        MonoClassField* field = m_Class != nullptr ? mono_class_get_field_from_name(m_Class, name) : nullptr;
        if (field == nullptr)
            return;
        // Offsets of a value type's fields count the boxed object's header.
        std::memcpy(m_Record + mono_field_get_offset(field) - sizeof(MonoObject), &value, sizeof(T));
    }

    MonoClass* m_Class;
    char* m_Record;
};
} // namespace

GameCenterState& GameCenterState::Get()
{
    if (s_State == nullptr)
    {
        if (s_Domain == nullptr)
        {
            s_Domain = mono_domain_get();
            s_MainThread = std::this_thread::get_id();
        }
        s_State = new GameCenterState();
        s_State->Init();
    }
    return *s_State;
}

void GameCenterState::Init()
{
    // The service layer stands in for the GameKit classes, so only the version gates.
    m_Supported = IsSystemVersionAtLeast("4.1");
    if (!m_Supported)
        PrintConsole("Warning, GameCenter is not supported on this device\n");
}

bool GameCenterState::IsAuthenticated() const
{
    return m_Supported && GameService::Shared().IsAuthenticated();
}

bool GameCenterState::IsUnderage() const
{
    return m_Supported && GameService::Shared().IsUnderage();
}

std::string GameCenterState::GetUserName() const
{
    return m_Supported ? GameService::Shared().GetAlias() : std::string();
}

std::string GameCenterState::GetUserID() const
{
    return m_Supported ? GameService::Shared().GetPlayerID() : std::string();
}

MonoObject* GameCenterState::GetLocalPlayerImage()
{
    if (IsAuthenticated() && m_LocalPlayerImage != 0)
        return mono_gchandle_get_target(m_LocalPlayerImage);
    MonoObject* placeholder = CreatePlaceholderPhotoTexture();
    SetLocalPlayerImage(placeholder);
    return placeholder;
}

void GameCenterState::SetLocalPlayerImage(MonoObject* texture)
{
    if (m_LocalPlayerImage != 0)
        mono_gchandle_free(m_LocalPlayerImage);
    m_LocalPlayerImage = texture != nullptr ? mono_gchandle_new(texture, false) : 0;
}

void GameCenterState::ResetForTests()
{
    std::lock_guard<std::recursive_mutex> lock(s_QueueMutex);
    s_Queue.clear();
    if (s_State != nullptr)
        s_State->SetLocalPlayerImage(nullptr);
    delete s_State;
    s_State = nullptr;
    s_Domain = nullptr;
}

bool IsSystemVersionAtLeast(const char* version)
{
    return CompareSystemVersions(Device::Current().GetSystemVersion(), version) >= 0;
}

MonoObject* CreatePlaceholderPhotoTexture()
{
    Texture2D* texture = NewCodeTexture();
    if (texture != nullptr)
        texture->CreateImageStorage(kPlaceholderPhotoSide, kPlaceholderPhotoSide, kTexFormatARGB32, 0, 1);
    return FinishCodeTexture(texture);
}

MonoObject* TextureFromImage(const std::vector<uint8_t>& png)
{
    Texture2D* texture = NewCodeTexture();
    int width = 0;
    int height = 0;
    if (texture != nullptr && ReadPngSize(png, width, height) &&
        texture->CreateImageStorage(width, height, kTexFormatARGB32, 0, 1))
        LoadMemoryBufferIntoTexture(*texture, png.data(), png.size(), false, false);
    else if (texture != nullptr)
        ErrorString("GameCenter: an image from the game service is not a PNG picture");
    return FinishCodeTexture(texture);
}

MonoObject* TextureFromLoadedPhoto(const std::vector<uint8_t>* png, const GameKitError* error)
{
    if (error != nullptr)
    {
        PrintConsole("Failed to download image: %s\n", error->localizedDescription.c_str());
        if (error->domain == kGKErrorDomain && error->code == kGameKitErrorCommunicationsFailure)
            PrintConsole("The user probably does not have a profile photo set up\n");
        if (png == nullptr)
            return CreatePlaceholderPhotoTexture();
        PrintConsole("Using cached image\n");
    }
    return png != nullptr ? TextureFromImage(*png) : CreatePlaceholderPhotoTexture();
}

void QueueGameCenterCallback(const char* name)
{
    QueueGameCenterCallbackWithValue(name, kGameCenterNoArgument);
}

void QueueGameCenterCallbackWithValue(const char* name, int value)
{
    std::lock_guard<std::recursive_mutex> lock(s_QueueMutex);
    s_Queue.push_back(QueuedCallback{name, value});
}

void DispatchGameCenterCallback()
{
    std::lock_guard<std::recursive_mutex> lock(s_QueueMutex);
    if (s_Queue.empty())
        return;
    // Copied out, so that entries queued by the managed call leave it alone.
    QueuedCallback entry = s_Queue.front();
    if (entry.name != nullptr)
    {
        void* arguments[] = {&entry.value};
        InvokeStaticScriptingMethodByNameWrapper(PlatformClass(), entry.name,
                                                 entry.value == kGameCenterNoArgument ? nullptr : arguments);
    }
    s_Queue.pop_front();
}

size_t GetQueuedGameCenterCallbackCount()
{
    std::lock_guard<std::recursive_mutex> lock(s_QueueMutex);
    return s_Queue.size();
}

void CallGameCenterIntCallback(const char* name, int value)
{
    void* arguments[] = {&value};
    CallPlatformMethod(name, arguments);
}

void CallGameCenterObjectCallback(const char* name, void* objectOrRecord, int value)
{
    void* arguments[] = {objectOrRecord, &value};
    CallPlatformMethod(name, arguments);
}

void CallGameCenterArrayCallback(const char* name, MonoArray* array)
{
    void* arguments[] = {array};
    CallPlatformMethod(name, arguments);
}

void FillUserProfileData(void* record, const GameKitPlayer& player, MonoObject* image)
{
    RecordWriter writer(kCommonGcUserProfileData, record);
    writer.String("m_Alias", player.alias);
    writer.String("m_PlayerID", player.playerID);
    writer.Bool("m_IsFriend", player.isFriend);
    writer.Object("m_Image", image);
}

void FillAchievementDescriptionData(void* record, const GameKitAchievementDescription& description)
{
    RecordWriter writer(kCommonGcAchievementDescriptionData, record);
    writer.String("m_Identifier", description.identifier);
    writer.String("m_Title", description.title);
    writer.Object("m_Image", nullptr);
    writer.String("m_AchievedDescription", description.achievedDescription);
    writer.String("m_UnachievedDescription", description.unachievedDescription);
    writer.Bool("m_Hidden", description.hidden);
    writer.Int("m_MaximumPoints", description.maximumPoints);
}

void FillAchievementData(void* record, const GameKitAchievement& achievement)
{
    RecordWriter writer(kCommonGcAchievementData, record);
    writer.String("m_Identifier", achievement.identifier);
    writer.Double("m_PercentComplete", achievement.percentComplete);
    writer.Bool("m_Completed", achievement.completed);
    writer.Bool("m_Hidden", achievement.hidden);
    writer.Date("m_LastReportedDate", achievement.lastReportedDate);
}

void FillScoreData(void* record, const GameKitScore& score)
{
    RecordWriter writer(kCommonGcScoreData, record);
    writer.String("m_Category", score.category);
    writer.Long("m_Value", score.value);
    writer.Date("m_Date", score.date);
    writer.String("m_FormattedValue", score.formattedValue);
    writer.String("m_PlayerID", score.playerID);
    writer.Int("m_Rank", score.rank);
}

MonoArray* NewGameCenterRecordArray(MonoClass* elementClass, size_t count)
{
    return elementClass != nullptr ? mono_array_new(s_Domain != nullptr ? s_Domain : mono_domain_get(), elementClass,
                                                    count)
                                   : nullptr;
}

void* GameCenterRecordAt(MonoArray* array, size_t index)
{
    const int size = mono_array_element_size(mono_object_get_class(reinterpret_cast<MonoObject*>(array)));
    return mono_array_addr_with_size(array, size, index);
}
