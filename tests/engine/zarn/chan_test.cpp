/*
 * Tests Chan as an unbuffered channel and Select over its send and receive cases. A value passes
 * only when a sender and a receiver meet. Close wakes waiters and refuses later operations. Try
 * and timed operations either need a waiting peer or withdraw from the queue. Select completes one
 * ready case and leaves no waiter on the others. The last test delivers values from many threads
 * to selecting receivers and counts each one.
 */
#include "zarn/chan.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "zarn/go.h"

namespace zarn {
namespace {

using namespace std::chrono_literals;

// The sender stays blocked in Send until Recv arrives; the 20 ms sleep gives a wrongly buffered
// send time to finish first.
TEST(Chan, SendWaitsForReceiverAndHandsValueOver) {
    Chan<std::string> ch;
    std::atomic<bool> sent{false};
    std::thread sender([&] {
        EXPECT_TRUE(ch.Send("hello"));
        sent = true;
    });
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(sent.load()) << "an unbuffered send completed without a receiver";
    EXPECT_EQ(ch.Recv(), "hello");
    sender.join();
    EXPECT_TRUE(sent.load());
}

TEST(Chan, CloseWakesWaitersAndRefusesLaterOperations) {
    Chan<int> ch;
    // One thread receives on ch and another sends on other, so each Close must wake a blocked
    // thread: the receive gets nullopt and the send gets false.
    std::thread receiver([&] { EXPECT_EQ(ch.Recv(), std::nullopt); });
    std::thread sender;
    Chan<int> other;
    sender = std::thread([&] { EXPECT_FALSE(other.Send(1)); });
    std::this_thread::sleep_for(10ms);
    ch.Close();
    other.Close();
    receiver.join();
    sender.join();
    EXPECT_FALSE(ch.Send(2));
    EXPECT_EQ(ch.Recv(), std::nullopt);
    ch.Close();  // closing twice is harmless
    EXPECT_TRUE(ch.Closed());
}

TEST(Chan, TryOperationsNeedAWaitingPeer) {
    Chan<int> ch;
    int v = 5;
    // No peer waits yet, so both fail at once; once the sender blocks in Send, polling TryRecv
    // picks up its 7.
    EXPECT_FALSE(ch.TrySend(v));
    EXPECT_EQ(ch.TryRecv(), std::nullopt);
    std::thread sender([&] { ch.Send(7); });
    std::optional<int> got;
    while (!(got = ch.TryRecv())) std::this_thread::yield();
    EXPECT_EQ(*got, 7);
    sender.join();
}

TEST(Chan, RecvUntilTimesOutWithoutLosingALaterSend) {
    Chan<int> ch;
    std::optional<int> out;
    EXPECT_EQ(ch.RecvUntil(std::chrono::steady_clock::now() + 5ms, out),
              Chan<int>::RecvStatus::Timeout);
    EXPECT_EQ(out, std::nullopt);
    // The timed-out receive must have left the queue: this send needs a new
    // receiver, and gets it.
    std::thread sender([&] { EXPECT_TRUE(ch.Send(3)); });
    EXPECT_EQ(ch.RecvUntil(std::chrono::steady_clock::now() + 10s, out),
              Chan<int>::RecvStatus::Value);
    EXPECT_EQ(out, 3);
    sender.join();
}

TEST(ChanSelect, CompletesExactlyOneCase) {
    Chan<int> a;
    Chan<int> b;
    std::optional<int> fromA;
    std::optional<int> fromB;
    std::thread sender([&] { EXPECT_TRUE(b.Send(2)); });
    // Only b has a sender, so the select can finish only through its second case, index 1.
    auto result = Select(RecvCase(a, fromA), RecvCase(b, fromB));
    sender.join();
    EXPECT_EQ(result.index, 1);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(fromB, 2);
    EXPECT_EQ(fromA, std::nullopt);
    // The losing case left no receiver behind on a.
    int v = 1;
    EXPECT_FALSE(a.TrySend(v));
}

TEST(ChanSelect, SendCaseAgainstClosedReceiveCase) {
    Chan<int> out;
    Chan<int> stop;
    stop.Close();
    std::optional<int> got;
    // A receive on a closed channel is ready at once, so case 0 wins with ok false, while the send
    // on out has no receiver and cannot complete.
    auto result = Select(RecvCase(stop, got), SendCase(out, 9));
    EXPECT_EQ(result.index, 0);
    EXPECT_FALSE(result.ok);
    std::thread receiver([&] { EXPECT_EQ(out.Recv(), 4); });
    Chan<int> idle;
    std::optional<int> none;
    // idle never becomes ready, so the select waits until the receiver thread takes 4 through case
    // 1.
    result = Select(RecvCase(idle, none), SendCase(out, 4));
    receiver.join();
    EXPECT_EQ(result.index, 1);
    EXPECT_TRUE(result.ok);
}

// Four cases, each the one that completes in turn; a channel named twice
// is locked once.
TEST(ChanSelect, AnyNumberOfCasesCompleteExactlyTheReadyOne) {
    for (int ready = 0; ready < 4; ++ready) {
        Chan<int> ch[4];
        std::optional<int> got[4];
        std::thread sender([&] { EXPECT_TRUE(ch[ready].Send(10 + ready)); });
        auto result = Select(RecvCase(ch[0], got[0]), RecvCase(ch[1], got[1]), RecvCase(ch[2], got[2]),
                             RecvCase(ch[3], got[3]));
        sender.join();
        EXPECT_EQ(result.index, ready);
        EXPECT_TRUE(result.ok);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], i == ready ? std::optional(10 + ready) : std::nullopt);
        for (auto& c : ch) {
            int v = 0;
            EXPECT_FALSE(c.TrySend(v)) << "a losing case left a receiver behind";
        }
    }
    Chan<int> once;
    once.Close();
    // When the same closed channel is named twice, the first case is chosen.
    EXPECT_EQ(Select(RecvCase(once), RecvCase(once)).index, 0);
}

// Many senders and selecting receivers at once: every value arrives exactly
// once. Run under ThreadSanitizer in CI.
TEST(ChanSelect, ManyTasksDeliverEveryValueOnce) {
    // 8 senders of 200 give the values 0 to 1599, with odd ones on a and even ones on b.
    constexpr int kSenders = 8;
    constexpr int kPerSender = 200;
    Chan<int> a;
    Chan<int> b;
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s) {
        senders.emplace_back([&, s] {
            for (int i = 0; i < kPerSender; ++i) {
                int value = s * kPerSender + i;
                (value % 2 ? a : b).Send(value);
            }
        });
    }
    std::vector<int> seen(kSenders * kPerSender, 0);
    std::atomic<int> received{0};
    std::vector<std::thread> receivers;
    for (int r = 0; r < 4; ++r) {
        receivers.emplace_back([&] {
            std::vector<int> mine;
            for (;;) {
                std::optional<int> x;
                std::optional<int> y;
                auto res = Select(RecvCase(a, x), RecvCase(b, y));
                if (!res.ok) break;
                mine.push_back(res.index == 0 ? *x : *y);
            }
            for (int v : mine) seen[static_cast<std::size_t>(v)] += 1;  // joined before read
            received += static_cast<int>(mine.size());
        });
    }
    for (auto& t : senders) t.join();
    // Sends are unbuffered, so once every sender has joined, each value has been received; after
    // these closes a closed case gives ok false and ends each receiver.
    a.Close();
    b.Close();
    for (auto& t : receivers) t.join();
    EXPECT_EQ(received.load(), kSenders * kPerSender);
    // Each value is counted exactly once: none lost and none twice.
    for (int count : seen) EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace zarn
