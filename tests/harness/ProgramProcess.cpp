#include "ProgramProcess.h"

namespace {
const char* const stdoutFile = "plavorin-stdout.txt";
const char* const stderrFile = "plavorin-stderr.txt";
} // namespace

ProgramProcess::ProgramProcess(const VirtualDisplay& display, const WorkingFolder& folder,
                       std::vector<std::string> command,
                       const std::filesystem::path& workingDirectory)
    : folder(folder) {
    ChildProcess::Options options;
    options.arguments = std::move(command);
    options.display = display.name();
    options.workingDirectory =
        (workingDirectory.empty() ? folder.path() : workingDirectory).string();
    options.stdoutPath = (folder / stdoutFile).string();
    options.stderrPath = (folder / stderrFile).string();
    process = std::make_unique<ChildProcess>(options);
}

int ProgramProcess::waitForExit(std::chrono::seconds timeout) {
    return process->waitForExit(timeout);
}

std::string ProgramProcess::standardOutput() const {
    return folder.read(stdoutFile);
}

pid_t ProgramProcess::id() const {
    return process->id();
}

std::string ProgramProcess::standardError() const {
    return folder.read(stderrFile);
}
