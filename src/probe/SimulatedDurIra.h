#pragma once

#include "common/RandomSource.h"
#include "probe/HidTransport.h"

#include <QString>
#include <functional>
#include <vector>

namespace orma {

// The DUR-Ira and the probe behind it, for --simulate and for tests: keeps range and filter,
// answers readings in the probe's reply format and can play the faults seen in the field.
class SimulatedDurIra final : public HidTransport {
public:
    enum class Fault {
        None,
        Unplugged,        // open, write and read fail; the unit counts as closed afterwards
        ProbeMissing,     // the unit answers for the probe with a reply starting with "D"
        Garbage,          // eight random bytes
        NoCarriageReturn, // an "M" reply whose CR is missing
        NoReply,          // the unit stays open but every read times out
    };

    explicit SimulatedDurIra(RandomSource& random);

    bool isOpen() const override { return open_; }
    bool open() override;
    void close() override;
    void shutdown() override;
    bool writeReport(const Report& report) override;
    std::optional<Report> readReport() override;
    LangText lastError() const override { return lastError_; }

    void setFault(Fault fault) { fault_ = fault; }
    // A schedule of faults (a fault plan on the clock): asked before every call, it decides the
    // fault from then on. Empty: the fault stays as set.
    void setFaultSource(std::function<Fault()> source) { faultSource_ = std::move(source); }
    Fault fault() const { return fault_; }
    // How long a read waits for a reply that does not come, as the real unit's time limit makes
    // it wait; 0 (the default, for tests) answers at once.
    void setReplyTimeoutMs(int ms) { replyTimeoutMs_ = ms; }

    // Indexes of the range list (0 = V1) and the filter list (0 = 16, 1 = 50, 2 = H, 3 = A).
    int rangeIndex() const { return range_; }
    int filterIndex() const { return filter_; }

    // A fixed raw count for an axis instead of the simulated field; -999..9999 fit the reply, so
    // others are clamped.
    void setFixedRaw(int axis, std::optional<qint32> raw);

    // Every report the unit took, in order.
    const std::vector<Report>& writtenReports() const { return written_; }
    // One letter per call, in order: O open, C close, W write, R read (failed calls included).
    const QString& callLog() const { return callLog_; }
    int openAttempts() const { return openAttempts_; }
    bool isShutDown() const { return shutDown_; }
    void clearLog();

private:
    std::optional<Report> answer(const Report& command);
    void followFaultSource();
    Report readingReply(int axis);

    RandomSource& random_;
    Fault fault_ = Fault::None;
    std::function<Fault()> faultSource_;
    int replyTimeoutMs_ = 0;
    bool open_ = false;
    bool shutDown_ = false;
    int range_ = 0;
    int filter_ = 3;
    std::optional<qint32> fixedRaw_[3];
    std::optional<Report> pending_;
    std::vector<Report> written_;
    QString callLog_;
    int openAttempts_ = 0;
    LangText lastError_;
};

} // namespace orma
