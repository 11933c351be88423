// A recording that never ends, its buffer files written on the writer's thread, for the test
// that kills it: after every tenth second it waits for the writer and prints how many seconds
// are on the disk.
#include "SessionRig.h"

#include <QCoreApplication>
#include <cstdio>

using namespace orma;
using namespace orma::test;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    SessionRig rig(false, BufferWriter::Mode::OnOwnThread);
    rig.app.DataFolder = QString::fromLocal8Bit(argv[1]);
    // Twelve hours: the recording outlasts the test.
    if (!rig.start(MeasMode::Recording, SessionRig::Demo, 1, 0, 0, 9).isEmpty())
        return 3;
    RecordingRun& run = rig.session.recordingRun();
    for (int second = 1; run.running(); ++second) {
        run.Timer2_Timer();
        rig.step();
        if (second % 10 == 0) {
            run.cycle().drainBuffer();
            std::printf("%d\n", run.data().count);
            std::fflush(stdout);
        }
    }
    return 1;
}
