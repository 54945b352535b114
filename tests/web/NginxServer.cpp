/*
 * Runs a private nginx on the loopback address for tests that need a real web server. serve()
 * moves a symbolic link under the configured root, so it works before or during a run, while the
 * added server and site lines are text that counts once startOnce() writes nginx.conf. start()
 * chooses the port, and startOnce() launches the process and polls that port. Call url() after
 * start(), since the port is 0 until then.
 */
#include "NginxServer.h"

#include "WaitFor.h"

#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Port 0 asks the kernel to pick a port at bind, which is how freePort() uses it.
sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port that nothing listens on now; another program may take it before
// nginx does, which start() tells by nginx's exit.
int freePort() {
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    int port = 0;
    // getsockname reads back the port the kernel chose; if either call fails, the result stays 0.
    if (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(socket);
    return port;
}

bool takesConnections(int port) {
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(port);
    bool connected = connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(socket);
    return connected;
}

} // namespace

const char* const NginxServer::manifestTypeLine =
    "types { application/manifest+json webmanifest; }";

const char* const NginxServer::sitePath = "/maths/plavorin/";

std::string NginxServer::signInPageFor(const std::string& pattern) {
    // The empty types block drops the inherited extension mapping, so default_type applies even to
    // a name such as plavorin.wasm.
    return "location ~ " + pattern + " { types { } default_type text/html; "
           "return 200 '<!DOCTYPE html><title>Connexion</title><p>Identifiez-vous'; }";
}

NginxServer::NginxServer() {
    std::filesystem::create_directories(prefix / "www" / "maths");
    std::filesystem::create_directories(prefix / "temp");
}

NginxServer::~NginxServer() {
    stop();
}

// The new link is made beside the old one and renamed over it, so a request finds either the
// former folder or the new one, never a gap. The target is made absolute because a relative link
// would be resolved from the link's own folder.
void NginxServer::serve(const std::filesystem::path& folder) {
    std::filesystem::path link = prefix.path() / "www" / "maths" / "plavorin";
    std::filesystem::path next = link;
    next += ".next";
    std::filesystem::remove(next);
    std::filesystem::create_directory_symlink(std::filesystem::absolute(folder), next);
    std::filesystem::rename(next, link);
}

void NginxServer::addServerLines(const std::string& lines) {
    serverLines += lines + "\n";
}

void NginxServer::addSiteLines(const std::string& lines) {
    siteLines += lines + "\n";
}

void NginxServer::writeConfiguration() const {
    const std::string root = prefix.path().string();
    std::ofstream conf(prefix / "nginx.conf");
    // With the daemon off, nginx stays the child that was launched, so its exit can be seen and
    // processId() names the main process.
    conf << "daemon off;\n"
            "worker_processes 1;\n"
            "pid " << root << "/nginx.pid;\n"
            "error_log " << root << "/error.log;\n";
    // As root, the workers would run as nobody, who may not read the test's
    // folders.
    if (geteuid() == 0)
        conf << "user root;\n";
    conf << "events { worker_connections 64; }\n"
            "http {\n"
            "    include /etc/nginx/mime.types;\n"
            "    " << manifestTypeLine << "\n"
            "    default_type application/octet-stream;\n"
            "    access_log " << root << "/access.log;\n";
    for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
        conf << "    " << kind << "_temp_path " << root << "/temp/" << kind << ";\n";
    conf << "    server {\n"
            "        listen 127.0.0.1:" << port << ";\n"
            "        root " << root << "/www;\n"
         << serverLines
         << "        location " << sitePath << " {\n"
         << siteLines
         << "        }\n"
            "    }\n"
            "}\n";
}

bool NginxServer::startOnce() {
    writeConfiguration();
    ChildProcess::Options options;
    options.arguments = {"nginx", "-c", (prefix / "nginx.conf").string(), "-p",
                         prefix.path().string(), "-e", (prefix / "error.log").string()};
    process = std::make_unique<ChildProcess>(options);
    // An exit ends the wait early, so a configuration that nginx refuses does not cost the full
    // minute.
    waitFor([this] {
        return takesConnections(port) || process->waitForExit(0ms) != ChildProcess::stillRunning;
    }, 60s);
    return takesConnections(port);
}

bool NginxServer::start() {
    if (process)
        return true;
    // A port already chosen is tried once and not replaced, since a new one would change url().
    if (port != 0)
        return startOnce();
    // A port taken between its choice and nginx's start: another one.
    for (int attempt = 0; attempt < 5; ++attempt) {
        port = freePort();
        if (startOnce())
            return true;
        process.reset();
    }
    return false;
}

void NginxServer::stop() {
    if (!process)
        return;
    // The port is left as it is, and clearing the process lets start() launch again.
    process->stop(30s);
    process.reset();
}

std::string NginxServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port) + sitePath;
}

pid_t NginxServer::processId() const {
    return process ? process->id() : -1;
}

std::string NginxServer::errorLog() const {
    std::ifstream log(prefix / "error.log");
    std::ostringstream text;
    // With no log file yet, nothing is inserted and the result is an empty string.
    text << log.rdbuf();
    return text.str();
}
