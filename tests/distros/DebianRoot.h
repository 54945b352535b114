#pragma once

#include "ChildProcess.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// One of the fresh Debian roots that debian-root.sh makes once in this build
// folder (each has a CTest fixture that makes it), and the commands a test
// runs in it as root. A test that changes a root works on a copy of its own.
class DebianRoot {
public:
    // Why no root can be used here, or empty when they can: making roots,
    // copying them and entering them need root privileges.
    static std::string whyUnusable();

    // The root as it was made, for commands that change nothing in it but a
    // folder of their own.
    static std::unique_ptr<DebianRoot> asMade(const std::string& name);
    // A fresh copy, removed with everything in it when the test lets go of it.
    static std::unique_ptr<DebianRoot> copyOf(const std::string& name);

    ~DebianRoot();
    DebianRoot(const DebianRoot&) = delete;
    DebianRoot& operator=(const DebianRoot&) = delete;

    const std::filesystem::path& path() const { return root; }
    // Where a path inside the root lies on this machine.
    std::filesystem::path onHost(const std::string& pathInside) const;

    // Runs the command inside, in a clean environment, and returns its
    // standard output and error together, in order. A command still running
    // at the timeout is killed with everything it started.
    CommandResult run(const std::vector<std::string>& command,
                      std::chrono::seconds timeout) const;
    // The same without the network.
    CommandResult runOffline(const std::vector<std::string>& command,
                             std::chrono::seconds timeout) const;
    // Installs a package file as the README tells schools to, with
    // "apt-get install ./<file>" in its folder, once the package lists are
    // brought up to date; no question is asked.
    CommandResult installPackage(const std::filesystem::path& deb,
                                 std::chrono::seconds timeout) const;
    // The command that runs this command inside on the X display named by
    // DISPLAY, a server of this machine: for starting the program as the
    // harness starts its builds.
    std::vector<std::string> onDisplay(const std::vector<std::string>& command) const;

private:
    DebianRoot(std::filesystem::path root, std::filesystem::path copyFolder);
    CommandResult enter(const std::vector<std::string>& options,
                        const std::vector<std::string>& command,
                        std::chrono::seconds timeout) const;

    std::filesystem::path root;
    // The folder holding a copy, removed with it; empty for a root as made.
    std::filesystem::path copyFolder;
};
