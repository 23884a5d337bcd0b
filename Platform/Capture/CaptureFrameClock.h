#pragma once

// The player's frames as the clock of the cameras that do not pace
// themselves (image sequences): once it is on, a session reads such a source
// once for each frame the player begins rather than at the output's frame
// duration, so a player slowed by load still meets every picture in turn, a
// picture a frame, and the pictures stay in step with its scripted input.
// The player then waits, as each frame begins, until the session has handed
// that frame's picture on (the AR library tracks it as it is handed on), so
// the frame's scripts see the same picture's results whatever the load.
//
// This one object is the frame clock wherever it is read: the player turns
// it on at start-up and begins each frame on it (Classes/AppController.cpp),
// the capture session paces its pictures by it, the scripted input counts
// the same frames (Platform/UI/FrameClock.h), the game time steps by its
// rate (TimeManager::SetFrameClock), and the AR library asks it through its
// camera kit (KitCameraPacedByPlayerFrames) whether a detection spread over
// frames must end in its own.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace Capture
{
class FrameClock
{
public:
    static FrameClock& Shared();

    // The player's frames a second on its frame clock.
    static constexpr double kFramesPerSecond = 30.0;

    // At start-up, before a session starts; off by default.
    void SetOn(bool on);
    bool IsOn() const;
    // As each of the player's frames begins.
    void BeginFrame();
    uint64_t GetFrames() const;
    // Waits until more than `frames` frames have begun, or until stopped()
    // holds when woken; false when stopped. Stoppers call Wake after setting
    // what stopped() reads.
    bool WaitPast(uint64_t frames, const std::function<bool()>& stopped);
    void Wake();

    // A session starts taking a picture for each frame begun from now on;
    // returns the frames begun so far.
    uint64_t StartPacing();
    // The session has handed on the pictures of the frames below `frames`.
    void PicturesHandedOn(uint64_t frames);
    // The session takes no more pictures (stopped, failed or out of them).
    void StopPacing();
    // Waits until the pictures of the frames begun are handed on, while a
    // session is pacing; false, with a message, when that takes longer than
    // any picture should, lest a session that hangs hang the player as well.
    bool AwaitPictures();

private:
    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_On = false;
    uint64_t m_Frames = 0;
    bool m_Pacing = false;
    uint64_t m_HandedOn = 0;
};
} // namespace Capture
