#include "Files.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <ostream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The installed launcher when the program it starts fails: the crash report
// that the program leaves in its working folder must reach a place the
// teacher sees (the desktop, else the home folder), and a notification and
// the error output must say where. The launcher runs here as the menu runs
// it, in a bare environment with a home folder of its own, with stand-ins
// for the program, xdg-user-dir and notify-send that record how they were
// called (stubs/).

namespace {

namespace fs = std::filesystem;
using testing_support::makeFreshFolder;
using testing_support::readBytes;
using testing_support::writeBytes;

const std::string reportName = "Rapport de crash.txt";
const std::string copyName = "Rapport de crash Plavorin.txt";
const std::string reportText = "Source de l'erreur : resources/cour.ttf";
// notify-send is detached: the launcher may end before it has run.
const auto notificationDeadline = std::chrono::seconds(30);

// What xdg-user-dir DESKTOP answers.
enum class Desktop { bureau, bureauNotCreated, noAnswer };
// XDG_DATA_HOME for the launcher.
enum class DataHome { unset, relative, absolute };
// Where the report is to be named: copied to the desktop or the home folder,
// left in the working folder when the copy fails, or nowhere.
enum class ReportPlace { desktop, home, workingFolder, none };

struct LauncherCase {
    const char* name;
    int programStatus;
    bool programWritesReport;
    bool reportOfAnEarlierRun;
    Desktop desktop;
    bool copyBlocked;
    DataHome dataHome;
    ReportPlace reportNamed;
};

void PrintTo(const LauncherCase& c, std::ostream* out) { *out << c.name; }

// One home folder, with a space in its path as many have, beside the
// stand-ins' records; removed when the test ends.
class Pupil {
public:
    Pupil() : root(makeFreshFolder("plavorin-launcher-")) {
        fs::create_directories(home());
        fs::create_directories(records());
    }
    ~Pupil() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    Pupil(const Pupil&) = delete;
    Pupil& operator=(const Pupil&) = delete;

    fs::path home() const { return root / "pupil home"; }
    fs::path bureau() const { return home() / "Bureau"; }
    fs::path records() const { return root / "records"; }
    fs::path absoluteDataHome() const { return root / "data home"; }
    fs::path workingFolder(DataHome dataHome) const {
        if (dataHome == DataHome::absolute)
            return absoluteDataHome() / "plavorin";
        return home() / ".local/share/plavorin";
    }
    fs::path output() const { return root / "stdout.txt"; }
    fs::path errors() const { return root / "stderr.txt"; }

private:
    fs::path root;
};

struct LauncherEnd {
    int status = -1;
    std::string errors;
};

std::vector<std::string> environmentFor(const LauncherCase& c, const Pupil& pupil) {
    std::vector<std::string> environment = {
        "HOME=" + pupil.home().string(),
        "PATH=" PLAVORIN_STUB_DIR ":/usr/local/bin:/usr/bin:/bin",
        "PLAVORIN_STUB_RECORDS=" + pupil.records().string(),
        "PLAVORIN_STUB_STATUS=" + std::to_string(c.programStatus),
        std::string("PLAVORIN_STUB_REPORT=") + (c.programWritesReport ? "yes" : "no"),
    };
    if (c.desktop == Desktop::noAnswer)
        environment.push_back("PLAVORIN_STUB_DESKTOP=");
    else
        environment.push_back("PLAVORIN_STUB_DESKTOP=" + pupil.bureau().string());
    if (c.dataHome == DataHome::relative)
        environment.push_back("XDG_DATA_HOME=relative/share");
    else if (c.dataHome == DataHome::absolute)
        environment.push_back("XDG_DATA_HOME=" + pupil.absoluteDataHome().string());
    return environment;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& string : strings)
        pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Waits until every process that holds the pipe's writing end has ended or
// closed it: the launcher and whatever it started, the detached
// notify-send included. False when the deadline passed first.
bool waitForEndOfPipe(int readEnd, std::chrono::steady_clock::time_point deadline) {
    char buffer[64];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd watched{readEnd, POLLIN, 0};
        int ready = ::poll(&watched, 1, int(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        ssize_t got = ::read(readEnd, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0 && errno != EINTR)
            return false;
    }
}

// Runs the launcher to its end, and to the end of everything it started.
// Descriptor 3 of the launcher is a pipe that its children inherit: the
// pipe's end of file tells that the last of them is gone.
LauncherEnd runLauncher(const LauncherCase& c, const Pupil& pupil) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, pupil.output().c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, pupil.errors().c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 3);
    // Its own process group, so that a launcher past its deadline can be
    // stopped together with what it started.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);

