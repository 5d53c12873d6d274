// The game's sound effects, each synthesized for its use. Mono effects are
// built at the rate they are heard: the file's samples, taken in pairs, are
// the frames the sound layer plays.
#include "assetgen/sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "assetgen/footsteps.h"
#include "assetgen/music.h"
#include "assetgen/rng.h"
#include "assetgen/synth.h"

namespace assetgen {

namespace {

using namespace synth;

// How loud each class of sound plays, in LUFS of its loudest window: shots
// and blasts loudest, blows below them, sustained sweeps and the spray's
// hiss under those, signals quieter still, and footsteps quietest. The music
// sits under all of it (its level is integrated over the loop).
constexpr double kWeapon = -12, kBlow = -15, kSustained = -18, kSignal = -20, kStep = -22, kMusic = -22;
// The alert's song lifts the level 1.5 LU over the song it replaces.
constexpr double kAlert = kMusic + 1.5;

// The first few milliseconds of a blow: a burst of bright noise.
double Click(Rng& rng, OnePole& bright, double t, double length) {
    return bright.High(rng.Signed()) * Pluck(t, 0.0003, length / 3);
}

// A struck body: noise through a resonant low-pass whose cutoff falls from
// `from` to `to` Hz as the blow dies, led by a click of `length` seconds.
Buffer Impact(std::size_t n, Rng& rng, double from, double to, double resonance, double decay, double click,
              double length = 0.003) {
    Buffer b(n);
    Filter body(resonance);
    OnePole bright(1500);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        body.Run(rng.Signed(), to + (from - to) * std::exp(-t / (decay * 0.7)));
        b[i] = body.low * Pluck(t, 0.001, decay) + click * Click(rng, bright, t, length);
    }
    return b;
}

// Mixes `part` into `into` so that it brings `share` of the energy of the
// two together (unrelated signals, so their energies add).
void MixShare(Buffer& into, const Buffer& part, double share) {
    const double gain = std::sqrt(share / (1 - share) * Energy(into) / std::max(Energy(part), 1e-30));
    MixAt(into, part, 0, gain, false);
}

// A footfall: the heel's knock, the strike's noise and the sole's scuff
// (footsteps.h), mixed.
Buffer Footstep(std::size_t n, Rng& rng, double tone) {
    const FootstepParts parts = MakeFootstepParts(n, rng, tone);
    Buffer b = parts.heel;
    MixAt(b, parts.strike, 0, 1, false);
    MixAt(b, parts.scuff, 0, 1, false);
    return b;
}

// A shot: a click, a crack between 1 and 4 kHz, the gun's body (a burst
// through a resonant low-pass) and the room answering, all rolled off
// above kShotTopHz.
struct Shot {
    double bodyHz;      // where the body resonates
    double crack;       // how loud the crack is beside the body
    double crackDecay;  // seconds
    double tail;        // seconds of room
    double room;        // how loud the room is
};

// Where shots roll off. A shot is short and plays as loud as the blasts,
// so its crack is brought to full scale and rounded off there: anything
// sharper would leave it a squared click, stepping most of full scale from
// one sample to the next, and a hiss above 8 kHz.
constexpr double kShotTopHz = 5500;

Buffer Gunshot(std::size_t n, Rng& rng, const Shot& shot) {
    Buffer b(n);
    Filter crack(0.8), body(2.2), room(0.9);
    OnePole bright(1500);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double noise = rng.Signed();
        crack.Run(noise, 2200);
        body.Run(rng.Signed(), shot.bodyHz * (1 + 1.2 * std::exp(-t / 0.008)));
        room.Run(noise, 300 * std::exp(-t / 0.2) + 160);
        b[i] = 0.5 * Click(rng, bright, t, 0.003) + shot.crack * crack.band * Pluck(t, 0.0004, shot.crackDecay) +
               1.6 * body.band * Pluck(t, 0.001, 0.045) + shot.room * room.band * Pluck(t, 0.01, shot.tail);
    }
    LowPass(b, kShotTopHz);
    Fade(b, 4, n / 8);
    return b;
}

