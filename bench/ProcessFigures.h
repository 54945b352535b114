#pragma once

#include <sys/types.h>
#include <vector>

// What the kernel counts for processes that the benchmark started, read from
// /proc while they run.

// The processes of a process group: a program started through a launcher
// (wine, for a Windows build) may run in more than one.
std::vector<pid_t> processGroup(pid_t group);
// User plus system CPU time, in seconds; 0 for a process that is gone.
double cpuSecondsOf(pid_t pid);
// Peak resident memory (VmHWM), in kibibytes; 0 for a process that is gone.
long peakKibibytesOf(pid_t pid);
// How often the process's threads have chosen to sleep (their voluntary
// context switches, summed): each such sleep ends in a wake-up. 0 for a
// process that is gone.
long voluntarySwitchesOf(pid_t pid);
