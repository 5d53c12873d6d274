/*
 * Runs a program in a forked child with its standard output and error on two pipes, polls both
 * until each closes or the patience runs out, and reaps the child. When `stopWhen` shows up in the
 * output, it records the elapsed time and the child's processor time (`CpuTime`), then sends
 * `stopSignal`. All the memory the child uses is prepared before the fork.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace zarn::testsupport {

namespace {

// Reads what is there; false at end of file.
bool Drain(int fd, std::string& into) {
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A read error also counts as end of file, so a broken pipe stops being polled instead of
    // spinning.
    if (n <= 0) return false;
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
}

// User plus system time of the process so far, from /proc/PID/stat: the
// 14th and 15th fields, counted after the command's closing parenthesis
// (the command itself may hold spaces).
std::chrono::nanoseconds CpuTime(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return {};
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    // `close + 2` skips ") " and lands on field 3. This loop skips fields 3 through 13, so the
    // next reads are fields 14 and 15.
    for (int field = 3; field < 14; ++field) fields >> skip;
    long long user = 0, system = 0;
    if (!(fields >> user >> system)) return {};
    const long tick = ::sysconf(_SC_CLK_TCK);
    if (tick <= 0) return {};
    // With 100 ticks a second, user 30 and system 20 give 50 × 10⁹ / 100 = 500 ms.
    return std::chrono::nanoseconds((user + system) * 1'000'000'000LL / tick);
}

}  // namespace

ChildResult RunChild(const ChildRun& run) {
    ChildResult result;
    int out[2], err[2];
    // Close-on-exec keeps the pipe ends out of the exec'd program. The `dup2` copies made in the
    // child do not inherit the flag, so descriptors 1 and 2 survive.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        result.err = std::string("pipe: ") + std::strerror(errno);
        return result;
    }

    // Everything the child needs is built before the fork: after it only
    // async-signal-safe calls are allowed.
    std::vector<std::string> envText;
    for (char** e = environ; *e != nullptr; ++e) envText.emplace_back(*e);
    envText.insert(envText.end(), run.env.begin(), run.env.end());
    std::vector<char*> envp;
    // These pointers point into `envText`, which the child's copy of memory keeps alive through
    // `execve`.
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argText{run.program};
    argText.insert(argText.end(), run.args.begin(), run.args.end());
    std::vector<char*> argv;
    for (auto& a : argText) argv.push_back(a.data());
    argv.push_back(nullptr);

    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        const int in = ::open("/dev/null", O_RDONLY);
        if (in >= 0) ::dup2(in, 0);
        // A failed `chdir` or exec shows up as exit status 127.
        if (!run.dir.empty() && ::chdir(run.dir.c_str()) != 0) ::_exit(127);
        ::execve(run.program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    // The write ends are closed before this check, so the reads below see end of file once the
    // child's copies close.
    if (pid < 0) {
        ::close(out[0]);
        ::close(err[0]);
        result.err = std::string("fork: ") + std::strerror(errno);
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + run.patience;
    bool outOpen = true, errOpen = true, killed = false;
    while (outOpen || errOpen) {
        // A descriptor of -1 makes `poll` ignore that entry.
        pollfd fds[2] = {{outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            killed = true;
            break;
        }
        // `EINTR` just goes around the loop again; any other `poll` error gives up reading.
        if (::poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
        // `POLLHUP` alone also calls `Drain`, whose zero-byte read marks the stream closed.
        if (outOpen && (fds[0].revents & (POLLIN | POLLHUP))) outOpen = Drain(out[0], result.out);
        if (errOpen && (fds[1].revents & (POLLIN | POLLHUP))) errOpen = Drain(err[0], result.err);
        // Searching all of `out` finds text split across reads; `stopped` makes the signal go only
        // once.
        if (!run.stopWhen.empty() && !result.stopped && result.out.find(run.stopWhen) != std::string::npos) {
            result.stoppedAfter = std::chrono::steady_clock::now() - started;
            result.cpuAtStop = CpuTime(pid);
            ::kill(pid, run.stopSignal);
            result.stopped = true;
        }
    }
    ::close(out[0]);
    ::close(err[0]);

    int wstatus = 0;
    while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    // `status` stays -1 after the deadline kill or a death by signal.
    if (!killed && WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
    return result;
}

}  // namespace zarn::testsupport