// Where the blasts roll off: the debris's pops are single samples, whose
// clicks would hiss above 8 kHz.
constexpr double kBlastTopHz = 7000;

// An explosion: the blast (a burst of broad noise between 200 Hz and
// 4 kHz), a falling roar, debris rattling down after it and a short
// sub-bass drop under them, nothing of it above kBlastTopHz. The drop is
// kept small, so the blast carries on a speaker that gives no bass.
Buffer Explosion(std::size_t n, Rng& rng, double size, double crackle) {
    Buffer b(n);
    Filter roar(0.7), blast(0.5), debris(0.9);
    double phase = 0, grain = 0, grainDecay = 1;
    const double length = Seconds(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double fall = std::exp(-t / (length * 0.35));
        roar.Run(rng.Signed(), 200 + 3800 * fall);
        blast.Run(rng.Signed(), 1000);
        phase += (30 + 60 * fall) / kRate;
        const double sub = std::sin(kTau * phase) * Pluck(t, 0.004, length * 0.15 * size);
        // Debris: grains of 2 to 10 ms, thinning out as the blast dies.
        if (rng.Chance(crackle * fall * 0.004)) grain = rng.Signed(), grainDecay = 0.002 + 0.008 * rng.Unit();
        grain *= std::exp(-1 / (grainDecay * kRate));
        debris.Run(rng.Signed(), 1800 + 1400 * fall);
        const double pop = rng.Chance(crackle * fall * 0.01) ? rng.Signed() * 0.5 * fall : 0;
        b[i] = 1.2 * roar.low * Pluck(t, 0.002, length * 0.25 * size) + 1.6 * blast.band * Pluck(t, 0.001, 0.06 + 0.05 * size) +
               1.5 * debris.band * grain + 0.5 * sub + pop;
    }
    LowPass(b, kBlastTopHz);
    Fade(b, 8, n / 5);
    return b;
}

// The flash and EMP grenades: a short blast of noise between 150 Hz and
// 4 kHz, its top closing as it dies, on a thump that falls from 140 to
// 60 Hz (a fifth of the energy) and an electric crackle, sparks of 2 to
// 3 kHz over the first 40 ms. Nothing of it hisses above kBlastTopHz.
Buffer FlashBlast(std::size_t n, Rng& rng) {
    Buffer blast(n), thump(n), crackle(n);
    Filter roar(0.6), sparks(1.2);
    OnePole rumble(150);
    double phase = 0, spark = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double fall = std::exp(-t / 0.04);
        roar.Run(rng.Signed(), 700 + 3000 * fall);
        blast[i] = rumble.High(roar.low) * Pluck(t, 0.001, 0.05);
        phase += (60 + 80 * fall) / kRate;
        thump[i] = std::sin(kTau * phase) * Pluck(t, 0.002, 0.045);
        if (rng.Chance(0.02 * fall)) spark = rng.Signed();
        spark *= 0.995;
        sparks.Run(spark * rng.Signed(), 2500);
        crackle[i] = sparks.band * Pluck(t, 0.0005, 0.04);
    }
    MixShare(blast, crackle, 0.1);
    MixShare(blast, thump, 0.2);
    LowPass(blast, kBlastTopHz);
    Fade(blast, 4, n / 5);
    return blast;
}

// Grit: broad noise, rolled off gently above `hz`, that keeps a struck
// body from ringing at one pitch.
Buffer Grit(std::size_t n, Rng& rng, double hz, double decay) {
    Buffer b(n);
    OnePole soft(hz), rumble(150);
    for (std::size_t i = 0; i < n; ++i) b[i] = rumble.High(soft.Low(rng.Signed())) * Pluck(Seconds(i), 0.0005, decay);
    return b;
}

