// Reading the peak resident memory that a child reports, and the arguments
// that make the benchmark program such a child.

#include "bench/PeakMemory.h"

#include <QTest>

using namespace fernwick;

// Checks two parsers of the benchmark program against tables of text: one takes the VmHWM figure
// out of a process status, the other turns a command-line argument into the kind of child to
// start. Qt Test runs each _data method first and then the method of the same name once per row.
// Both parsers return an optional, so the tables write an empty result as a plain number, 0 or -1.
class tst_PeakMemory : public QObject {
    Q_OBJECT
private slots:
    void peakKiB_data();
    void peakKiB();
    void childStart_data();
    void childStart();
};

void tst_PeakMemory::peakKiB_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("kib"); // 0: no figure

    QTest::newRow("status of a process")
        << "Name:\tfernwick_bench\nVmPeak:\t  512000 kB\nVmSize:\t  500000 kB\nVmHWM:\t   "
           "33412 kB\nVmRSS:\t   33000 kB\n"
        << 33412.0;
    QTest::newRow("last line without a newline") << "VmRSS:\t1 kB\nVmHWM:\t  104176 kB" << 104176.0;
    // A search for the key anywhere in the text would give 5; the key has to begin its line.
    QTest::newRow("the key inside another line") << "XVmHWM: 5 kB\nVmHWM: 7 kB\n" << 7.0;
    QTest::newRow("no such line") << "VmRSS:\t  33000 kB\n" << 0.0;
    QTest::newRow("no unit") << "VmHWM:\t  33412\n" << 0.0;
    QTest::newRow("no number") << "VmHWM:\t kB\n" << 0.0;
    // A reading of zero counts as no figure, which leaves 0 free to mark the empty result.
    QTest::newRow("zero") << "VmHWM:\t 0 kB\n" << 0.0;
}

void tst_PeakMemory::peakKiB() {
    QFETCH(QString, status);
    QFETCH(double, kib);

    const std::optional<double> peak = PeakMemory::peakKiB(status.toStdString());
    if (kib == 0)
        QVERIFY(!peak.has_value());
    else
        QCOMPARE(peak.value_or(-1), kib);
}

void tst_PeakMemory::childStart_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("start"); // -1: not a child

    QTest::newRow("the program") << "--peak-memory-of=program" << int(PeakMemory::Start::Program);
    QTest::newRow("the floor window")
        << "--peak-memory-of=floor-window" << int(PeakMemory::Start::FloorWindow);
    QTest::newRow("nothing named") << "--peak-memory-of=" << -1;
    // The name must match to its end, not just begin with program.
    QTest::newRow("a longer name") << "--peak-memory-of=programs" << -1;
    QTest::newRow("another option") << "--quick" << -1;
}

void tst_PeakMemory::childStart() {
    QFETCH(QString, argument);
    QFETCH(int, start);

    const std::optional<PeakMemory::Start> child = PeakMemory::childStart(argument.toStdString());
    QCOMPARE(child ? int(*child) : -1, start);
}

QTEST_GUILESS_MAIN(tst_PeakMemory)
#include "tst_PeakMemory.moc"
