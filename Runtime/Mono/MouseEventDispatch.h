#pragma once

// The frame's mouse messages (OnMouseDown, OnMouseEnter ...) sent by the
// engine assembly's dispatcher. Nothing happens before the assembly is
// loaded; a managed exception is logged.
void DispatchScriptMouseEvents();
