#pragma once

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <memory>
#include <vector>

#include "brellix/cross/point.h"
#include "brellix/env/f.h"
#include "brellix/pop/individual.h"

// A toy problem with a known optimum: a real vector whose fitness is its
// distance to a target, in thousandths. Its parameters are an F, so the
// vectors of a parent and of its children's copies behave as the library's
// callers' do.
namespace brellix::testing {

inline const std::vector<double>& Target() {
    static const std::vector<double> target{0.25, -1.5, 2.0, 0.75};
    return target;
}

// Every fitness computed, lowest first; shared by a test's individuals.
struct EvaluationLog {
    std::atomic<int> lowest{INT_MAX};
    std::atomic<int> count{0};
};

class Toy final : public pop::Individual {
public:
    Toy(env::F values, std::shared_ptr<EvaluationLog> log, double step)
        : values_(std::move(values)), log_(std::move(log)), step_(step) {}

    static pop::IndividualPtr Random(zarn::rng::Source& source, std::shared_ptr<EvaluationLog> log, double step) {
        env::F v = env::NewF(Target().size(), 0);
        v.Randomize(env::NewF(Target().size(), -5), env::NewF(Target().size(), 5), source);
        return std::make_shared<Toy>(v, std::move(log), step);
    }

    bool CanCrossover(const pop::Individual& other) const override { return dynamic_cast<const Toy*>(&other); }

    pop::IndividualPtr Crossover(const pop::Individual& other, zarn::rng::Source& source) const override {
        const auto& o = static_cast<const Toy&>(other);
        const std::vector<double> child = cross::PointCrossover(Values(), o.Values(), 1, source);
        env::F f = env::NewF(child.size(), 0);
        for (std::size_t i = 0; i < child.size(); ++i) f[i] = child[i];
        return std::make_shared<Toy>(f, log_, step_);
    }

    int Fitness(const pop::Cases&, const pop::Cases&) const override {
        const int f = Distance();
        log_->count.fetch_add(1);
        int seen = log_->lowest.load();
        while (f < seen && !log_->lowest.compare_exchange_weak(seen, f)) {
        }
        return f;
    }

    // Every mutation moves one coordinate by up to step either way.
    void Mutate(zarn::rng::Source& source) override {
        const auto i = static_cast<std::size_t>(source.Intn(static_cast<std::int64_t>(values_.size())));
        values_[i] += (source.Float64() * 2 - 1) * step_;
    }

    void Print() const override { std::cout << values_.String() << '\n'; }

    pop::IndividualPtr Clone() const override { return std::make_shared<Toy>(values_.Clone(), log_, step_); }

    int Distance() const {
        double sum = 0;
        for (std::size_t i = 0; i < values_.size(); ++i) sum += (values_[i] - Target()[i]) * (values_[i] - Target()[i]);
        return static_cast<int>(std::sqrt(sum) * 1000);
    }

    std::vector<double> Values() const {
        std::vector<double> v;
        for (std::size_t i = 0; i < values_.size(); ++i) v.push_back(values_[i]);
        return v;
    }

private:
    env::F values_;
    std::shared_ptr<EvaluationLog> log_;
    double step_;
};

// An individual of a fixed fitness and a name, for the library's mechanics.
class Tagged final : public pop::Individual {
public:
    Tagged(int tag, int fitness) : tag_(tag), fitness_(fitness) {}

    bool CanCrossover(const pop::Individual&) const override { return true; }
    pop::IndividualPtr Crossover(const pop::Individual&, zarn::rng::Source&) const override {
        return std::make_shared<Tagged>(-1, fitness_);
    }
    int Fitness(const pop::Cases&, const pop::Cases&) const override { return fitness_; }
    void Mutate(zarn::rng::Source&) override {}
    void Print() const override { std::cout << tag_ << '\n'; }
    pop::IndividualPtr Clone() const override { return std::make_shared<Tagged>(tag_, fitness_); }

    int tag() const { return tag_; }

private:
    int tag_;
    int fitness_;
};

inline int TagOf(const pop::IndividualPtr& p) { return static_cast<const Tagged&>(*p).tag(); }

}  // namespace brellix::testing
