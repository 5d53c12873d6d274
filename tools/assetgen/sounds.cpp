// The game's sound effects, each synthesized for its use. Mono effects are
// built at the rate they are heard: the file's samples, taken in pairs, are
// the frames the sound layer plays.
#include "assetgen/sounds.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "assetgen/music.h"
#include "assetgen/rng.h"
#include "assetgen/synth.h"

namespace assetgen {

namespace {

using namespace synth;

double Seconds(std::size_t i) { return static_cast<double>(i) / kRate; }

// A soft thud: filtered noise and a low knock. `tone` shifts the surface.
Buffer Footstep(std::size_t n, Rng& rng, double tone) {
    Buffer b(n);
    Filter f(0.9);
    const double hz = 70 + 40 * tone + rng.Signed() * 8;
    const double cutoff = 700 + 900 * tone + rng.Signed() * 150;
    const double scuff = 0.03 + rng.Unit() * 0.02;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        f.Run(rng.Signed(), cutoff * (1 - 0.5 * t / (Seconds(n) + 1e-9)));
        const double knock = std::sin(kTau * hz * t * (1 - t)) * Pluck(t, 0.002, 0.025);
        const double grit = f.low * (Pluck(t, 0.003, scuff) + 0.4 * Pluck(t - 0.035, 0.004, 0.02));
        b[i] = 0.9 * knock + 1.6 * grit;
    }
    Fade(b, 16, n / 6);
    Normalise(b, 0.55);
    return b;
}

// A shot: a bright crack, a low body, and a tail as the room answers.
Buffer Gunshot(std::size_t n, Rng& rng, double body, double crackDecay, double tail) {
    Buffer b(n);
    Filter crack(0.8), room(0.6);
    OnePole dc(30);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double noise = rng.Signed();
        crack.Run(noise, 7000 * std::exp(-t / 0.03) + 600);
        room.Run(noise, 900 * std::exp(-t / 0.2) + 200);
        const double thump = std::sin(kTau * (body * t - body * 0.6 * t * t * 8)) * Pluck(t, 0.001, 0.04);
        b[i] = dc.High(1.4 * crack.low * Pluck(t, 0.0005, crackDecay) + 0.9 * thump +
                       0.7 * room.low * Pluck(t, 0.01, tail));
    }
    Fade(b, 4, n / 8);
    Normalise(b, 0.9);
    return b;
}

// An explosion: a falling roar of noise over a sub-bass drop, with crackles.
Buffer Explosion(std::size_t n, Rng& rng, double size, double crackle) {
    Buffer b(n);
    Filter roar(0.7);
    OnePole dc(20);
    double phase = 0;
    const double length = Seconds(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double fall = std::exp(-t / (length * 0.35));
        roar.Run(rng.Signed(), 200 + 3800 * fall);
        phase += (30 + 60 * fall) / kRate;
        const double sub = std::sin(kTau * phase) * Pluck(t, 0.004, length * 0.3 * size);
        const double pop = rng.Chance(crackle * fall * 0.01) ? rng.Signed() * 0.5 * fall : 0;
        b[i] = dc.High(1.5 * roar.low * Pluck(t, 0.002, length * 0.25 * size) + 0.8 * sub + pop);
    }
    Fade(b, 8, n / 5);
    Normalise(b, 0.95);
    return b;
}

// A bright pop with a falling zap: the flash and EMP grenades.
Buffer Zap(std::size_t n, Rng& rng) {
    Buffer b(n);
    Voice zap(Wave::Saw);
    OnePole hp(400);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double hz = 2400 * std::exp(-t / 0.04) + 180;
        b[i] = 0.6 * zap.Next(hz) * Pluck(t, 0.001, 0.05) + hp.High(rng.Signed()) * Pluck(t, 0.0005, 0.02);
    }
    Fade(b, 4, n / 5);
    Normalise(b, 0.9);
    return b;
}

// A body blow: a pitched thump with a crunch on top.
Buffer Hit(std::size_t n, Rng& rng, double from, double to, double crunch) {
    Buffer b(n);
    Filter f(1.2);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        phase += (to + (from - to) * std::exp(-t / 0.02)) / kRate;
        f.Run(rng.Signed(), 1800);
        b[i] = std::sin(kTau * phase) * Pluck(t, 0.001, 0.05) + crunch * f.band * Pluck(t, 0.001, 0.015);
    }
    Fade(b, 4, n / 6);
    Normalise(b, 0.85);
    return b;
}