// Where blows and the bounce roll off: their clicks and grit keep their
// bite below it and do not hiss above it.
constexpr double kBlowTopHz = 6500;

// A body blow: a thud of noise through a barely resonant low pass, with a
// crunch of broad grit on top and a quiet click; what lies under 250 Hz
// thinned, so the body sits between 300 Hz and 3 kHz.
Buffer Hit(std::size_t n, Rng& rng, double from, double to, double decay, double crunch) {
    Buffer b = Impact(n, rng, from, to, 0.8, decay, 0.4, 0.004);
    MixAt(b, Grit(n, rng, 2500, decay * 0.6), 0, crunch, false);
    LowPass(b, kBlowTopHz);
    OnePole boom(250);
    for (double& v : b) v = boom.High(v);
    Fade(b, 4, n / 6);
    return b;
}

// Where the swishes roll off: the blade's scrape keeps its bite below it
// and does not hiss above it.
constexpr double kSwishTopHz = 8000;

// A swish of air ending on the blow: a blade's bite (a scrape of bright
// noise) or a fist's thud.
Buffer Swish(std::size_t n, Rng& rng, bool blade) {
    Buffer b(n);
    Filter air(2.5), scrape(1.6);
    const double length = Seconds(n);
    const Buffer thud = Impact(n, rng, 520, 200, 2.4, 0.03, 0.4);
    const std::size_t blow = Frames(length * 0.55);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double x = t / (length * 0.6);
        const double bell = x < 1 ? std::sin(kPi * x) : 0;
        air.Run(rng.Signed(), 700 + 3500 * std::min(x, 1.0));
        double v = air.band * bell * 0.8;
        const double after = t - length * 0.55;
        if (blade) {
            scrape.Run(rng.Signed(), 4600 - 1500 * std::min(std::max(after, 0.0) / 0.04, 1.0));
            v += 0.7 * scrape.band * Pluck(after, 0.001, 0.018);
            if (i >= blow) v += 0.35 * thud[i - blow];
        } else if (i >= blow) {
            v += thud[i - blow];
        }
        b[i] = v;
    }
    LowPass(b, kSwishTopHz);
    Fade(b, 32, n / 8);
    return b;
}

// Refusals: short falling pulse tones on one voice, so the second note
// picks up the first one's phase; each note fades before the next. The
// narrower the pulse (`duty`), the more of the tone lies in its upper
// harmonics.
Buffer Refusal(std::size_t n, std::initializer_list<double> notes, double each, double duty) {
    Buffer b(n);
    Voice v(Wave::Square, duty);
    OnePole soft(3000);
    const std::vector<double> list(notes);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const std::size_t k = std::min(static_cast<std::size_t>(t / each), list.size() - 1);
        const double local = t - k * each;
        b[i] = soft.Low(v.Next(NoteHz(list[k]))) * Gate(local, 0.003, each * 0.8, each * 0.15);
    }
    Fade(b, 8, n / 10);
    return b;
}

// A pickup: a quick rising arpeggio on one voice; each note fades out over
// its last 4 ms before the next one starts.
Buffer Pickup(std::size_t n) {
    Buffer b(n);
    Voice v(Wave::Square, 0.25);
    const double notes[] = {76, 83, 88};
    const double each = Seconds(n) / 3;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const int k = std::min(2, static_cast<int>(t / each));
        const double local = t - k * each;
        const double release = std::clamp((each - local) / 0.004, 0.0, 1.0);
        b[i] = v.Next(NoteHz(notes[k])) * Pluck(local, 0.002, each * 0.8) * release;
    }
    Fade(b, 8, n / 8);
    return b;
}

