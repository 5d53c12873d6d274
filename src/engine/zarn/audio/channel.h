#pragma once

#include <memory>
#include <tuple>
#include <vector>

#include "intrange/intrange.h"
#include "zarn/zarnerr/zarnerr.h"

// Sound channels: a player task per channel plays one of a fixed list of
// sounds whenever a signal arrives, then pauses for a delay before it takes
// the next. Two kinds differ in what a sender meets during the pause:
//
// - waiting: the sender waits until the player takes its signal;
// - dropping: the sender never waits; a signal that arrives while the
//   player is busy with a sound or inside the pause after it is dropped, and
//   one that arrives while it is ready always plays.
//
//   auto [ch, err] = GetWavChannel(gameFont, intrange::NewConstant(100), {"Shot_1.wav"});
//   ch.Send(audio::PosSignal(0, x, y));
namespace zarn::audio {

class ChannelSignal {
public:
    virtual ~ChannelSignal() = default;
    // Which of the channel's sounds.
    virtual int GetIndex() const = 0;
    // (positional, x, y).
    virtual std::tuple<bool, double, double> GetPos() const = 0;
};

class Signal : public ChannelSignal {
public:
    explicit Signal(int index) : Index(index) {}
    int GetIndex() const override { return Index; }
    std::tuple<bool, double, double> GetPos() const override { return {false, 0.0, 0.0}; }

    int Index;
};

class PosSignal : public Signal {
public:
    PosSignal(int index, double x, double y) : Signal(index), X(x), Y(y) {}
    std::tuple<bool, double, double> GetPos() const override { return {true, X, Y}; }

    double X;
    double Y;
};

struct Audio;

// A handle on a channel; copies share it. When the last copy goes, the
// player task ends and waiting senders return false.
class WavChannel {
public:
    // A channel with no player: every Send returns false at once. It is what
    // a caller gets for sounds that are not loaded.
    WavChannel() = default;

    // True when the player took the signal. A waiting channel blocks until
    // then; a dropping one returns at once.
    bool Send(const ChannelSignal& signal) const;
    bool Dropping() const;
    // Ends the player task now: waiting senders return false and later sends
    // are refused. Dropping the last handle does the same.
    void Close() const;

    struct Core;

private:
    friend WavChannel StartWavChannel(std::vector<Audio> sounds, intrange::RangePtr delay, bool dropping);
    struct Handle;
    explicit WavChannel(std::shared_ptr<Handle> handle) : handle_(std::move(handle)) {}

    std::shared_ptr<Handle> handle_;
};

// A channel and, when it could not be made, why; the channel is then one
// with no player, so sending on it never blocks.
struct ChannelResult {
    WavChannel channel;
    Status err;
};

// Starts a player task over the sounds. The delay is polled, in
// milliseconds, after every sound, from a generator of the channel's own
// (seeded once from the shared source, here), so sounds never shift what
// others draw; a signal whose position is given moves that sound there for
// it and later plain signals. A missing delay is 0.
WavChannel StartWavChannel(std::vector<Audio> sounds, intrange::RangePtr delay, bool dropping);

}  // namespace zarn::audio
