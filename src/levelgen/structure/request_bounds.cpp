/*
 * Checks the values of the generator's public requests against the bounds in the header, giving an
 * error that names the first offending value or an empty success. Every check is built before
 * FirstFault looks at them, and failures are reported in argument order.
 */
#include "structure/request_bounds.h"

#include <initializer_list>
#include <string>

namespace structure {

namespace {

// Both bounds are inclusive, so a level type of 14 gives "level request: level type 14 is outside
// 1 to 13".
zarn::Status InRange(const char* what, int value, int low, int high) {
    if (value >= low && value <= high) return {};
    return std::unexpected(zarn::Error("level request: " + std::string(what) + " " + std::to_string(value) +
                                       " is outside " + std::to_string(low) + " to " + std::to_string(high)));
}

zarn::Status FirstFault(std::initializer_list<zarn::Status> checks) {
    for (const zarn::Status& check : checks) {
        // The first failure in list order wins even when later values are also out of range.
        if (!check) return check;
    }
    return {};
}

}  // namespace

zarn::Status CheckOfferRequest(int levelType, int zonesCleared) {
    return FirstFault({InRange("level type", levelType, MinLevelType, MaxLevelType),
                       InRange("levels cleared", zonesCleared, 0, MaxDifficulty)});
}

zarn::Status CheckLevelRequest(int levelType, int difficulty, int size, int climate, int playerKeycard) {
    return FirstFault({InRange("level type", levelType, MinLevelType, MaxLevelType),
                       InRange("difficulty", difficulty, 0, MaxDifficulty),
                       InRange("size", size, MinLevelSize, MaxLevelSize), CheckClimate(climate),
                       InRange("keycard", playerKeycard, 0, MaxKeycard)});
}

zarn::Status CheckClimate(int climate) { return InRange("climate", climate, 0, MaxClimate); }

}  // namespace structure
