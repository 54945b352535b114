// Measures the real program from outside, side by side with reference
// programs in the same run (see ReferenceWindow.cpp): the time from exec to
// the first frame on screen, CPU use at rest together with the X server's,
// how often its threads wake up at rest (their voluntary context switches),
// and peak resident memory. The waiting window, the floor at rest, is
// measured only at rest. Run it from the build folder; it starts an X
// server of its own.
//
//   plavorin_process_bench [--starts N] [--rest-rounds N] [--launcher "CMD ARGS"]
//                          [--program PATH] [--empty-window PATH] [--drawing-window PATH]
//                          [--waiting-window PATH]
//
// The launcher is a command prefix for every program, such as "wine" for a
// Windows build; the paths default to this build's programs.
//
// Start-ups come in rounds, one start of each program, each round beginning
// with the next program. The machine is shared and its speed drifts within a
// run: the program's start-up is compared with the drawing window's of the
// same round, and the median of those ratios is given with its 95 % interval
// (bootstrap) and quartiles, beside the plain ratio of the medians.

#include "LaunchedProgram.h"
#include "ProcessFigures.h"
#include "Sample.h"
#include "ScreenWatcher.h"
#include "XServer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Probe = ScreenWatcher::Probe;
using std::chrono::seconds;

const seconds timeout(60);
const seconds restSpan(5);

// Every program's first frame is the background grey all over, but for the
// drawing window's rectangle and glyph near the top left corner.
const std::vector<Probe> firstFrame = {
    {475, 375, 220, 220, 220}, {5, 745, 220, 220, 220},
    {945, 5, 220, 220, 220},   {945, 745, 220, 220, 220}};
// The hundreds column in its own colour: the fade after the intro is over.
const std::vector<Probe> exerciseScreen = {{200, 300, 255, 200, 200}};
// The ninth flat of 999, the last block of its column to grow.
const std::vector<Probe> boardOf999 = {{102, 543, 35, 95, 205}};

std::vector<Probe> dotsLit(int count) {
    const int dotXs[] = {616, 637, 657};
    return {{dotXs[count - 1], 707, 255, 255, 255}};
}

struct Subject {
    const char* name;
    std::string path;
    bool isProgram;
    // Whether its start-up is timed too.
    bool startTimed;
    std::vector<double> firstFrameMs;
    std::vector<double> ownCpu;
    std::vector<double> serverCpu;
    std::vector<double> peakMiB;
    std::vector<double> wakeUpsPerSecond;
};

struct Options {
    // On a machine that other work shares, 40 rounds keep the median of the
    // rounds' start-up ratios within about a percent from run to run; the
    // ratio of the medians moved by four.
    int starts = 40;
    int restRounds = 3;
    std::vector<std::string> launcher;
};

// The machine's load average: the figures of a busy machine are not those of
// a quiet one.
std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> split;
    for (std::string word; stream >> word;)
        split.push_back(word);
    return split;
}

void closeAndWait(ScreenWatcher& watcher, LaunchedProgram& program, const Subject& subject) {
    watcher.close();
    if (program.waitForExit(timeout) != 0)
        throw std::runtime_error(std::string(subject.name) + " did not exit with status 0");
}

void need(bool condition, const Subject& subject, const char* what) {
    if (!condition)
        throw std::runtime_error(std::string(subject.name) + " never showed " + what);
}

void measureStart(const XServer& server, const Options& options, Subject& subject) {
    ScreenWatcher watcher(server.display());
    LaunchedProgram program(options.launcher, subject.path, server.display());
    std::optional<Clock::time_point> shown = watcher.waitUntilShown(firstFrame, timeout);
    need(shown.has_value(), subject, "its first frame");
    subject.firstFrameMs.push_back(
        std::chrono::duration<double, std::milli>(*shown - program.started()).count());
    closeAndWait(watcher, program, subject);
}

// The board of 999, typed a digit at a time as a teacher does, grown and
// settled: what a projector shows all morning.
void settleOnBoardOf999(ScreenWatcher& watcher, const Subject& subject) {
    need(watcher.waitUntilShown(exerciseScreen, timeout).has_value(), subject,
         "the exercise screen");
    for (int dots = 1; dots <= 3; ++dots) {
        watcher.typeKey("9");
        need(watcher.waitUntilShown(dotsLit(dots), timeout).has_value(), subject, "a typed dot");
    }
    watcher.typeKey("Return");
    need(watcher.waitUntilShown(boardOf999, timeout).has_value(), subject, "the board of 999");
    // Growing blocks give a frame every 1/60 s; at rest frames come four
    // times a second at most. A program that draws every frame is never
    // quiet: once its blocks have had time to grow, it is measured as it is.
    if (!watcher.waitUntilQuiet(std::chrono::milliseconds(150), seconds(3)))
        std::fprintf(stderr, "%s still draws every frame at rest\n", subject.name);
}

void measureRest(const XServer& server, const Options& options, Subject& subject) {
    ScreenWatcher watcher(server.display());
    LaunchedProgram program(options.launcher, subject.path, server.display());
    need(watcher.waitUntilShown(firstFrame, timeout).has_value(), subject, "its first frame");
    if (subject.isProgram)
        settleOnBoardOf999(watcher, subject);
    watcher.stopWatching();

    double ownBefore = program.cpuSeconds();
    double serverBefore = cpuSecondsOf(server.pid());
    long switchesBefore = program.voluntarySwitches();
    Clock::time_point from = Clock::now();
    std::this_thread::sleep_for(restSpan);
    double span = std::chrono::duration<double>(Clock::now() - from).count();
    subject.wakeUpsPerSecond.push_back(double(program.voluntarySwitches() - switchesBefore) / span);
    subject.ownCpu.push_back((program.cpuSeconds() - ownBefore) / span * 100);
    subject.serverCpu.push_back((cpuSecondsOf(server.pid()) - serverBefore) / span * 100);
    subject.peakMiB.push_back(double(program.peakKibibytes()) / 1024);
    closeAndWait(watcher, program, subject);
}