// Power up (rising) or down (falling): `style` picks a smooth sweep with
// vibrato, a stepped arpeggio or a whine with a wobble.
Buffer Power(std::size_t n, bool up, int style) {
    Buffer b(n);
    Voice main(style == 1 ? Wave::Triangle : Wave::Square, 0.3), sub(Wave::Sine);
    Filter f(1.5);
    const double length = Seconds(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double x = up ? t / length : 1 - t / length;
        double midi = 45 + 36 * x;
        if (style == 1) midi = 48 + 12 * std::floor(x * 4) / 1 + (static_cast<int>(t * 24) % 3) * 4;
        const double vib = style == 0 ? 0.3 * std::sin(kTau * 6 * t) : style == 2 ? 1.5 * std::sin(kTau * 11 * t) : 0;
        const double hz = NoteHz(midi + vib);
        f.Run(main.Next(hz), 600 + 4000 * x);
        const double env = up ? Gate(t, 0.02, length * 0.85, length * 0.15) : Gate(t, 0.005, length * 0.7, length * 0.3);
        b[i] = (0.7 * f.low + 0.3 * sub.Next(hz / 2)) * env;
    }
    Fade(b, 16, n / 20);
    return b;
}

// The sprayer's hiss: an even level of noise between 3 and 6 kHz, up to
// full within a millisecond and held for 400 ms before it closes. The gun
// starts it again on every shot it fires while the trigger is held, 100 to
// 170 ms apart, so each start finds the last one still at full level: the
// hiss runs on without a gap or a dip.
Buffer Spray(std::size_t n, Rng& rng) {
    Buffer b(n, 0.0);
    Filter first(1.4), second(1.4);
    const std::size_t heard = std::min(n, Frames(0.55));
    for (std::size_t i = 0; i < heard; ++i) {
        const double t = Seconds(i);
        first.Run(rng.Signed(), 3900);
        second.Run(first.band, 3900);
        b[i] = second.band * Gate(t, 0.0005, 0.4, 0.15);
    }
    return b;
}

// Breaking glass: a noisy crash and scattered high pings, placed per channel.
Buffer Glass(std::size_t n, Rng& rng, double pingsAt) {
    Buffer b(n);
    OnePole hp(2500);
    struct Ping { double at, hz, decay; };
    std::vector<Ping> pings;
    for (int k = 0; k < 10; ++k) pings.push_back({rng.Unit() * pingsAt, 2500 + rng.Unit() * 4500, 0.01 + rng.Unit() * 0.04});
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        double v = hp.High(rng.Signed()) * Pluck(t, 0.001, 0.03);
        for (const Ping& p : pings) {
            if (t >= p.at) v += 0.3 * std::sin(kTau * p.hz * (t - p.at)) * Pluck(t - p.at, 0.0005, p.decay);
        }
        b[i] = v;
    }
    Fade(b, 4, n / 8);
    return b;
}

Buffer Blip(std::size_t n) {
    Buffer b(n);
    Voice v(Wave::Square, 0.5);
    for (std::size_t i = 0; i < n; ++i) b[i] = v.Next(880) * Pluck(Seconds(i), 0.001, 0.008);
    Fade(b, 4, n / 4);
    return b;
}

// A grenade bouncing: a hollow knock of low-resonance noise and grit, and
// a smaller one as it hops again.
Buffer Bounce(std::size_t n, Rng& rng) {
    Buffer b = Impact(n, rng, 560, 360, 1.1, 0.022, 0.8);
    MixAt(b, Grit(n, rng, 3000, 0.012), 0, 0.8, false);
    const std::size_t again = Frames(0.085);
    if (again < n) {
        Buffer hop = Impact(n - again, rng, 660, 420, 1.1, 0.014, 0.3);
        MixAt(hop, Grit(n - again, rng, 3000, 0.008), 0, 0.5, false);
        MixAt(b, hop, again, 0.35, false);
    }
    LowPass(b, kBlowTopHz);
    Fade(b, 4, n / 6);
    return b;
}

using Make = std::function<Buffer(std::size_t frames, Rng& rng)>;

struct MonoSound {
    Make make;
    double lufs;
};

