#pragma once

// SIGTERM, SIGUSR1 and SIGUSR2 turned into life-cycle events on the main run
// loop. The handler only writes the signal number into a pipe that the loop
// watches, so the events run on the main thread, never in the handler.

class LifeCycleSignals
{
public:
    // Installs the handlers; the previous ones come back on destruction.
    LifeCycleSignals();
    ~LifeCycleSignals();
    LifeCycleSignals(const LifeCycleSignals&) = delete;
    LifeCycleSignals& operator=(const LifeCycleSignals&) = delete;

    bool IsInstalled() const { return m_Installed; }

private:
    void DispatchPending();

    bool m_Installed = false;
};
