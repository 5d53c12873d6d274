/*
 * Checks the mailbox that carries doodad announcements within one scene epoch. Posts queue in
 * order until a receiver takes them, and ending the scene drops whatever is pending and wakes
 * waiting receivers with nothing. Many posting and receiving threads working together must deliver
 * each announcement exactly once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "effects/hit_prop.h"
#include "structure/announcements.h"
#include "support/eventually.h"
#include "zarn/epoch.h"
#include "zarn/go.h"

namespace structure {
namespace {

using zarn::testsupport::Eventually;

DoodadInfo Info(int id) { return {std::make_shared<effects::SpecialDoodad>(), id}; }

TEST(Announcements, NobodyListeningHoldsNothingAfterTheScene) {
    auto mailbox = std::make_shared<DoodadMailbox>();
    SetTriggerChan(mailbox);
    // Weak pointers let the test watch the doodads without keeping them alive.
    std::vector<std::weak_ptr<effects::SpecialDoodad>> posted;
    // Four terminals and two encoders, and no receiver: every post returns.
    for (int id : {22, 22, 27, 22, 30, 22}) {
        DoodadInfo info = Info(id);
        posted.push_back(info.Sd);
        Announce(std::move(info));
    }
    // Announce returns with nobody receiving, so all six wait in the mailbox.
    EXPECT_EQ(mailbox->Pending(), 6u);
    zarn::EndSceneEpoch();
    // The scene's end lets go of every announcement: no task and no entry
    // keeps the doodads.
    EXPECT_TRUE(Eventually([&] {
        for (const auto& p : posted) {
            if (!p.expired()) return false;
        }
        return true;
    }));
    EXPECT_EQ(mailbox->Pending(), 0u);
    EXPECT_FALSE(mailbox->TryRecv());
    // Clears the trigger channel so later announcements do not reach this mailbox.
    SetTriggerChan(nullptr);
}

TEST(Announcements, ReceiversTakeTheirScenesAnnouncementsInOrder) {
    auto mailbox = std::make_shared<DoodadMailbox>();
    mailbox->Post(Info(22));
    mailbox->Post(Info(28));
    EXPECT_EQ(mailbox->Recv()->ID, 22);
    EXPECT_EQ(mailbox->TryRecv()->ID, 28);
    EXPECT_FALSE(mailbox->TryRecv());
    // An announcement of an ended scene never reaches the next one.
    mailbox->Post(Info(29));
    zarn::EndSceneEpoch();
    EXPECT_FALSE(mailbox->TryRecv());
    mailbox->Post(Info(30));
    EXPECT_EQ(mailbox->Recv()->ID, 30);
}

TEST(Announcements, AWaitingReceiverWakesForAPostOrTheSceneEnd) {
    auto mailbox = std::make_shared<DoodadMailbox>();
    const zarn::Epoch epoch = zarn::SceneEpoch();
    auto first = std::async(std::launch::async, [&] { return mailbox->Recv(epoch); });
    // The 50 ms timeout shows that Recv blocks while the mailbox is empty.
    EXPECT_EQ(first.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    mailbox->Post(Info(22));
    ASSERT_EQ(first.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(first.get()->ID, 22);

    auto second = std::async(std::launch::async, [&] { return mailbox->Recv(epoch); });
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    zarn::EndSceneEpoch();
    ASSERT_EQ(second.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    // Ending the scene wakes the waiting receiver with an empty result.
    EXPECT_FALSE(second.get());
    // A receiver of an ended scene returns at once.
    EXPECT_FALSE(mailbox->Recv(epoch));
}

TEST(Announcements, ManyTasksPostAndReceiveEveryAnnouncementOnce) {
    auto mailbox = std::make_shared<DoodadMailbox>();
    const zarn::Epoch epoch = zarn::SceneEpoch();
    constexpr int kPosters = 4;
    constexpr int kEach = 50;
    std::atomic<int> sum{0};
    std::vector<std::thread> receivers;
    for (int r = 0; r < 3; ++r) {
        // Each receiver loops until Recv returns empty, which the scene's end brings about.
        receivers.emplace_back([&] {
            while (auto info = mailbox->Recv(epoch)) sum.fetch_add(info->ID);
        });
    }
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p) {
        posters.emplace_back([&] {
            // Every ID is 1, so the sum counts deliveries: a duplicate would push it past 200 and
            // a loss would keep it below.
            for (int i = 0; i < kEach; ++i) mailbox->Post({nullptr, 1});
        });
    }
    for (auto& t : posters) t.join();
    // The scene ends only after every post has been received, since ending it would drop those
    // still pending.
    EXPECT_TRUE(Eventually([&] { return sum.load() == kPosters * kEach; }));
    zarn::EndSceneEpoch();
    for (auto& t : receivers) t.join();
    EXPECT_EQ(sum.load(), kPosters * kEach);
    EXPECT_EQ(mailbox->Pending(), 0u);
}

}  // namespace
}  // namespace structure
