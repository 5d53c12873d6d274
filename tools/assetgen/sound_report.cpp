/*
 * Builds the generator's text report on its sounds. Each made sound's interleaved 16-bit samples
 * become left and right fractions of full scale. They are measured for level, level through a 200
 * Hz high pass, peak, largest sample step, band shares, flatness, resonance and attack, and each
 * sound gets one row of the main table. The same pass widens each sound class's level range and,
 * for sounds whose names pick them out, adds lines to the sections on footsteps, blasts, blows,
 * the spray, refusals and music. The class ranges and then those sections follow the table.
 */
#include "assetgen/sound_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "assetgen/footsteps.h"
#include "assetgen/loudness.h"
#include "assetgen/sounds.h"
#include "assetgen/frequency_power.h"

namespace assetgen {

namespace {

using measure::FrequencyPower;

// A double copy of the sample rate, so millisecond and frequency arithmetic stays in floating
// point.
constexpr double kRate = kSampleRate;
// A small speaker gives nothing under this.
constexpr double kSpeakerHz = 200;
// The band the flatness of a sound's power is read over: where blows, steps and shots
// carry their energy.
constexpr double kFlatLo = 100, kFlatHi = 8000;

struct Played {
    std::vector<double> left, right;
};

// Samples come interleaved left, right; a lone trailing sample is dropped, and dividing by 32768
// maps -32768 to exactly -1.
Played AsPlayed(const std::vector<std::int16_t>& samples) {
    Played p;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        p.left.push_back(samples[i] / 32768.0);
        p.right.push_back(samples[i + 1] / 32768.0);
    }
    return p;
}

// Frames in `ms` milliseconds, truncated toward zero.
std::size_t Ms(double ms) { return static_cast<std::size_t>(ms * kRate / 1000); }
// Power is floored at 1e-30, so silence reads -300 dB instead of minus infinity.
double Db(double power) { return 10 * std::log10(std::max(power, 1e-30)); }

// Classes flagged integrated are read over their whole length; the rest are read by their loudest
// window.
double Level(const SoundClass& c, const std::vector<double>& left, const std::vector<double>& right) {
    return c.integrated ? loudness::Integrated(left, right, kRate) : loudness::LoudestWindow(left, right, kRate);
}

// Root mean square over windows of `window` frames, one per frame step.
std::vector<double> Envelope(const std::vector<double>& x, std::size_t window) {
    std::vector<double> out;
    // The windows do not overlap, and frames left over after the last whole window are dropped; a
    // sound shorter than one window gives an empty envelope.
    for (std::size_t at = 0; at + window <= x.size(); at += window) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i) sum += x[i] * x[i];
        out.push_back(std::sqrt(sum / static_cast<double>(window)));
    }
    return out;
}

// Milliseconds from the start until the 1 ms level first reaches half (-6
// dB) of the level of the sound's loudest 20 ms.
double AttackMs(const std::vector<double>& x) {
    const std::vector<double> env = Envelope(x, Ms(1));
    double loudest = 0;
    // The root mean square of 20 consecutive 1 ms levels is the level over those 20 ms. With fewer
    // than 20 windows, loudest stays 0 and the first window already qualifies.
    for (std::size_t k = 0; k + 20 <= env.size(); ++k) {
        double sum = 0;
        for (std::size_t j = k; j < k + 20; ++j) sum += env[j] * env[j];
        loudest = std::max(loudest, std::sqrt(sum / 20));
    }
    for (std::size_t k = 0; k < env.size(); ++k) {
        // k + 1 is the end of the millisecond in which the level was reached.
        if (env[k] >= loudest / 2) return static_cast<double>(k + 1);
    }
    return static_cast<double>(env.size());
}

// The millisecond (centre of a 1 ms window) at which a band is loudest.
double BandPeakMs(const std::vector<double>& x, double lo, double hi) {
    const std::vector<double> env = Envelope(measure::BandPassed(x, lo, hi, kRate), Ms(1));
    return static_cast<double>(std::max_element(env.begin(), env.end()) - env.begin()) + 0.5;
}

