#pragma once

#include <memory>

// Runs batches of jobs, one batch after another, where the jobs of a batch
// must be free to run at the same time (one may wait for another of its
// batch), without starting a task per job.
//
// A few helper tasks are started with the first batch that needs them and
// serve every later batch until the crew is destroyed. The calling task runs
// a batch's last job itself and, once it returns, takes over every job not
// yet started, so short jobs rarely change hands at all. A helper looks at
// the batch on offer every few microseconds and sleeps in between; it takes
// a job that is still waiting at its second look, so a batch whose caller is
// held up (a slow job, or one that waits for a sibling) gets its other jobs
// started within a look or two, and a crew costs next to no processor time.
// Jobs beyond the helpers a batch can count on get a task of their own at
// once, so every job that has not started always has a task free to start
// it, whatever the others wait for.
namespace zarn {

class Crew {
public:
    Crew() = default;
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;
    ~Crew();  // lets the helpers go; they may end a little later

    // Runs job(0) ... job(count - 1), job(count - 1) on the calling task, and
    // returns once all have returned. job must not throw.
    template <class Job>
    void Together(int count, Job& job) {
        Run(count, &job, [](void* context, int k) { (*static_cast<Job*>(context))(k); });
    }

    // Helpers at most, whatever the batch size.
    static int MostHelpers();

private:
    struct Shared;
    void Run(int count, void* context, void (*call)(void*, int));

    std::shared_ptr<Shared> shared_;  // made with the first batch handed out
    int helpers_ = 0;
};

}  // namespace zarn