// A swish of air, optionally ending on a thump (a punch) or a ring (a blade).
Buffer Swish(std::size_t n, Rng& rng, bool blade) {
    Buffer b(n);
    Filter f(2.5);
    const double length = Seconds(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double x = t / (length * 0.6);
        const double bell = x < 1 ? std::sin(kPi * x) : 0;
        f.Run(rng.Signed(), 700 + 3500 * std::min(x, 1.0));
        double v = f.band * bell * 0.8;
        const double after = t - length * 0.55;
        if (blade) {
            v += 0.25 * std::sin(kTau * 3150 * t) * Pluck(after, 0.002, 0.06);
            v += 0.15 * std::sin(kTau * 4720 * t) * Pluck(after, 0.002, 0.04);
        } else {
            v += 0.9 * std::sin(kTau * (150 - 60 * std::min(after * 20, 1.0)) * t) * Pluck(after, 0.001, 0.04);
        }
        b[i] = v;
    }
    Fade(b, 32, n / 8);
    Normalise(b, 0.8);
    return b;
}

// Refusals: short falling square tones.
Buffer Refusal(std::size_t n, std::initializer_list<double> notes, double each) {
    Buffer b(n);
    Voice v(Wave::Square, 0.35);
    OnePole soft(3000);
    const std::vector<double> list(notes);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const std::size_t k = std::min(static_cast<std::size_t>(t / each), list.size() - 1);
        const double local = t - k * each;
        b[i] = soft.Low(v.Next(NoteHz(list[k]))) * Gate(local, 0.003, each * 0.8, each * 0.15);
    }
    Fade(b, 8, n / 10);
    Normalise(b, 0.6);
    return b;
}

// A pickup: a quick rising arpeggio.
Buffer Pickup(std::size_t n) {
    Buffer b(n);
    Voice v(Wave::Square, 0.25);
    const double notes[] = {76, 83, 88};
    const double each = Seconds(n) / 3;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const int k = std::min(2, static_cast<int>(t / each));
        b[i] = v.Next(NoteHz(notes[k])) * Pluck(t - k * each, 0.002, each * 0.8);
    }
    Fade(b, 8, n / 8);
    Normalise(b, 0.5);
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
    Normalise(b, 0.55);
    return b;
}

// A spray's hiss, swelling in and out.
Buffer Spray(std::size_t n, Rng& rng) {
    Buffer b(n);
    Filter f(0.9);
    const double length = Seconds(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        f.Run(rng.Signed(), 3200 + 800 * std::sin(kTau * 3 * t));
        const double wobble = 0.8 + 0.2 * std::sin(kTau * 7 * t);
        b[i] = (f.band + 0.3 * f.high) * Gate(t, 0.04, length * 0.8, length * 0.2) * wobble;
    }
    Fade(b, 32, n / 10);
    Normalise(b, 0.6);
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
    Normalise(b, 0.7);
    return b;
}

Buffer Blip(std::size_t n) {
    Buffer b(n);
    Voice v(Wave::Square, 0.5);
    for (std::size_t i = 0; i < n; ++i) b[i] = v.Next(880) * Pluck(Seconds(i), 0.001, 0.008);
    Fade(b, 4, n / 4);
    Normalise(b, 0.4);
    return b;
}

// A bounce: a hollow knock that drops in pitch.
Buffer Bounce(std::size_t n, Rng& rng) {
    Buffer b(n);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        phase += (110 + 260 * std::exp(-t / 0.03)) / kRate;
        b[i] = std::sin(kTau * phase) * Pluck(t, 0.001, 0.04) + 0.3 * rng.Signed() * Pluck(t, 0.0005, 0.004);
    }
    Fade(b, 4, n / 6);
    Normalise(b, 0.75);
    return b;
}

using Mono = std::function<Buffer(std::size_t frames, Rng& rng)>;

