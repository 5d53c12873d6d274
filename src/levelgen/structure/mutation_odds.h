#pragma once

#include <array>
#include <cstddef>

// Which of a candidate's four mutations happen, decided by one uniform draw.
namespace structure {

// The mutations that one draw decides, in the order they then run.
struct MutationChoice {
    bool remove = false;
    bool add = false;
    bool replace = false;
    bool modify = false;

    bool operator==(const MutationChoice&) const = default;
};

// Four independent chances (removal, addition, replacement, modification)
// decided by one uniform u in [0, 1): the first event happens iff u is below
// its chance, u is rescaled to a uniform of its own side ([0, c) by u / c,
// [c, 1) by (u - c) / (1 - c)), and the next event is decided on that, and
// so on. A chance of 1 or more always happens and 0 or less never, leaving u
// as it is. Each joint outcome then has exactly the product of its chances.
//
// Every rescaling is monotone in u, even rounded, so each of the sixteen joint
// outcomes is one interval of u, the intervals in the order (remove, add,
// replace, modify) with "happens" before "does not". The odds keep the least
// u of each interval, found once by bisection over every double below 1:
// deciding is then four comparisons instead of four divisions in a chain,
// with the same answer for every u in [0, 1).
class MutationOdds {
public:
    MutationOdds(double removal, double addition, double replacement, double modification);

    MutationChoice Decide(double u) const {
        // The outcome is the number of starts at or below u; they are sorted,
        // so four halving steps count them.
        std::size_t outcome = 0;
        for (std::size_t step = 8; step > 0; step /= 2) {
            if (starts_[outcome + step - 1] <= u) outcome += step;
        }
        return FromOutcome(outcome);
    }
    // The same by the chain of rescalings itself (what Decide's table holds).
    MutationChoice Rescale(double u) const;

    // The least u of outcomes 1 to 15 in interval order (1 for an outcome
    // that never happens).
    const std::array<double, 15>& Starts() const { return starts_; }
    bool Same(double removal, double addition, double replacement, double modification) const {
        return chances_ == std::array<double, 4>{removal, addition, replacement, modification};
    }

private:
    // Outcomes numbered 0 to 15 in interval order.
    int RescaledOutcome(double u) const;
    static MutationChoice FromOutcome(std::size_t outcome) {
        return {(outcome & 8) == 0, (outcome & 4) == 0, (outcome & 2) == 0, (outcome & 1) == 0};
    }

    std::array<double, 4> chances_;
    std::array<double, 15> starts_{};
};

}  // namespace structure
