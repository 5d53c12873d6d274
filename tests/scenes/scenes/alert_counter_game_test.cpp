#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "class/game_fonts.h"
#include "class/payloads.h"
#include "class/registries.h"
#include "scenes/alert.h"
#include "support/game_harness.h"
#include "support/passing_heap.h"
#include "support/pixel_checksum.h"
#include "zarn/event/bus.h"
#include "zarn/render/composite_r.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/render/text.h"
#include "zarn/scene.h"

namespace scenes {
namespace {

using namespace std::chrono_literals;

// Where the counter's figure is painted, with room for four digits.
constexpr int kBoxX0 = 290, kBoxY0 = 20, kBoxX1 = 400, kBoxY1 = 64;

// The pixels of the counter's box in a painted frame.
std::uint64_t BoxDigest(const zarn::render::RGBA& frame) {
    zarn::render::RGBA box(kBoxX1 - kBoxX0, kBoxY1 - kBoxY0);
    for (int y = kBoxY0; y < kBoxY1; ++y) {
        for (int x = kBoxX0; x < kBoxX1; ++x) box.Set(x - kBoxX0, y - kBoxY0, frame.At(x, y));
    }
    return zarn::testsupport::PixelChecksum(box);
}

// One painted frame: its counter box, and the changes the test had begun
// and finished when the painting began and when it ended.
struct PaintedBox {
    std::uint64_t box;
    int changesAtStart;
    int changesAtEnd;
};

// The HUD heap, noting the counter box of every frame it paints. Holding
// additions, it lets one more frame be painted before each addition takes
// effect: the draw task at its worst moment, between whatever the adding
// task did before and the addition. Its copies (a new scene's empty heap)
// note into the same record.
class CounterWatch : public zarn::testsupport::PassingHeap {
public:
    struct Record {
        explicit Record(std::shared_ptr<const std::atomic<int>> c) : changes(std::move(c)) {}
        const std::shared_ptr<const std::atomic<int>> changes;
        std::atomic<bool> holding{false};
        std::mutex mutex;
        std::condition_variable painting;
        std::vector<PaintedBox> painted;
    };

    explicit CounterWatch(std::shared_ptr<Record> record) : record_(std::move(record)) {}

    std::shared_ptr<zarn::render::Renderable> Add(std::shared_ptr<zarn::render::Renderable> r, int layer) override {
        if (record_->holding.load()) {
            std::unique_lock lock(record_->mutex);
            const std::size_t seen = record_->painted.size();
            const bool drawn = record_->painting.wait_for(lock, 5s, [&] { return record_->painted.size() > seen; });
            EXPECT_TRUE(drawn) << "no frame was painted while an addition waited";
        }
        return PassingHeap::Add(std::move(r), layer);
    }
    std::shared_ptr<zarn::render::Addable> Copy() const override { return std::make_shared<CounterWatch>(record_); }
    void draw(zarn::render::RGBA& buffer, zarn::render::Point view, int w, int h) override {
        const int atStart = record_->changes->load();
        PassingHeap::draw(buffer, view, w, h);
        const PaintedBox p{BoxDigest(buffer), atStart, record_->changes->load()};
        {
            std::lock_guard lock(record_->mutex);
            record_->painted.push_back(p);
        }
        record_->painting.notify_all();
    }
    std::string String() const override { return "CounterWatch"; }

private:
    const std::shared_ptr<Record> record_;
};

// The alert's counters as the level's rules say they run, kept by the test
// on its own: what the counter must read, or nothing.
class AlertModel {
public:
    void Raise() {
        if (phase_ == Alert::Phase::Calm) phase_ = Alert::Phase::Alerted;
        if (phase_ == Alert::Phase::Alerted) alert_ = 499;
    }
    void Frame() {
        if (phase_ == Alert::Phase::Alerted) {
            if (alert_ > 0) {
                --alert_;
            } else {
                phase_ = Alert::Phase::Cautious;
                caution_ = 999;
            }
        } else if (phase_ == Alert::Phase::Cautious) {
            if (caution_ > 0) --caution_;
            else phase_ = Alert::Phase::Calm;
        }
    }
    Alert::Phase Phase() const { return phase_; }
    std::optional<int> Figure() const {
        if (phase_ == Alert::Phase::Alerted) return alert_;
        if (phase_ == Alert::Phase::Cautious) return caution_;
        return std::nullopt;
    }

private:
    Alert::Phase phase_ = Alert::Phase::Calm;
    int alert_ = 0;
    int caution_ = 0;
};

// A scene holding nothing but the level's alert, its HUD heap watched.
class AlertCounterGame : public zarn::testsupport::GameTest {
protected:
    void StartAlertScene() {
        StartGame({.firstScene = "alertScene", .width = 640, .height = 480, .prepare = [this] {
                       zarn::render::SetDrawStack({std::make_shared<zarn::render::CompositeR>(0, 0),
                                                   std::make_shared<zarn::render::CompositeR>(0, 0),
                                                   zarn::render::NewHeap(false),
                                                   std::make_shared<CounterWatch>(watched)});
                       const auto added = zarn::AddScene(
                           "alertScene", [this](const std::string&, const std::any&) { Build(); },
                           [] { return true; }, [] { return zarn::NextScene{}; });
                       ASSERT_TRUE(added) << added.error().Message();
                   }});
        ASSERT_NE(TheAlert(), nullptr);
        figures.push_back(model.Figure());
    }

