#pragma once

#include <random>

namespace orma {

// Uniform numbers in [0, 1) for the simulated readings; injected so that tests can repeat them.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(unsigned seed = std::random_device{}()) : engine_(seed) {}
    double next() override { return dist_(engine_); }

private:
    std::mt19937_64 engine_;
    std::uniform_real_distribution<double> dist_{0.0, 1.0};
};

} // namespace orma