std::vector<double> sums(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> total;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        total.push_back(a[i] + b[i]);
    return total;
}

void printFigures(const std::vector<Subject>& subjects) {
    std::printf("\n%-16s %36s %30s %22s %18s\n", "", "exec to first frame, ms",
                "CPU at rest, % of a core", "peak resident, MiB", "wake-ups a second");
    std::printf("%-16s %36s %30s %22s %18s\n", "", "median [quartiles] (range)",
                "with X server (alone + X)", "median (range)", "at rest (range)");
    for (const Subject& s : subjects) {
        std::vector<double> total = sums(s.ownCpu, s.serverCpu);
        char start[80] = "-";
        if (s.startTimed)
            std::snprintf(start, sizeof start, "%.1f [%.1f-%.1f] (%s)", median(s.firstFrameMs),
                          quantile(s.firstFrameMs, 0.25), quantile(s.firstFrameMs, 0.75),
                          range(s.firstFrameMs).c_str());
        char cpu[64];
        std::snprintf(cpu, sizeof cpu, "%.1f (%.1f + %.1f)", median(total), median(s.ownCpu),
                      median(s.serverCpu));
        char wakeUps[48];
        std::snprintf(wakeUps, sizeof wakeUps, "%.1f (%s)", median(s.wakeUpsPerSecond),
                      range(s.wakeUpsPerSecond).c_str());
        std::printf("%-16s %36s %30s %8.1f (%11s) %18s\n", s.name, start, cpu,
                    median(s.peakMiB), range(s.peakMiB).c_str(), wakeUps);
    }
    const Subject& program = subjects[0];
    const Subject& empty = subjects[1];
    const Subject& drawing = subjects[2];
    const Subject& waiting = subjects[3];
    double programCpu = median(sums(program.ownCpu, program.serverCpu));
    double emptyCpu = median(sums(empty.ownCpu, empty.serverCpu));
    std::printf("\nprogram against its references (medians):\n");
    // Each start against the drawing window's of the same round, so that
    // what the machine did meanwhile weighs on both.
    std::vector<double> ratios = pairedRatios(program.firstFrameMs, drawing.firstFrameMs);
    Interval interval = medianInterval(ratios);
    std::printf("  first frame: %.3f x the drawing window's (budget 1.05), median of the "
                "rounds' ratios,\n    95%% interval %.3f-%.3f, quartiles %.3f-%.3f; "
                "ratio of the medians %.3f, %+.1f ms\n",
                median(ratios), interval.low, interval.high, quantile(ratios, 0.25),
                quantile(ratios, 0.75),
                median(program.firstFrameMs) / median(drawing.firstFrameMs),
                median(program.firstFrameMs) - median(drawing.firstFrameMs));
    std::printf("  CPU at rest with the X server: %.2f x the empty window's (budget 1), "
                "%.1f %% against the waiting window's %.1f %%\n",
                programCpu / emptyCpu, programCpu,
                median(sums(waiting.ownCpu, waiting.serverCpu)));
    std::printf("  wake-ups at rest: %.1f a second (budget 5), the empty window's %.1f, "
                "the waiting window's %.1f\n",
                median(program.wakeUpsPerSecond), median(empty.wakeUpsPerSecond),
                median(waiting.wakeUpsPerSecond));
    std::printf("  peak resident memory: %+.1f MiB from the drawing window's (budget 5)\n",
                median(program.peakMiB) - median(drawing.peakMiB));
}

Options parse(int argc, char** argv, std::vector<Subject>& subjects) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i], value = argv[i + 1];
        if (name == "--starts")
            options.starts = std::stoi(value);
        else if (name == "--rest-rounds")
            options.restRounds = std::stoi(value);
        else if (name == "--launcher")
            options.launcher = words(value);
        else if (name == "--program")
            subjects[0].path = value;
        else if (name == "--empty-window")
            subjects[1].path = value;
        else if (name == "--drawing-window")
            subjects[2].path = value;
        else if (name == "--waiting-window")
            subjects[3].path = value;
        else
            throw std::invalid_argument("unknown option " + name);
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<Subject> subjects = {
        {"Plavorin", PLAVORIN_BINARY, true, true, {}, {}, {}, {}, {}},
        {"empty window", PLAVORIN_EMPTY_WINDOW, false, true, {}, {}, {}, {}, {}},
        {"drawing window", PLAVORIN_DRAWING_WINDOW, false, true, {}, {}, {}, {}, {}},
        {"waiting window", PLAVORIN_WAITING_WINDOW, false, false, {}, {}, {}, {}, {}},
    };
    try {
        Options options = parse(argc, argv, subjects);
        XServer server;
        std::string loadBefore = loadAverage();
        // Taken in turns, each round starting with the next program, so that
        // whatever else the machine does weighs on all three alike.
        const std::size_t timed = 3;
        for (int run = 0; run < options.starts; ++run)
            for (std::size_t turn = 0; turn < timed; ++turn)
                measureStart(server, options, subjects[(run + turn) % timed]);
        for (int round = 0; round < options.restRounds; ++round)
            for (Subject& subject : subjects)
                measureRest(server, options, subject);
        std::printf("Whole processes: %d starts and %d rests of %lld s each, in turns\n",
                    options.starts, options.restRounds, (long long)restSpan.count());
        std::printf("Load average (1, 5, 15 min) before: %s, after: %s\n", loadBefore.c_str(),
                    loadAverage().c_str());
        printFigures(subjects);
    } catch (const std::exception& error) {
        std::cerr << "process benchmark: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
