#pragma once

// A fault in native code ends the process with a short report written
// straight to the error output. The runtime's own crash report allocates, and
// a fault taken while the allocator's lock is held (a stack overflow inside an
// allocation) would leave it waiting for that lock forever. Faults of managed
// code (null references, division by zero, managed stack overflows) stay the
// runtime's, which turns them into exceptions.

// After the runtime has installed its signal handlers.
void InstallNativeCrashReport();
