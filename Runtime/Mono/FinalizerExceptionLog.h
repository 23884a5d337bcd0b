#pragma once

// Under the runtime's legacy policy an exception that leaves a finalizer is
// dropped and finalization goes on. The runtime's profiler events let it be
// logged first: what a finalizer throws and does not catch itself is logged
// once when the finalizer returns.

// Before the runtime starts: the clause events can only be enabled then.
void InstallFinalizerExceptionLog();
