#pragma once

namespace zarn::alg {

// Rounds half away from zero: 2.5 -> 3, -2.5 -> -3. NaN gives 0 and values
// beyond int saturate, since the conversion would otherwise be undefined.
int RoundF64(double f);

}  // namespace zarn::alg