const std::map<std::string, Mono, std::less<>>& MonoSounds() {
    static const std::map<std::string, Mono, std::less<>> sounds = {
        {"Bounce_1.wav", Bounce},
        {"Default.wav", [](std::size_t n, Rng&) { return Blip(n); }},
        {"Explosion_1.wav", [](std::size_t n, Rng& r) { return Explosion(n, r, 1.0, 3.0); }},
        {"Explosion_2.wav", [](std::size_t n, Rng& r) { return Explosion(n, r, 0.8, 8.0); }},
        {"Explosion_3.wav", Zap},
        {"Footstep_1.wav", [](std::size_t n, Rng& r) { return Footstep(n, r, 0.2); }},
        {"Footstep_2.wav", [](std::size_t n, Rng& r) { return Footstep(n, r, 0.5); }},
        {"Footstep_3.wav", [](std::size_t n, Rng& r) { return Footstep(n, r, 0.4); }},
        {"Footstep_4.wav", [](std::size_t n, Rng& r) { return Footstep(n, r, 0.6); }},
        {"Footstep_5.wav", [](std::size_t n, Rng& r) { return Footstep(n, r, 0.25); }},
        {"Footstep_6.wav", [](std::size_t n, Rng& r) { return Footstep(n, r, 0.15); }},
        {"Footstep_7.wav", [](std::size_t n, Rng& r) { return Footstep(n, r, 0.3); }},
        {"Footstep_8.wav", [](std::size_t n, Rng& r) { return Footstep(n, r, 0.9); }},
        {"Glass.wav", [](std::size_t n, Rng& r) { return Glass(n, r, Seconds(n) * 0.5); }},
        {"Gunshot_1.wav", [](std::size_t n, Rng& r) { return Gunshot(n, r, 160, 0.02, 0.04); }},
        {"Gunshot_2.wav", [](std::size_t n, Rng& r) { return Gunshot(n, r, 220, 0.012, 0.15); }},
        {"Gunshot_3.wav", [](std::size_t n, Rng& r) { return Gunshot(n, r, 110, 0.04, 0.08); }},
        {"Hit_1.wav", [](std::size_t n, Rng& r) { return Hit(n, r, 220, 80, 0.6); }},
        {"Hit_2.wav", [](std::size_t n, Rng& r) { return Hit(n, r, 300, 60, 1.2); }},
        {"Knife_1.wav", [](std::size_t n, Rng& r) { return Swish(n, r, true); }},
        {"Punch_1.wav", [](std::size_t n, Rng& r) { return Swish(n, r, false); }},
        {"Nope_1.wav", [](std::size_t n, Rng&) { return Refusal(n, {45}, Seconds(n)); }},
        {"Nope_2.wav", [](std::size_t n, Rng&) { return Refusal(n, {57, 52}, Seconds(n) / 2); }},
        {"Pickup_1.wav", [](std::size_t n, Rng&) { return Pickup(n); }},
        {"Powerup_1.wav", [](std::size_t n, Rng&) { return Power(n, true, 0); }},
        {"Powerup_2.wav", [](std::size_t n, Rng&) { return Power(n, true, 1); }},
        {"Powerup_3.wav", [](std::size_t n, Rng&) { return Power(n, true, 2); }},
        {"Powerdown_1.wav", [](std::size_t n, Rng&) { return Power(n, false, 0); }},
        {"Powerdown_2.wav", [](std::size_t n, Rng&) { return Power(n, false, 1); }},
        {"Powerdown_3.wav", [](std::size_t n, Rng&) { return Power(n, false, 2); }},
        {"Wave_1.wav", Spray},
        {"music.wav", [](std::size_t n, Rng&) { return Jingle(n); }},
    };
    return sounds;
}

}  // namespace

std::vector<std::int16_t> MakeSound(const SoundEntry& entry) {
    const std::size_t samples = entry.dataBytes / 2;
    Rng rng(entry.name);
    if (entry.channels == 1) {
        const auto found = MonoSounds().find(entry.name);
        if (found == MonoSounds().end()) throw std::runtime_error("no sound for " + std::string(entry.name));
        return MonoAsPairs(found->second((samples + 1) / 2, rng), samples);
    }
    const std::size_t frames = samples / 2;
    const StereoBuffers s = [&]() -> StereoBuffers {
        if (entry.name == "level3.wav") return LevelLoop(frames);
        if (entry.name == "alert3.wav") return AlertLoop(frames);
        if (entry.name == "drums_1.wav") return DrumLoop(frames, 1);
        if (entry.name == "drums_2.wav") return DrumLoop(frames, 2);
        if (entry.name == "beep_1.wav") return Beeps(frames);
        if (entry.name == "noise_1.wav") return Static(frames);
        if (entry.name == "goon_1.wav") return GuardCall(frames);
        if (entry.name == "Glass2.wav") {
            Rng left(std::string(entry.name) + "L"), right(std::string(entry.name) + "R");
            const double at = Seconds(frames) * 0.6;
            return {Glass(frames, left, at), Glass(frames, right, at)};
        }
        throw std::runtime_error("no sound for " + std::string(entry.name));
    }();
    return Stereo(s.left, s.right, frames);
}

}  // namespace assetgen
