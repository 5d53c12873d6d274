#pragma once

#include "zarn/zarnerr/zarnerr.h"

// The requests the game can make of the level generator, which its public
// entries (GetLevelSelectInfo, GetLevelInfo, GenerateLevelSelectRoom) hold
// to: a value outside them would overflow the generator's arithmetic or ask
// for more memory than there is.
namespace structure {

inline constexpr int MinLevelType = 1;
inline constexpr int MaxLevelType = 13;
inline constexpr int MaxClimate = 2;
inline constexpr int MaxKeycard = 4;
// Levels cleared: a run of the game reaches 2 and the level tools ask for
// up to this. A level grows with them; beyond it one takes minutes to make.
inline constexpr int MaxDifficulty = 50;
// The rooms an offer asks for (GetLevelSelectInfo): the levels cleared, a
// draw below 4 * (cleared / 5) + 1, and 6; a fifth more for level type 2.
inline constexpr int MinLevelSize = 6;
inline constexpr int MaxLevelSize = static_cast<int>((MaxDifficulty + 4 * (MaxDifficulty / 5) + 6) * 1.2);

// An error naming the first value outside its bounds, or nothing.
zarn::Status CheckOfferRequest(int levelType, int zonesCleared);
zarn::Status CheckLevelRequest(int levelType, int difficulty, int size, int climate, int playerKeycard);
zarn::Status CheckClimate(int climate);

}  // namespace structure
