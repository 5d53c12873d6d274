#include "zarn/event/entity.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "bus_fixture.h"

namespace zarn::event {
namespace {

using testing::BusTest;
using testing::LogCapture;
using testing::NewThing;
using testing::Thing;

using EntityTable = BusTest;

TEST_F(EntityTable, IdentifiersCountFromOneAndFindTheirEntity) {
    auto first = NewThing();
    auto second = NewThing();
    EXPECT_EQ(first->id.Index(), 1);
    EXPECT_EQ(second->id.Index(), 2);
    EXPECT_EQ(first->id.E(), first);
    EXPECT_EQ(second->id.E<Thing>(), second);
    EXPECT_EQ(second->id.String(), "2");
}

TEST_F(EntityTable, IdentifiersThatNameNothing) {
    auto kept = NewThing();
    auto forgotten = NewThing();
    ForgetEntity(forgotten->id);
    struct Case {
        const char* what;
        CID cid;
    };
    for (const auto& c : {Case{"global caller", CID{}}, Case{"negative", CID::Current(-1)},
                          Case{"beyond the table", CID::Current(3)}, Case{"forgotten", forgotten->id}}) {
        EXPECT_EQ(c.cid.E(), nullptr) << c.what;
    }
    EXPECT_EQ(kept->id.E(), kept);
}

TEST_F(EntityTable, ForgottenIdentifiersAreNeverHandedOutAgain) {
    auto first = NewThing();
    ForgetEntity(first->id);
    auto next = NewThing();
    EXPECT_EQ(next->id.Index(), 2);
}

TEST_F(EntityTable, ParseRegistersOnlyForTheGlobalCaller) {
    Thing registered;  // not shared-owned: Parse must not touch the table for it
    EXPECT_EQ(CID::Current(7).Parse(registered), CID::Current(7));

    auto fresh = std::make_shared<Thing>();
    CID parsed = CID{}.Parse(*fresh);
    EXPECT_EQ(parsed.Index(), 1);
    EXPECT_EQ(parsed.E(), fresh);
}

// An identifier that finds nothing would leave the entity's handlers
// silently unrun: registering a record that is not shared-owned, or
// nothing, ends the program with a line that says what to do.
TEST_F(EntityTable, RegisteringWithoutASharedOwnerIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Thing onStack;
            onStack.Init();
        },
        ::testing::ExitedWithCode(1), "entity registered while not held by a std::shared_ptr");
    EXPECT_EXIT(NextID(nullptr), ::testing::ExitedWithCode(1), "entity registered as nothing");
}

// An identifier kept across the table reset must not reach the entity that
// now has its index.
TEST_F(EntityTable, AnIdentifierOfAnEndedSceneNamesNothingNew) {
    auto old = NewThing();
    ResetEntities();
    auto fresh = NewThing();
    ASSERT_EQ(old->id.Index(), fresh->id.Index());
    EXPECT_NE(old->id, fresh->id);
    EXPECT_TRUE(IsStale(old->id));
    EXPECT_FALSE(IsStale(fresh->id));
    EXPECT_FALSE(IsStale(CID{}));
    EXPECT_EQ(old->id.E(), nullptr);

    LogCapture log(dlog::LogLevel::Verbose);
    ForgetEntity(old->id);
    EXPECT_EQ(fresh->id.E(), fresh);
    EXPECT_TRUE(log.Contains("from an ended scene"));
}

// Identifiers follow the scene epoch, and stay unique when the table is
// reset more than once in a scene (as every test here does).
TEST_F(EntityTable, EveryResetStartsANewerIdentifierEpoch) {
    Epoch before = IdentifierEpoch();
    EndSceneEpoch();
    ResetEntities();
    Epoch afterSceneEnd = IdentifierEpoch();
    EXPECT_GT(afterSceneEnd, before);
    EXPECT_GE(afterSceneEnd, SceneEpoch());
    ResetEntities();
    EXPECT_GT(IdentifierEpoch(), afterSceneEnd);
    EXPECT_EQ(NewThing()->id.GetEpoch(), IdentifierEpoch());
}

// An entity looked up just before its entry goes is not found after, on
// the task that looked and on any other.
TEST_F(EntityTable, AnEntityLookedUpBeforeItsEntryGoesIsNotFoundAfter) {
    const struct {
        const char* name;
        void (*clear)(CID);
    } cases[] = {{"forgotten", ForgetEntity}, {"table reset", [](CID) { ResetEntities(); }}};
    for (const auto& c : cases) {
        auto thing = NewThing();
        std::promise<void> lookedUp, cleared;
        std::shared_ptr<Entity> before, after;
        std::thread other([&, id = thing->id] {
            before = id.E();
            lookedUp.set_value();
            cleared.get_future().wait();
            after = id.E();
        });
        ASSERT_EQ(thing->id.E(), thing) << c.name;
        lookedUp.get_future().wait();
        c.clear(thing->id);
        cleared.set_value();
        other.join();
        EXPECT_EQ(before, thing) << c.name;
        EXPECT_EQ(after, nullptr) << c.name;
        EXPECT_EQ(thing->id.E(), nullptr) << c.name;
    }
}

// Lookups and forgetting run from every task while others register.
TEST_F(EntityTable, RegisteringWhileOthersLookUpAndForget) {
    constexpr int kPerThread = 500;
    std::vector<std::thread> threads;
    std::atomic<int> found{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i) {
                auto thing = NewThing();
                if (thing->id.E() == thing) ++found;
                ForgetEntity(thing->id);
                if (thing->id.E() == nullptr) ++found;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(found.load(), 2 * 4 * kPerThread);
    EXPECT_EQ(NewThing()->id.Index(), 4 * kPerThread + 1);
}

}  // namespace
}  // namespace zarn::event
