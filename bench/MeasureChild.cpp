// Runs one command and prints "<wall microseconds> <peak resident KiB> <exit status>" on one line.
// The benchmarks start whole processes through this small launcher: a process started straight from a
// large benchmark program would have that program's memory counted into its peak by the kernel.
// The command's own output is discarded; a command still running after a minute is killed.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr unsigned kTimeLimitSeconds = 60;
volatile pid_t child = 0;

void killChild(int)
{
    if (child > 0)
        kill(child, SIGKILL);
}

long long nowMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s COMMAND [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::signal(SIGALRM, killChild);

    const long long start = nowMicroseconds();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[1], &actions, nullptr, argv + 1, environ) != 0) {
        std::perror(argv[1]);
        return 2;
    }
    child = pid;
    alarm(kTimeLimitSeconds);
    int status = 0;
    rusage usage{};
    // the time limit interrupts the wait once, after killing the command
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("wait4");
            return 2;
        }
    }
    const long long elapsed = nowMicroseconds() - start;
    posix_spawn_file_actions_destroy(&actions);

    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("%lld %ld %d\n", elapsed, usage.ru_maxrss, exitStatus);
    return 0;
}