const std::map<std::string, MonoSound, std::less<>>& MonoSounds() {
    auto power = [](bool up, int style) {
        return MonoSound{[up, style](std::size_t n, Rng&) { return Power(n, up, style); }, kSustained};
    };
    static const std::map<std::string, MonoSound, std::less<>> sounds = [&] {
        std::map<std::string, MonoSound, std::less<>> all = {
            {"Bounce_1.wav", {Bounce, kBlow}},
            {"Default.wav", {[](std::size_t n, Rng&) { return Blip(n); }, kSignal}},
            {"Explosion_1.wav", {[](std::size_t n, Rng& r) { return Explosion(n, r, 1.0, 3.0); }, kWeapon}},
            {"Explosion_2.wav", {[](std::size_t n, Rng& r) { return Explosion(n, r, 0.8, 8.0); }, kWeapon}},
            {"Explosion_3.wav", {FlashBlast, kWeapon}},
            {"Glass.wav", {[](std::size_t n, Rng& r) { return Glass(n, r, Seconds(n) * 0.5); }, kBlow}},
            // The rifle cracks harder than the pistol; the pistol's room rings longer.
            {"Gunshot_1.wav", {[](std::size_t n, Rng& r) { return Gunshot(n, r, {230, 2.2, 0.014, 0.04, 0.5}); }, kWeapon}},
            {"Gunshot_2.wav", {[](std::size_t n, Rng& r) { return Gunshot(n, r, {300, 1.0, 0.008, 0.16, 1.1}); }, kWeapon}},
            {"Gunshot_3.wav", {[](std::size_t n, Rng& r) { return Gunshot(n, r, {210, 1.4, 0.02, 0.09, 0.8}); }, kWeapon}},
            {"Hit_1.wav", {[](std::size_t n, Rng& r) { return Hit(n, r, 900, 340, 0.04, 0.4); }, kBlow}},
            {"Hit_2.wav", {[](std::size_t n, Rng& r) { return Hit(n, r, 800, 300, 0.028, 0.9); }, kBlow}},
            {"Knife_1.wav", {[](std::size_t n, Rng& r) { return Swish(n, r, true); }, kBlow}},
            {"Punch_1.wav", {[](std::size_t n, Rng& r) { return Swish(n, r, false); }, kBlow}},
            {"Nope_1.wav", {[](std::size_t n, Rng&) { return Refusal(n, {45}, Seconds(n), 0.15); }, kSignal}},
            {"Nope_2.wav", {[](std::size_t n, Rng&) { return Refusal(n, {57, 52}, Seconds(n) / 2, 0.35); }, kSignal}},
            {"Pickup_1.wav", {[](std::size_t n, Rng&) { return Pickup(n); }, kSignal}},
            {"Powerup_1.wav", power(true, 0)},
            {"Powerup_2.wav", power(true, 1)},
            {"Powerup_3.wav", power(true, 2)},
            {"Powerdown_1.wav", power(false, 0)},
            {"Powerdown_2.wav", power(false, 1)},
            {"Powerdown_3.wav", power(false, 2)},
            {"Wave_1.wav", {Spray, kSustained}},
            {"music.wav", {[](std::size_t n, Rng&) { return Jingle(n); }, kSignal}},
        };
        for (const auto& [name, tone] : FootstepTones()) {
            all.emplace(std::string(name), MonoSound{[tone](std::size_t n, Rng& r) { return Footstep(n, r, tone); }, kStep});
        }
        return all;
    }();
    return sounds;
}

// Stereo files: the two music loops, the loops and calls named by no code,
// and the second glass.
struct StereoLevel {
    double lufs;
    Meter meter;
};

