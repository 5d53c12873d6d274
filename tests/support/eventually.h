#pragma once

#include <chrono>
#include <thread>

// Waits for a condition that another task makes true, checking every
// millisecond until the deadline; the last check decides.
//
//   EXPECT_TRUE(Eventually([&] { return tracer->GetLayer() == -1000; }));
namespace zarn::testsupport {

template <class Pred>
bool Eventually(Pred pred, std::chrono::steady_clock::duration within = std::chrono::seconds(5)) {
    for (auto until = std::chrono::steady_clock::now() + within; std::chrono::steady_clock::now() < until;) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
}

}  // namespace zarn::testsupport
