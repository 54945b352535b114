#include "ProcessFigures.h"

#include <cstring>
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
    std::size_t end = content.rfind(')');
    std::vector<std::string> fields;
    if (end == std::string::npos)
        return fields;
    std::istringstream rest(content.substr(end + 2));
    for (std::string field; rest >> field;)
        fields.push_back(field);
    return fields;
}

// Field n of the stat line, counted as in proc(5).
long statField(const std::vector<std::string>& fields, std::size_t n) {
    return fields.size() > n - 3 ? std::stol(fields[n - 3]) : 0;
}

} // namespace

std::vector<pid_t> processGroup(pid_t group) {
    std::vector<pid_t> members;
    DIR* proc = opendir("/proc");
    if (!proc)
        return members;
    while (dirent* entry = readdir(proc)) {
        pid_t pid = pid_t(std::atol(entry->d_name));
        if (pid > 0 && statField(statFields(pid), 5) == group)
            members.push_back(pid);
    }
    closedir(proc);
    return members;
}

double cpuSecondsOf(pid_t pid) {
    std::vector<std::string> fields = statFields(pid);
    long ticks = statField(fields, 14) + statField(fields, 15);
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

long peakKibibytesOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(std::strlen("VmHWM:")));
    return 0;
}
