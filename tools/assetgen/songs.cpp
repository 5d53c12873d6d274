// The tracker songs and the sound-effect work library: text files that no
// code reads but that belong to the set, made to their lengths.
#include "assetgen/songs.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "assetgen/rng.h"

namespace assetgen {

namespace {

// Cuts or pads a comma-separated list of integers to exactly `bytes`,
// keeping every item a whole number and the trailing comma.
std::string FitNumbers(std::string text, std::size_t bytes) {
    while (text.size() > bytes) {
        text.pop_back();  // the trailing comma
        text.erase(text.rfind(',') + 1);
    }
    std::size_t missing = bytes - text.size();
    if (missing == 1) {
        // Widen the last item by one digit instead, after its sign: a
        // digit before a minus would leave no number at all.
        text.pop_back();
        std::size_t start = text.rfind(',') + 1;
        if (text[start] == '-') ++start;
        text.insert(start, "1");
        return text + ",";
    }
    for (; missing >= 2; missing -= 2) {
        if (missing == 3) {
            text += "10,";
            break;
        }
        text += "0,";
    }
    return text;
}

void Put(std::string& out, int v) { out += std::to_string(v) + ","; }

}  // namespace

std::string SongText(const SongEntry& entry) {
    Rng rng(entry.name);
    std::string out;
    Put(out, 3);                        // format version
    Put(out, rng.Range(0, 2));          // swing
    Put(out, rng.Range(0, 4));          // effect
    Put(out, rng.Range(0, 100));        // effect amount
    Put(out, 90 + 5 * rng.Range(0, 14)); // tempo
    Put(out, 16);                       // steps per pattern
    Put(out, 4);                        // steps per bar
    const int instruments = rng.Range(2, 5);
    Put(out, instruments);
    for (int i = 0; i < instruments; ++i) {
        for (const int v : {rng.Range(0, 300), rng.Range(0, 7), 0, rng.Range(0, 127), rng.Range(0, 127),
                            rng.Range(0, 256), rng.Range(-12, 12)}) {
            Put(out, v);
        }
    }
    // Patterns: key, scale, instrument, palette, then notes as
    // (pitch, length, step, -1) until the pattern's note count.
    while (out.size() + 64 < entry.bytes) {
        Put(out, rng.Range(0, 11));
        Put(out, rng.Range(0, 17));
        Put(out, rng.Range(0, instruments - 1));
        Put(out, rng.Range(0, 5));
        const int notes = rng.Range(1, 8);
        Put(out, notes * 4);
        for (int k = 0; k < notes; ++k) {
            Put(out, rng.Range(24, 84));
            Put(out, rng.Range(1, 4));
            Put(out, rng.Range(0, 15));
            Put(out, -1);
        }
        Put(out, 0);  // no filter automation
    }
    for (int i = 0; i < 16; ++i) Put(out, rng.Range(-1, 7));  // arrangement
    return FitNumbers(out, entry.bytes);
}

std::string WorkLibraryText() {
    static const char* const kNames[] = {
        "Gunshot_1", "Gunshot_2", "Gunshot_3", "Explosion_1", "Explosion_2", "Explosion_3", "Hit_1",
        "Hit_2", "Punch_1", "Knife_1", "Bounce_1", "Footstep_1", "Footstep_2", "Footstep_3", "Footstep_4",
        "Footstep_5", "Footstep_6", "Footstep_7", "Footstep_8", "Pickup_1", "Nope_1", "Nope_2", "Powerup_1",
        "Powerup_2", "Powerup_3", "Powerdown_1", "Sketch_1", "Sketch_2", "Sketch_3"};
    Rng rng("sfx_work");
    std::vector<std::string> lines;
    for (const char* name : kNames) {
        std::string line = std::string(name) + ":" + std::to_string(rng.Range(0, 11));
        for (int k = 0; k < 16; ++k) {
            char number[16];
            std::snprintf(number, sizeof number, ",%.4f", rng.Unit());
            line += number;
        }
        lines.push_back(line);
    }
    auto join = [&] {
        std::string text;
        for (const auto& line : lines) text += line + "\r\n";
        return text;
    };
    // Trim one parameter at a time off the entries, last first, then lengthen
    // the last parameter with zeros, to land on the exact size.
    std::string text = join();
    for (std::size_t i = lines.size() - 1; text.size() > kWorkLibraryBytes; i = i == 0 ? lines.size() - 1 : i - 1) {
        lines[i].erase(lines[i].rfind(','));
        text = join();
    }
    lines.back() += std::string(kWorkLibraryBytes - text.size(), '0');
    text = join();
    if (text.size() != kWorkLibraryBytes) throw std::logic_error("work library size");
    return text;
}

}  // namespace assetgen
