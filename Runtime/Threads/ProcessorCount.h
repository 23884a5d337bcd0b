#pragma once

// Number of processors of the device. Tests set an override so that the
// thread and job code behaves the same on any machine; 0 removes it.
int GetProcessorCount();
void SetProcessorCountOverride(int processorCount);
