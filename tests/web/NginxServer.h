#pragma once

#include "ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>

// Debian's nginx serving a folder as a school's server would, at a folder
// of its own (http://127.0.0.1:PORT/maths/plavorin/), with the stock
// mime.types and the one line that the README gives for the manifest's
// type. Its configuration, pid, logs and temporary files are in a folder of
// the test's; the port is a free one, kept from one start to the next, so
// that the site's address stays the same.
class NginxServer {
public:
    // prefix: an empty folder that the server keeps its files in.
    explicit NginxServer(std::filesystem::path prefix);
    ~NginxServer();
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    // The folder served at url(), in place of any served before, at once.
    void serve(const std::filesystem::path& folder);
    // Starts the server and waits until it takes connections; false, with
    // the reason in errorLog(), if it does not within a minute.
    bool start();
    // Stops the server: nothing answers at its address any more.
    void stop();

    std::string url() const;
    std::string errorLog() const;

    // The lines that a server's http block needs beside Debian's stock
    // mime.types, which lack the manifest's type.
    static const char* const manifestTypeLine;

private:
    bool startOnce();
    void writeConfiguration() const;

    std::filesystem::path prefix;
    int port = 0;
    std::unique_ptr<ChildProcess> process;
};
