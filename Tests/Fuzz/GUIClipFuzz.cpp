// libFuzzer target: scripts' GUI clip and event calls with arbitrary values.
// Each input is a run of operations on the clip stack and the event queue
// (rectangles and matrices straight from the bytes: NaN, infinities,
// negative sizes, deep nesting, unbalanced ends); nothing may crash, and
// every pass must start again from the root.

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIEventManager.h"
#include "Tests/Runtime/GUI/ListGUIScriptingHost.h"

namespace
{
class Reader
{
public:
    Reader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    bool Empty() const { return m_Offset >= m_Size; }
    uint8_t Byte() { return m_Offset < m_Size ? m_Data[m_Offset++] : 0; }
    float Float()
    {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = bits << 8 | Byte();
        float value;
        std::memcpy(&value, &bits, sizeof(value));
        return value;
    }
    Rectf Rect() { return Rectf(Float(), Float(), Float(), Float()); }
    Vector2f Point() { return Vector2f(Float(), Float()); }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Offset = 0;
};

// A script that, in its passes, does to the clip stack what the bytes say.
class ClipScript final : public GUIScript
{
public:
    ClipScript(GUIClipState& clip, Reader& reader) : m_Clip(clip), m_Reader(reader) {}
    bool CallOnGUI(const InputEventRecord& event, bool, int, bool, int) override
    {
        InputEventRecord record = event;
        m_Clip.Begin(record);
        const int operations = m_Reader.Byte() % 16;
        for (int i = 0; i < operations; ++i)
            Operate(record);
        m_Clip.End(record.type);
        return m_Reader.Byte() % 4 == 0;
    }
    bool UsesGUILayout() const override { return true; }
    int GetGUIScriptInstanceID() const override { return 1; }

private:
    void Operate(InputEventRecord& record)
    {
        switch (m_Reader.Byte() % 8)
        {
        case 0:
            m_Clip.Push(record, m_Reader.Rect(), m_Reader.Point(), m_Reader.Point(), m_Reader.Byte() % 2 == 0);
            break;
        case 1:
            m_Clip.Pop(record);
            break;
        case 2:
        {
            Matrix4x4f matrix;
            for (float& element : matrix.m_Data)
                element = m_Reader.Float();
            m_Clip.SetMatrix(record, matrix);
            break;
        }
        case 3:
            m_Clip.ClipPoint(m_Reader.Point());
            m_Clip.UnclipRect(m_Reader.Rect());
            break;
        case 4:
            m_Clip.SetAbsoluteGUIScroll(m_Reader.Point());
            break;
        case 5:
            // Deep nesting: many children of whatever is on top.
            for (int depth = m_Reader.Byte(); depth > 0; --depth)
                m_Clip.Push(record, Rectf(1.0f, 1.0f, 1000.0f, 1000.0f), Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f),
                            true);
            break;
        case 6:
            m_Clip.EndThroughException();
            break;
        default:
            m_Clip.Reapply(record);
            break;
        }
    }

    GUIClipState& m_Clip;
    Reader& m_Reader;
};

class OneScriptHost final : public SilentGUIScriptingHost
{
public:
    explicit OneScriptHost(GUIScript& script) : m_Script(script) {}
    GUIScript* FindScript(int instanceID) override { return instanceID == 1 ? &m_Script : nullptr; }

private:
    GUIScript& m_Script;
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Reader reader(data, size);
    GUIClipState clip;
    ClipScript script(clip, reader);
    OneScriptHost host(script);
    GUIEventManager manager;
    manager.SetScriptingHost(&host);
    manager.AddGUIScript(script);
    while (!reader.Empty())
    {
        InputEventRecord event;
        event.type = reader.Byte() % 16;
        event.mousePosition = reader.Point();
        event.delta = reader.Point();
        event.button = static_cast<int8_t>(reader.Byte());
        event.character = reader.Byte();
        event.modifiers = reader.Byte();
        manager.QueueEvent(event);
        if (reader.Byte() % 2 == 0)
            manager.DoGUIEvents();
        else
            manager.Repaint();
        // Whatever a pass left behind, the next one starts from the root alone.
        InputEventRecord probe;
        clip.Begin(probe);
        if (clip.GetDepth() != 1 || clip.GetTopmostRect() != Rectf(-10000.0f, -10000.0f, 40000.0f, 40000.0f))
            std::abort();
    }
    return 0;
}
