#pragma once

// The engine classes the player is built with: each one's registration is
// queued here, and the engine's class registration (RegisterAllClasses, at
// engine start-up) then enters them all into the registry.
void RegisterPlayerClasses();
