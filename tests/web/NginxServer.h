#pragma once

#include "ChildProcess.h"
#include "TemporaryFolder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>

// Debian's nginx serving a folder as a school's server would, at a folder
// of its own (http://127.0.0.1:PORT/maths/plavorin/), with the stock
// mime.types and the one line that the README gives for the manifest's
// type; and, for a test of a server that breaks the site, the lines of
// configuration that such a server has. Its configuration, pid, logs and
// temporary files are in a temporary folder of its own; the port is a free
// one, kept from one start to the next, so that the site's address stays
// the same.
class NginxServer {
public:
    NginxServer();
    ~NginxServer();

    // The folder served at url(), in place of any served before, at once.
    void serve(const std::filesystem::path& folder);
    // Lines of nginx configuration, from the next start on. Into the server
    // block: a location of their own, such as
    //     location ~ \.wasm$ { types { } default_type text/html; return 200 '...'; }
    //     location = /maths/plavorin/plavorin.data { return 404; }
    // (a regular expression's location wins over the site's), or a header on
    // every answer outside the site's location. Into the site's location
    // (sitePath): a header on the site's files, such as
    //     add_header Content-Disposition attachment;
    // nginx's add_header in a location replaces those of the server block.
    void addServerLines(const std::string& lines);
    void addSiteLines(const std::string& lines);
    // Starts the server and waits until it takes connections; false, with
    // the reason in errorLog(), if it does not within a minute.
    bool start();
    // Stops the server: nothing answers at its address any more.
    void stop();

    std::string url() const;
    // The path of url(): "/maths/plavorin/".
    static const char* const sitePath;
    // The server's main process while it runs, which a driver may stop
    // itself; -1 when stopped.
    pid_t processId() const;
    std::string errorLog() const;

    // The line that a server's http block needs beside Debian's stock
    // mime.types, which lack the manifest's type.
    static const char* const manifestTypeLine;
    // Server lines that answer every file whose name matches pattern (a
    // regular expression) with a sign-in page, status 200 and text/html, as
    // an ENT or an academy's server does when it wants a login.
    static std::string signInPageFor(const std::string& pattern);

private:
    bool startOnce();
    void writeConfiguration() const;

    testing_support::TemporaryFolder prefix{"plavorin-nginx-"};
    std::string serverLines;
    std::string siteLines;
    int port = 0;
    std::unique_ptr<ChildProcess> process;
};