std::string Line(const char* format, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

// The spray's sound as a held trigger plays it, restarted every `every`
// frames for two seconds: either each start cuts the last one off, or the
// starts overlap. The worst dip of its 10 ms level, in dB under the median,
// once as many starts overlap as ever will (after 600 ms).
double WorstDip(const std::vector<double>& x, std::size_t every, bool overlap) {
    std::vector<double> held(Ms(2000), 0.0);
    for (std::size_t start = 0; start < held.size(); start += every) {
        // When cut off, each start contributes only `every` frames, or the whole sound if it is
        // shorter, with silence after. When overlapping, each start contributes the whole sound,
        // added onto the starts still sounding.
        const std::size_t length = overlap ? x.size() : every;
        for (std::size_t i = 0; i < length && start + i < held.size() && i < x.size(); ++i) held[start + i] += x[i];
    }
    const std::vector<double> env = Envelope(std::vector<double>(held.begin() + static_cast<std::ptrdiff_t>(Ms(600)), held.end()), Ms(10));
    std::vector<double> sorted = env;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    // The ratio uses 20 log10 because these are amplitudes, not powers; the quietest window is
    // floored at 1e-9, so a silent gap gives a finite but very deep dip.
    return 20 * std::log10(std::max(sorted.front(), 1e-9) / median);
}

// How many milliseconds the sound holds within 3 dB of its loudest 20 ms.
double HoldMs(const std::vector<double>& x) {
    const std::vector<double> env = Envelope(x, Ms(10));
    const double most = *std::max_element(env.begin(), env.end());
    // Windows are counted wherever they fall, not only in one run, and each is worth 10 ms. The
    // threshold is the loudest 10 ms window's level divided by root 2, which is 3 dB down in
    // amplitude.
    return 10.0 * static_cast<double>(std::count_if(env.begin(), env.end(), [&](double e) { return e >= most / std::sqrt(2.0); }));
}

struct ClassFigures {
    // low and high start past any real level, so the first sound of a class sets both; the speaker
    // pair works the same way.
    double target = 0, low = 1e9, high = -1e9, speakerLow = 1e9, speakerHigh = -1e9;
};

}  // namespace

