#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "ui/element.h"

// The level-wide alert. An "Alert" from any enemy starts the alert song and
// a counter at the top of the screen; when it runs out the level turns
// cautious ("Caution") with a counter of its own, and when that runs out
// the enemies stand down ("AlertOff") and the level song returns. An alert
// during an alert only winds its counter back; one during the caution
// starts nothing.
//
// One lock makes each step whole: an alert's test and start, and each
// frame's count, so a burst of alerts starts one alert and a count never
// overwrites an alert's reset. The draw task takes no lock: it reads the
// counter's figures, which are atomics, and the alert and the caution share
// one counter, so no frame falls between two. The level's end is taken under it too: no
// song starts once the level is over, whatever handler is still running.
//
//   auto alert = Alert::Start(music);   // level start
//   ...
//   alert->End();                        // level end
namespace scenes {

inline constexpr char LevelSong[] = "level3.wav";
inline constexpr char AlertSong[] = "alert3.wav";

class Alert {
public:
    // Stops the playing song and starts the named one on the level's music.
    using SongSwitch = std::function<void(const std::string& song)>;

    enum class Phase { Calm, Alerted, Cautious };

    explicit Alert(SongSwitch switchSong);

    // A fresh level's alert, bound for everyone to "Alert" and to
    // "EnterFrame" (its counters).
    static std::shared_ptr<Alert> Start(SongSwitch switchSong);

    void OnAlert();
    // One logic frame: the running counter moves on, unless the world is
    // held. False once the level is over, for the frame handler to go.
    bool Tick();
    // The level is over: nothing starts or counts from now on.
    void End();

    Phase Now() const;
    std::shared_ptr<const std::atomic<int>> AlertCountdown() const { return alertCountdown_; }
    std::shared_ptr<const std::atomic<int>> CautionCountdown() const { return cautionCountdown_; }

private:
    // One counter from the alert's start to the all-clear, reading the
    // alert's figure and then the caution's.
    void ShowCounter();
    void HideCounter();

    mutable std::mutex mutex_;
    SongSwitch switchSong_;
    bool over_ = false;
    Phase phase_ = Phase::Calm;
    // Atomics because the counter texts read them at every draw.
    std::shared_ptr<std::atomic<int>> alertCountdown_;
    std::shared_ptr<std::atomic<int>> cautionCountdown_;
    // Whether the counter reads the caution's figure.
    std::shared_ptr<std::atomic<bool>> cautious_;
    std::shared_ptr<ui::UI> counter_;
};

}  // namespace scenes