    std::vector<std::string> arguments = {"/bin/sh", PLAVORIN_LAUNCHER};
    std::vector<std::string> environment = environmentFor(c, pupil);
    pid_t launcher = -1;
    int error = ::posix_spawn(&launcher, "/bin/sh", &actions, &attributes,
                              pointersTo(arguments).data(), pointersTo(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipeEnds[1]);
    LauncherEnd end;
    if (error != 0) {
        ::close(pipeEnds[0]);
        ADD_FAILURE() << "cannot start the launcher: " << std::strerror(error);
        return end;
    }

    bool allEnded =
        waitForEndOfPipe(pipeEnds[0], std::chrono::steady_clock::now() + notificationDeadline);
    ::close(pipeEnds[0]);
    if (!allEnded) {
        ADD_FAILURE() << "the launcher or what it started still runs after "
                      << notificationDeadline.count() << " s";
        ::kill(-launcher, SIGKILL);
    }
    int status = 0;
    while (::waitpid(launcher, &status, 0) < 0 && errno == EINTR) {
    }
    end.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    end.errors = readBytes(pupil.errors());
    return end;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

class FailedStart : public testing::TestWithParam<LauncherCase> {
protected:
    void prepare(const LauncherCase& c) {
        if (c.desktop == Desktop::bureau)
            fs::create_directories(pupil.bureau());
        if (c.copyBlocked) {
            // A folder in the way of the copy, holding one in the way of a
            // copy into it: no one can write there, root included.
            fs::create_directories(pupil.bureau() / copyName / reportName);
        }
        if (c.reportOfAnEarlierRun) {
            fs::create_directories(pupil.workingFolder(c.dataHome));
            writeBytes(pupil.workingFolder(c.dataHome) / reportName, "an earlier run's");
        }
    }

    fs::path namedReport(const LauncherCase& c) const {
        switch (c.reportNamed) {
        case ReportPlace::desktop: return pupil.bureau() / copyName;
        case ReportPlace::home: return pupil.home() / copyName;
        case ReportPlace::workingFolder: return pupil.workingFolder(c.dataHome) / reportName;
        case ReportPlace::none: break;
        }
        return {};
    }

    Pupil pupil;
};

TEST_P(FailedStart, ReportReachesAPlaceTheTeacherSeesAndIsNamed) {
    const LauncherCase& c = GetParam();
    prepare(c);

    LauncherEnd end = runLauncher(c, pupil);

    EXPECT_EQ(end.status, c.programStatus) << "the launcher returns the program's status";
    const fs::path workingFolder = pupil.workingFolder(c.dataHome);
    EXPECT_EQ(readBytes(pupil.records() / "program-folder"), workingFolder.string() + "\n")
        << "the program runs in the working folder";
    EXPECT_EQ(fs::read_symlink(workingFolder / "resources"),
              fs::path(PLAVORIN_INSTALLED_RESOURCES));

    const fs::path notificationRecord = pupil.records() / "notify-send";
    const std::string notification =
        fs::exists(notificationRecord) ? readBytes(notificationRecord) : "";
    const fs::path homeCopy = pupil.home() / copyName;
    const fs::path desktopCopy = pupil.bureau() / copyName;
    if (c.reportNamed == ReportPlace::none) {
        EXPECT_EQ(notification, "") << "no notification";
        EXPECT_EQ(end.errors, "");
        EXPECT_FALSE(fs::exists(homeCopy));
        EXPECT_FALSE(fs::exists(desktopCopy));
        return;
    }

    const fs::path where = namedReport(c);
    EXPECT_EQ(readBytes(where), reportText) << where;
    if (c.reportNamed != ReportPlace::home) {
        EXPECT_FALSE(fs::exists(homeCopy));
    }
    if (c.reportNamed != ReportPlace::desktop && !c.copyBlocked) {
        EXPECT_FALSE(fs::exists(desktopCopy));
    }
    EXPECT_EQ(readBytes(pupil.records() / "xdg-user-dir"), "DESKTOP\n");

    EXPECT_NE(end.errors.find("rapport de crash : " + where.string() + "\n"), std::string::npos)
        << "the error output does not name " << where << ":\n"
        << end.errors;
    const std::vector<std::string> expectedNotification = {
        "--app-name=Plavorin", "--icon=plavorin", "Plavorin n'a pas pu d\xC3\xA9marrer",
        "Le rapport de crash est dans : " + where.string()};
    EXPECT_EQ(linesOf(notification), expectedNotification);
}

const LauncherCase launcherCases[] = {
    {"CopiedToTheDesktop", 1, true, false, Desktop::bureau, false, DataHome::unset,
     ReportPlace::desktop},
    {"AnyFailureStatusIsPassedOn", 42, true, false, Desktop::bureau, false, DataHome::unset,
     ReportPlace::desktop},
    {"DesktopFolderNotCreatedSoCopiedHome", 1, true, false, Desktop::bureauNotCreated, false,
     DataHome::unset, ReportPlace::home},
    {"NoDesktopFolderSoCopiedHome", 1, true, false, Desktop::noAnswer, false, DataHome::unset,
     ReportPlace::home},
    {"CopyRefusedSoTheWorkingFolderIsNamed", 1, true, false, Desktop::bureau, true,
     DataHome::unset, ReportPlace::workingFolder},
    {"RelativeDataHomeIgnored", 1, true, false, Desktop::bureau, false, DataHome::relative,
     ReportPlace::desktop},
    {"AbsoluteDataHomeHoldsTheWorkingFolder", 1, true, false, Desktop::noAnswer, false,
     DataHome::absolute, ReportPlace::home},
    {"SuccessfulRunLeavesNoCopyAndSendsNothing", 0, false, false, Desktop::bureau, false,
     DataHome::unset, ReportPlace::none},
    {"SuccessfulRunIgnoresAnEarlierReport", 0, false, true, Desktop::bureau, false,
     DataHome::unset, ReportPlace::none},
    {"FailureWithoutAReportOfItsOwn", 1, false, true, Desktop::bureau, false, DataHome::unset,
     ReportPlace::none},
};

INSTANTIATE_TEST_SUITE_P(Launcher, FailedStart, testing::ValuesIn(launcherCases),
                         [](const testing::TestParamInfo<LauncherCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