    std::shared_ptr<Alert> TheAlert() const {
        std::lock_guard lock(mutex_);
        return alert_;
    }

    // A change the painted frames may overlap: the changes counter is odd
    // while it runs, and what the counter must read afterwards is noted.
    template <class Change>
    void Changing(Change change) {
        changes->fetch_add(1);
        change();
        figures.push_back(model.Figure());
        changes->fetch_add(1);
    }

    // Alerts raised from several tasks at once, all handled.
    void AlertBurst(int tasks) {
        Changing([&] {
            std::latch start(tasks);
            std::vector<std::thread> raisers;
            for (int i = 0; i < tasks; ++i) {
                raisers.emplace_back([&start, i] {
                    start.arrive_and_wait();
                    zarn::event::Trigger("Alert", class_::AlertPayload{40.0 * i, 0});
                });
            }
            for (auto& t : raisers) t.join();
            zarn::event::AwaitIdle();
            model.Raise();
        });
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Changing([&] {
                StepFrames(1);
                model.Frame();
            });
        }
    }

    std::vector<PaintedBox> PaintedFrames() const {
        std::lock_guard lock(watched->mutex);
        return watched->painted;
    }

    // The counter's box as painted showing the figure, or nothing.
    std::uint64_t Expected(std::optional<int> figure) {
        const int key = figure.value_or(-1000);
        if (auto it = references_.find(key); it != references_.end()) return it->second;
        zarn::render::RGBA frame(640, 480);
        frame.Fill({0, 0, 0, 255});
        auto heap = zarn::render::NewHeap(true);
        if (figure) {
            heap->Add(class_::Font("game")->NewStrText(std::to_string(*figure), 300, 50), 0);
        }
        heap->PreDraw();
        heap->draw(frame, {0, 0}, 640, 480);
        return references_[key] = BoxDigest(frame);
    }

    // Every painted frame showed exactly one counter with a figure the
    // counter read at some moment the painting overlapped, or no counter
    // where none ran.
    ::testing::AssertionResult EveryFrameRight() {
        const auto painted = PaintedFrames();
        for (std::size_t i = 0; i < painted.size(); ++i) {
            const PaintedBox& p = painted[i];
            const auto first = static_cast<std::size_t>(p.changesAtStart / 2);
            const auto last = std::min(static_cast<std::size_t>((p.changesAtEnd + 1) / 2), figures.size() - 1);
            bool right = false;
            for (std::size_t s = first; s <= last && !right; ++s) right = p.box == Expected(figures[s]);
            if (!right) {
                return ::testing::AssertionFailure()
                       << "painted frame " << i << " (of " << painted.size() << ", during changes "
                       << p.changesAtStart << " to " << p.changesAtEnd << ") shows no counter it may: it should read "
                       << (figures[first] ? std::to_string(*figures[first]) : "nothing") << " or "
                       << (figures[last] ? std::to_string(*figures[last]) : "nothing");
            }
        }
        return ::testing::AssertionSuccess();
    }

    // What the painted frames are noted against, and where.
    std::shared_ptr<std::atomic<int>> changes = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<CounterWatch::Record> watched = std::make_shared<CounterWatch::Record>(changes);
    AlertModel model;
    // What the counter must read after each change, from the start.
    std::vector<std::optional<int>> figures;

private:
    void Build() {
        ASSERT_TRUE(class_::InstallGameFonts());
        auto alert = Alert::Start([this](const std::string& song) {
            std::lock_guard lock(mutex_);
            songs_.push_back(song);
        });
        std::lock_guard lock(mutex_);
        alert_ = std::move(alert);
    }

    mutable std::mutex mutex_;
    std::shared_ptr<Alert> alert_;
    std::vector<std::string> songs_;
    std::map<int, std::uint64_t> references_;
};

// Alerts from several tasks at once drive the alert, wind it back, meet the
// caution and start the next one after the all-clear; every painted frame
// shows one counter with its figure, even with the draw task painting
// just before each counter is put up.
TEST_F(AlertCounterGame, EveryPaintedFrameShowsOneCounterWithItsFigure) {
    StartAlertScene();
    (void)Frame();
    watched->holding.store(true);

    AlertBurst(4);
    ASSERT_EQ(model.Phase(), Alert::Phase::Alerted);
    (void)Frame();
    Frames(200);
    AlertBurst(3);
    Frames(499);
    (void)Frame();
    EXPECT_EQ(TheAlert()->AlertCountdown()->load(), 0) << "the alert's last frame";
    Frames(1);
    ASSERT_EQ(model.Phase(), Alert::Phase::Cautious);
    EXPECT_EQ(TheAlert()->Now(), Alert::Phase::Cautious);
    (void)Frame();
    Frames(300);
    AlertBurst(4);
    EXPECT_EQ(TheAlert()->CautionCountdown()->load(), 699) << "an alert during the caution starts nothing";
    Frames(700);
    ASSERT_EQ(model.Phase(), Alert::Phase::Calm);
    EXPECT_EQ(TheAlert()->Now(), Alert::Phase::Calm);
    (void)Frame();
    AlertBurst(2);
    Frames(10);
    (void)SaveFrame("alert_counter.png");

    EXPECT_TRUE(EveryFrameRight());
    const auto painted = PaintedFrames();
    EXPECT_GE(painted.size(), 6u);
    EXPECT_EQ(painted.back().box, Expected(489)) << "the next alert's counter, ten frames in";
}

}  // namespace
}  // namespace scenes
