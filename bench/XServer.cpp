#include "XServer.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

XServer::XServer() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    fcntl(pipeEnds[0], F_SETFD, FD_CLOEXEC);
    // 24 bits: SFML's GLX setup fails on 16. A black root, so that nothing
    // but a drawn frame shows the programs' grey. No reset when the last
    // client leaves, between two programs.
    std::string fd = std::to_string(pipeEnds[1]);
    std::vector<std::string> arguments = {"Xvfb", "-displayfd", fd, "-screen", "0",
                                          "1280x1024x24", "-nolisten", "tcp", "-noreset",
                                          "-br"};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    int failed = posix_spawnp(&server, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (failed != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error("cannot start Xvfb");
    }
    // It writes its display number once it accepts connections.
    std::string number;
    char character = 0;
    pollfd readable{pipeEnds[0], POLLIN, 0};
    while (poll(&readable, 1, 30000) > 0 && read(pipeEnds[0], &character, 1) == 1 &&
           character != '\n')
        number += character;
    close(pipeEnds[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not tell which display it opened");
    name = ":" + number;
}

XServer::~XServer() {
    kill(server, SIGTERM);
    int status = 0;
    waitpid(server, &status, 0);
}