const std::map<std::string, StereoLevel, std::less<>>& StereoLevels() {
    static const std::map<std::string, StereoLevel, std::less<>> levels = {
        {"level3.wav", {kMusic, Meter::Integrated}},  {"alert3.wav", {kAlert, Meter::Integrated}},
        {"drums_1.wav", {kMusic, Meter::Integrated}}, {"drums_2.wav", {kMusic, Meter::Integrated}},
        {"beep_1.wav", {kMusic, Meter::Integrated}},  {"noise_1.wav", {kMusic, Meter::Integrated}},
        {"goon_1.wav", {kSustained, Meter::LoudestWindow}}, {"Glass2.wav", {kBlow, Meter::LoudestWindow}},
    };
    return levels;
}

StereoBuffers MakeStereo(std::string_view name, std::size_t frames) {
    if (name == "level3.wav") return LevelLoop(frames);
    if (name == "alert3.wav") return AlertLoop(frames);
    if (name == "drums_1.wav") return DrumLoop(frames, 1);
    if (name == "drums_2.wav") return DrumLoop(frames, 2);
    if (name == "beep_1.wav") return Beeps(frames);
    if (name == "noise_1.wav") return Static(frames);
    if (name == "goon_1.wav") return GuardCall(frames);
    if (name == "Glass2.wav") {
        Rng left(std::string(name) + "L"), right(std::string(name) + "R");
        const double at = Seconds(frames) * 0.6;
        StereoBuffers glass{Glass(frames, left, at), Glass(frames, right, at)};
        Settle(glass.left, 20, Frames(0.002));
        Settle(glass.right, 20, Frames(0.002));
        return glass;
    }
    throw std::runtime_error("no sound for " + std::string(name));
}

}  // namespace

std::vector<std::int16_t> MakeSound(const SoundEntry& entry) {
    const std::size_t samples = entry.dataBytes / 2;
    Rng rng(entry.name);
    if (entry.channels == 1) {
        const auto found = MonoSounds().find(entry.name);
        if (found == MonoSounds().end()) throw std::runtime_error("no sound for " + std::string(entry.name));
        const MonoSound& sound = found->second;
        Buffer b = sound.make(MonoFrames(entry), rng);
        Settle(b, kSettleHz, kSettleEdge);
        // Rounding off peaks can leave an offset; taking it away can lift
        // a peak a little, which is then scaled back under full scale. A
        // second round makes up the level those two took.
        for (int round = 0; round < kLevelRounds; ++round) {
            SetLoudness({&b}, sound.lufs, Meter::LoudestWindow);
            Settle(b, kSettleHz, kSettleEdge);
            Normalise(b, std::min(Peak(b), 0.97));
        }
        return MonoAsPairs(b, samples);
    }
    const std::size_t frames = samples / 2;
    const auto level = StereoLevels().find(entry.name);
    if (level == StereoLevels().end()) throw std::runtime_error("no sound for " + std::string(entry.name));
    StereoBuffers s = MakeStereo(entry.name, frames);
    SetLoudness({&s.left, &s.right}, level->second.lufs, level->second.meter);
    return Stereo(s.left, s.right, frames);
}

SoundClass ClassOf(std::string_view name) {
    double lufs = 0;
    bool integrated = false;
    if (const auto mono = MonoSounds().find(name); mono != MonoSounds().end()) {
        lufs = mono->second.lufs;
    } else if (const auto stereo = StereoLevels().find(name); stereo != StereoLevels().end()) {
        lufs = stereo->second.lufs;
        integrated = stereo->second.meter == Meter::Integrated;
    } else {
        throw std::runtime_error("no sound for " + std::string(name));
    }
    if (integrated) return {lufs == kAlert ? "the alert's song" : "music and loops", lufs, true};
    if (lufs == kWeapon) return {"guns and explosions", lufs, false};
    if (lufs == kBlow) return {"blows", lufs, false};
    if (lufs == kSustained) return {"sustained", lufs, false};
    if (lufs == kSignal) return {"signals", lufs, false};
    return {"footsteps", lufs, false};
}

}  // namespace assetgen
