#pragma once

#include "common/Clock.h"
#include "common/RandomSource.h"

#include <QList>

namespace orma::test {

// A clock that moves only when a test says so.
class SteppingClock final : public Clock {
public:
    QDateTime now() const override { return time; }
    void step(int seconds = 1) { time = time.addSecs(seconds); }
    QDateTime time{QDate(2024, 3, 5), QTime(10, 11, 12)};
};

// Hands out prepared numbers in turn (repeating the list), so simulated values are exact.
class FixedRandom final : public RandomSource {
public:
    explicit FixedRandom(QList<double> values = {0.5}) : values_(std::move(values)) {}
    double next() override {
        const double v = values_.isEmpty() ? 0.5 : values_[index_ % values_.size()];
        ++index_;
        return v;
    }

private:
    QList<double> values_;
    qsizetype index_ = 0;
};

} // namespace orma::test
