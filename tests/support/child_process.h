#pragma once

#include <chrono>
#include <string>
#include <vector>

// A program run as its user runs it: in a folder of its own, with extra
// environment, its standard output and error caught. A run may be ended by a
// signal once its output shows a line, as a player closes the game once it
// is up.
//
//   auto run = RunChild({.program = SORVIK, .args = {"-h"}, .dir = work});
//   EXPECT_EQ(run.status, 2);
namespace zarn::testsupport {

struct ChildRun {
    std::string program;
    std::vector<std::string> args = {};
    // The working directory.
    std::string dir = {};
    // "NAME=value" entries added to the test's own environment.
    std::vector<std::string> env = {};
    // When not empty: once standard output holds this text, the child gets
    // stopSignal.
    std::string stopWhen = {};
    int stopSignal = 15;
    // Only guards a broken test: a child still running then is killed and
    // the run reports it.
    std::chrono::seconds patience{300};
};

struct ChildResult {
    // The exit status; -1 when the child did not exit by itself (killed by
    // a signal, or it outlasted the patience).
    int status = -1;
    std::string out;
    std::string err;
    // Whether stopWhen was seen and the signal sent, and how long after
    // the start.
    bool stopped = false;
    std::chrono::nanoseconds stoppedAfter{0};
    // The processor time (user and system, all its tasks) the child had
    // used by then, as the system counts it (in clock ticks, 10 ms apart on
    // most systems); zero where it could not be read.
    std::chrono::nanoseconds cpuAtStop{0};
};

ChildResult RunChild(const ChildRun& run);

}  // namespace zarn::testsupport
