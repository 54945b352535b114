/*
 * Turns each operation on a Debian root into a call of one shell script, with the subcommands
 * copy, run and remove. asMade and copyOf find a finished root first; run, runOffline and
 * installPackage then go through enter to rootScript, which waits for the result. onDisplay only
 * builds a command for its caller to start. A non-empty copyFolder marks a root that its object
 * must remove.
 */
#include "DebianRoot.h"

#include "FolderInRoot.h"

#include "TemporaryFolder.h"

#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;
using std::chrono::seconds;

namespace {

const fs::path rootsFolder = fs::path(DISTROS_STATE_DIR) / "roots";
const fs::path copiesFolder = fs::path(DISTROS_STATE_DIR) / "copies";

// The file debian-root.sh writes last into a root it made.
const char* const completeMarker = ".plavorin-root";

// The word sh after the script text becomes $0, so "$@" starts at bash and arguments holding
// spaces stay whole. exec puts bash in the shell's place, with its errors joined to its output.
CommandResult rootScript(std::vector<std::string> arguments, seconds timeout) {
    arguments.insert(arguments.begin(),
                     {"sh", "-c", "exec \"$@\" 2>&1", "sh", "bash", DEBIAN_ROOT_SCRIPT});
    return runCommand(arguments, "", timeout);
}

fs::path madeRoot(const std::string& name) {
    fs::path root = rootsFolder / name;
    // A root whose making was interrupted has a folder but no marker, so the folder alone proves
    // nothing.
    if (!fs::exists(root / completeMarker))
        throw std::runtime_error("no complete root at " + root.string() +
                                 ": its CTest test, distros_root_" + name + ", makes it");
    return root;
}

} // namespace

std::string DebianRoot::whyUnusable() {
    // Only the effective user is checked here; a root that was not made shows up later, as
    // madeRoot's exception.
    if (::geteuid() != 0)
        return "Debian roots need root privileges";
    return "";
}

std::unique_ptr<DebianRoot> DebianRoot::asMade(const std::string& name) {
    // The empty copyFolder keeps the destructor from removing a root that other tests share. The
    // private constructor rules out make_unique.
    return std::unique_ptr<DebianRoot>(new DebianRoot(madeRoot(name), {}));
}

std::unique_ptr<DebianRoot> DebianRoot::copyOf(const std::string& name) {
    // Looked up first, so that a missing root throws before any folder is created.
    fs::path made = madeRoot(name);
    fs::create_directories(copiesFolder);
    fs::path folder = testing_support::makeFreshFolder(copiesFolder, name + "-");
    // Owned from here, so that a failed copy is removed too.
    std::unique_ptr<DebianRoot> copy(new DebianRoot(folder / "root", folder));
    CommandResult copying = rootScript({"copy", made.string(), copy->root.string()}, seconds(600));
    if (copying.status != 0)
        throw std::runtime_error("cannot copy " + made.string() + ": " + copying.output);
    return copy;
}

DebianRoot::DebianRoot(fs::path root, fs::path copyFolder)
    : root(std::move(root)), copyFolder(std::move(copyFolder)) {}

DebianRoot::~DebianRoot() {
    // The script refuses to remove a folder under which anything is mounted.
    if (!copyFolder.empty())
        rootScript({"remove", copyFolder.string()}, seconds(600));
}

fs::path DebianRoot::onHost(const std::string& pathInside) const {
    // An absolute right-hand side would replace root altogether: without relative_path, "/tmp"
    // would mean this machine's own.
    return root / fs::path(pathInside).relative_path();
}

CommandResult DebianRoot::run(const std::vector<std::string>& command, seconds timeout) const {
    return enter({}, command, timeout);
}

CommandResult DebianRoot::runOffline(const std::vector<std::string>& command,
                                     seconds timeout) const {
    return enter({"--offline"}, command, timeout);
}

CommandResult DebianRoot::installPackage(const fs::path& deb, seconds timeout) const {
    // Lives until run has returned, so the package stays in place throughout the installation.
    FolderInRoot folder(*this);
    folder.bring(deb);
    return run({"sh", "-c",
                "apt-get -q update && cd \"$1\" && "
                "DEBIAN_FRONTEND=noninteractive apt-get -q -y install \"./$2\"",
                "sh", folder.inside(), deb.filename().string()},
               timeout);
}

std::vector<std::string> DebianRoot::onDisplay(const std::vector<std::string>& command) const {
    // Same order as in enter, options before the root, but without rootScript's shell, so output
    // and errors stay separate. A copy must outlive the program started with this.
    std::vector<std::string> wrapped = {"bash", DEBIAN_ROOT_SCRIPT, "run", "--display",
                                        root.string()};
    wrapped.insert(wrapped.end(), command.begin(), command.end());
    return wrapped;
}

CommandResult DebianRoot::enter(const std::vector<std::string>& options,
                                const std::vector<std::string>& command,
                                seconds timeout) const {
    std::vector<std::string> arguments = {"run"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(root.string());
    arguments.insert(arguments.end(), command.begin(), command.end());
    return rootScript(arguments, timeout);
}