std::string SoundReport(const std::vector<MadeSound>& sounds) {
    // Eighteen columns: the first header line names them and the second gives their units.
    constexpr const char* kHeads = "%-16s %7s %7s %7s %7s %6s %6s %6s %6s %6s %6s %6s %6s %6s %6s %6s %6s %7s\n";
    std::string table = Line(kHeads, "sound", "length", "level", "hp200", "integr", "peak", "jump", "<80", "<100", "<200",
                             "<250", "60-300", "200-4k", "300-3k", ">8k", "flat", "Q", "attack");
    table += Line(kHeads, "", "s", "LUFS", "LUFS", "LUFS", "dBFS", "FS", "share", "share", "share", "share", "share",
                  "share", "share", "share", "", "", "ms");
    std::map<std::string, ClassFigures> classes;
    // Each section gathers its lines during the one pass over the sounds and is appended after the
    // class summary.
    std::string steps, blasts, blows, spray, signals, music;
    std::map<std::string, double> integrated;
    for (const MadeSound& made : sounds) {
        const std::string name(made.entry->name);
        const SoundClass c = ClassOf(name);
        const Played p = AsPlayed(made.samples);
        // The 200 Hz high pass stands for a small speaker; the level through it fills the hp200
        // column.
        const std::vector<double> hpL = loudness::HighPassed(p.left, kSpeakerHz, kRate);
        const std::vector<double> hpR = loudness::HighPassed(p.right, kSpeakerHz, kRate);
        const double level = Level(c, p.left, p.right), speaker = Level(c, hpL, hpR);
        double peak = 0, jump = 0;
        // Peak is the largest magnitude in either channel. Jump is the largest change between
        // neighbouring samples in either channel, in full-scale units, so 2 would be a swing from
        // one rail to the other.
        for (std::size_t i = 0; i < p.left.size(); ++i) peak = std::max({peak, std::abs(p.left[i]), std::abs(p.right[i])});
        for (std::size_t i = 1; i < p.left.size(); ++i) {
            jump = std::max({jump, std::abs(p.left[i] - p.left[i - 1]), std::abs(p.right[i] - p.right[i - 1])});
        }
        std::vector<double> mid(p.left.size());
        // The spectrum figures are read from this mono mix, the mean of the two channels.
        for (std::size_t i = 0; i < mid.size(); ++i) mid[i] = (p.left[i] + p.right[i]) / 2;
        // A sound over 2 s has its spectrum averaged over blocks of 65536 frames; a shorter one is
        // taken in a single window over its whole length.
        const FrequencyPower all = mid.size() > Ms(2000) ? FrequencyPower::Averaged(mid, kRate, 1 << 16) : FrequencyPower(mid, 0, mid.size(), kRate, measure::Window::Whole);
        table += Line("%-16s %7.3f %7.1f %7.1f %7.1f %6.1f %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f %6.3f %6.1f %7.0f\n",
                      name.c_str(), static_cast<double>(mid.size()) / kRate, level, speaker,
                      loudness::Integrated(p.left, p.right, kRate), 20 * std::log10(std::max(peak, 1e-9)), jump,
                      all.Share(0, 80), all.Share(0, 100), all.Share(0, 200), all.Share(0, 250), all.Share(60, 300),
                      all.Share(200, 4000), all.Share(300, 3000), all.Share(8000, kRate), all.Flatness(kFlatLo, kFlatHi),
                      all.ResonanceQ(60), AttackMs(mid));
        // Classes are keyed by name, so the summary lists them in name order; target is the
        // class's loudness and is set again by each of its sounds.
        ClassFigures& f = classes[std::string(c.name)];
        f.target = c.lufs;
        f.low = std::min(f.low, level), f.high = std::max(f.high, level);
        f.speakerLow = std::min(f.speakerLow, speaker), f.speakerHigh = std::max(f.speakerHigh, speaker);
        // Footstep lines put the thud's noise share, measured on the left channel, beside
        // kFootstepNoise, the share it was mixed with.
        if (name.starts_with("Footstep")) {
            steps += Line("%-16s noise in the thud %2.0f %% (read off the file; mixed to %2.0f %%), thud 100-300 over scuff "
                          "2-8k %+5.1f dB, body 100-600 over scuff %+5.1f dB, thud peak at %4.1f ms\n",
                          name.c_str(), 100 * ThudNoiseShare(p.left, FootstepPartsOf(*made.entry)), 100 * kFootstepNoise,
                          Db(all.Band(100, 300)) - Db(all.Band(2000, 8000)),
                          Db(all.Band(100, 600)) - Db(all.Band(2000, 8000)), BandPeakMs(mid, 100, 300));
        }
        if (name.starts_with("Explosion") || name.starts_with("Gunshot")) {
            blasts += Line("%-16s under 100 Hz %4.0f %%, thump 60-300 Hz %4.0f %%, 150 Hz-4 kHz %4.0f %%, 200 Hz-4 kHz %4.0f %%, "
                           "above 8 kHz %4.1f %%, largest step %4.2f of full scale, through the high pass %+5.1f dB\n",
                           name.c_str(), 100 * all.Share(0, 100), 100 * all.Share(60, 300), 100 * all.Share(150, 4000),
                           100 * all.Share(200, 4000), 100 * all.Share(8000, kRate), jump, speaker - level);
        }
        if (name.starts_with("Hit") || name.starts_with("Bounce") || name.starts_with("Knife") || name.starts_with("Punch")) {
            blows += Line("%-16s 300 Hz-3 kHz %4.0f %%, above 8 kHz %4.1f %%, largest step %4.2f of full scale", name.c_str(),
                          100 * all.Share(300, 3000), 100 * all.Share(8000, kRate), jump);
            if (name.starts_with("Hit") || name.starts_with("Bounce")) {
                // The body, after the click of the first 5 ms.
                const FrequencyPower body(mid, Ms(5), mid.size(), kRate);
                blows += Line("; body after 5 ms: flatness %5.3f, resonance Q %4.1f at %4.0f Hz", body.Flatness(kFlatLo, kFlatHi),
                              body.ResonanceQ(60), body.PeakHz(30));
            }
            blows += "\n";
        }
        // Only the sound named exactly Wave_1.wav gets the spray figures, one line for each of
        // three restart intervals.
        if (name == "Wave_1.wav") {
            spray += Line("%-16s holds %4.0f ms within 3 dB, attack %2.0f ms\n", name.c_str(), HoldMs(mid), AttackMs(mid));
            for (const double every : {100.0, 130.0, 170.0}) {
                spray += Line("  restarted every %3.0f ms: worst 10 ms dip %+5.1f dB cut off, %+5.1f dB overlapping\n", every,
                              WorstDip(mid, Ms(every), false), WorstDip(mid, Ms(every), true));
            }
        }
        if (name.starts_with("Nope")) {
            signals += Line("%-16s above 200 Hz %4.0f %%, level %5.1f LUFS against the class's %5.1f\n", name.c_str(),
                            100 * all.Share(200, kRate), level, c.lufs);
        }
        // Integrated levels are kept by name so that, once every sound is read, the alert can be
        // compared with the level's song.
        if (c.integrated) {
            integrated[name] = level;
            music += Line("%-16s under 80 Hz %4.0f %%, under 250 Hz %4.0f %%, 3-8 kHz %4.1f %%, small speaker %+5.1f dB\n",
                          name.c_str(), 100 * all.Share(0, 80), 100 * all.Share(0, 250), 100 * all.Share(3000, 8000),
                          speaker - level);
        }
    }
    table += "\nclass                 target   level (min..max)   through a 200 Hz high pass (min..max)\n";
    for (const auto& [name, f] : classes) {
        table += Line("%-20s %6.1f   %6.1f .. %6.1f     %6.1f .. %6.1f\n", name.c_str(), f.target, f.low, f.high,
                      f.speakerLow, f.speakerHigh);
    }
    // The comparison is printed only when both songs are among the sounds.
    if (integrated.contains("alert3.wav") && integrated.contains("level3.wav")) {
        music += Line("the alert plays %+4.1f LU over the level's song\n", integrated["alert3.wav"] - integrated["level3.wav"]);
    }
    // Every section heading is appended even when no sound filled its section.
    table += "\nfootsteps\n" + steps + "\nshots and blasts\n" + blasts + "\nblows, the knife and the punch\n" + blows +
             "\nthe spray\n" + spray + "\nrefusals\n" + signals + "\nmusic and loops\n" + music;
    return table;
}

}  // namespace assetgen
