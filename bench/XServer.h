#pragma once

#include <string>
#include <sys/types.h>

// A virtual X server of the benchmark's own: its CPU time counts with the
// program's, since every displayed frame is copied into it.
class XServer {
public:
    // Starts Xvfb and returns once it accepts connections.
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return name; }
    pid_t pid() const { return server; }

private:
    pid_t server = -1;
    std::string name;
};
