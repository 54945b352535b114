/*
 * Reads process figures out of the text files under /proc, opening them afresh on each call and
 * keeping no state between calls. Two helpers parse the stat line and the status files, and the
 * public functions pick fields from them or sum them. A file that cannot be opened reads as empty
 * and gives 0.
 */
#include "ProcessFigures.h"

#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// The fields of /proc/<pid>/stat after the command, which may hold spaces:
// field 3 (the state) first.
std::vector<std::string> statFields(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), {});
    // The command may itself hold a closing bracket, so the last one on the line ends it.
    std::size_t end = content.rfind(')');
    std::vector<std::string> fields;
    if (end == std::string::npos)
        return fields;
    std::istringstream rest(content.substr(end + 2));
    for (std::string field; rest >> field;)
        fields.push_back(field);
    return fields;
}

// The number after name in a status file of /proc; 0 without one.
long statusValue(const std::string& path, const std::string& name) {
    std::ifstream status(path);
    // The name must start the line: "voluntary_ctxt_switches:" also occurs inside
    // "nonvoluntary_ctxt_switches:". stol skips the blanks before the number and stops at a unit
    // such as kB.
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name, 0) == 0)
            return std::stol(line.substr(name.size()));
    return 0;
}

// Field n of the stat line, counted as in proc(5).
long statField(const std::vector<std::string>& fields, std::size_t n) {
    // The list starts at field 3, so field 14 is at index 11.
    return fields.size() > n - 3 ? std::stol(fields[n - 3]) : 0;
}

} // namespace

std::vector<pid_t> processGroup(pid_t group) {
    std::vector<pid_t> members;
    DIR* proc = opendir("/proc");
    if (!proc)
        return members;
    while (dirent* entry = readdir(proc)) {
        // atol gives 0 for entries that are not numbers, which leaves only the process folders.
        pid_t pid = pid_t(std::atol(entry->d_name));
        if (pid > 0 && statField(statFields(pid), 5) == group)
            members.push_back(pid);
    }
    closedir(proc);
    return members;
}

double cpuSecondsOf(pid_t pid) {
    std::vector<std::string> fields = statFields(pid);
    // Fields 14 and 15 are user and system time in clock ticks: at 100 ticks a second, 250 ticks
    // make 2.5 seconds.
    long ticks = statField(fields, 14) + statField(fields, 15);
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

long peakKibibytesOf(pid_t pid) {
    return statusValue("/proc/" + std::to_string(pid) + "/status", "VmHWM:");
}

long voluntarySwitchesOf(pid_t pid) {
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (!folder)
        return 0;
    long switches = 0;
    // A thread that ends before its status is opened adds 0.
    while (dirent* entry = readdir(folder))
        if (entry->d_name[0] != '.')
            switches += statusValue(tasks + "/" + entry->d_name + "/status",
                                    "voluntary_ctxt_switches:");
    closedir(folder);
    return switches;
}
