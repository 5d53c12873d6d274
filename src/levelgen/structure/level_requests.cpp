/*
 * Turns a level type and the run's progress into an offer, and an offer's size into the room
 * counts the generator gets. GetLevelSelectInfo validates first and only then draws twice from the
 * source, in a fixed order. levelRequest draws nothing and checks nothing itself.
 */
#include "structure/level_requests.h"

#include "structure/request_bounds.h"

namespace structure {

zarn::Result<LevelSelectInfo> GetLevelSelectInfo(int levelType, int zonesCleared, zarn::rng::Source& source) {
    if (auto valid = CheckOfferRequest(levelType, zonesCleared); !valid) return std::unexpected(valid.error());
    LevelSelectInfo info;
    // c is the tier: 0 for 0 to 4 cleared, 1 for 5 to 9, 2 for 10 to 14, and so on. It widens the
    // size roll and adds enemies.
    const int c = zonesCleared / 5;
    // Example: 7 cleared gives c 1 and a roll of 0 to 4, so the size is 13 to 17.
    info.size = zonesCleared + static_cast<int>(source.Intn(4 * c + 1)) + 6;
    // Level type 2 gets 20% more rooms, truncated: 13 becomes 15.
    if (levelType == 2) info.size = static_cast<int>(info.size * 1.2);
    info.airdrop = 1 + static_cast<int>(source.Intn(34));
    info.enemyNumber = info.size + 2 * c;
    // At tier 2 the early return keeps the size-based enemy count and guard-heavy weights for
    // every level type, skipping the per-type overrides below.
    if (c == 2) {
        info.enemyFreq = {3, 1, 1, 1};
        return info;
    }
    info.enemyFreq = {1, 1, 1, 1};
    switch (levelType) {
        case 3:
            info.enemyFreq = {0, 0, 1, 0};
            info.enemyNumber = 3;
            break;
        case 4:
            info.enemyFreq = {1, 0, 0, 0};
            break;
        case 5:
            info.enemyFreq = {0, 0, 1, 0};
            info.enemyNumber = 1;
            break;
        case 6:
            info.enemyFreq = {0, 0, 0, 1};
            info.enemyNumber = 15;
            break;
        case 8:
        case 9:
        case 10:
            info.enemyNumber = 1;
            break;
        case 13:
            info.enemyFreq = {0, 0, 1, 0};
            info.enemyNumber = 1;
            break;
        default:
            break;
    }
    return info;
}

LevelRequest levelRequest(int levelType, int size, int climate) {
    LevelRequest request{{}, size};
    // Climate 2 replaces the type's default counts and asks for no room type 2. Types in the
    // switch below still replace it.
    if (climate == 2) {
        request.rooms = {{1, 1}, {32, 4}, {0, 3}};
    } else if (levelType == 2) {
        // For type 2 the size is made even, and four rooms are fixed, so the rest are type 0. For
        // example, size 15 becomes 16, with 12 of type 0.
        if (request.size % 2 != 0) ++request.size;
        request.rooms = {{1, 1}, {2, 1}, {17, 1}, {33, 1}, {0, request.size - 4}};
    } else {
        // size - 3 uses the size as given. For example, size 10 asks for 7 rooms of type 0.
        request.rooms = {{1, 1}, {2, 1}, {17, 1}, {0, size - 3}};
    }
    // These types replace the whole request whatever the climate or size, while request.size is
    // returned as computed above.
    switch (levelType) {
        case 3:
            request.rooms = {{1, 1}, {2, 1}, {18, 1}, {39, 1}};
            break;
        case 7:
            request.rooms = {{1, 1}, {2, 1}, {0, 1}};
            break;
        case 10:
            request.rooms = {{1, 1}, {2, 1}, {7, 2}};
            break;
        case 11:
            request.rooms = {{1, 1}, {2, 1}, {37, 1}};
            break;
        case 13:
            request.rooms = {{1, 1}, {2, 1}, {DEBUGTEST, 1}};
            break;
        default:
            break;
    }
    return request;
}

}  // namespace structure
