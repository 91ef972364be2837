// The processor and the system named in the results, read from the files
// that describe them.

#include "bench/MachineDescription.h"

#include <QTest>

using namespace fernwick;

// Both tests hand the text in as a string, so the results do not depend on the machine that runs
// them.
class tst_MachineDescription : public QObject {
    Q_OBJECT
private slots:
    void processorModel_data();
    void processorModel();
    void operatingSystem_data();
    void operatingSystem();
};

void tst_MachineDescription::processorModel_data() {
    QTest::addColumn<QString>("cpuinfo");
    QTest::addColumn<QString>("model"); // empty: none

    // The first "model name" wins: the "model" line before it is passed over, and the second
    // processor's "other" is not reached.
    QTest::newRow("first processor")
        << "processor\t: 0\nvendor_id\t: AuthenticAMD\nmodel\t\t: 1\nmodel name\t: AMD EPYC 7B13\n"
           "processor\t: 1\nmodel name\t: other\n"
        << "AMD EPYC 7B13";
    // The whole key has to match; "model" is only the beginning of "model name".
    QTest::newRow("model alone is not the name") << "model\t\t: 1\n"
                                                 << "";
    // A key with nothing but a blank after it counts as no name.
    QTest::newRow("empty name") << "model name\t: \n"
                                << "";
    QTest::newRow("nothing") << ""
                             << "";
}

void tst_MachineDescription::processorModel() {
    QFETCH(QString, cpuinfo);
    QFETCH(QString, model);

    const std::optional<std::string> found =
        MachineDescription::processorModel(cpuinfo.toStdString());
    QCOMPARE(QString::fromStdString(found.value_or("")), model);
    // The comparison above cannot tell a missing value from an empty string, as both become "".
    // This one demands that no name comes back as nullopt.
    QCOMPARE(found.has_value(), !model.isEmpty());
}

void tst_MachineDescription::operatingSystem_data() {
    QTest::addColumn<QString>("osRelease");
    QTest::addColumn<QString>("name"); // empty: none

    // The quotes are taken off, and the NAME line that comes first is not mistaken for
    // PRETTY_NAME.
    QTest::newRow("quoted")
        << "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n"
        << "Debian GNU/Linux 12 (bookworm)";
    QTest::newRow("single quotes") << "PRETTY_NAME='Ubuntu 24.04 LTS'\n"
                                   << "Ubuntu 24.04 LTS";
    QTest::newRow("unquoted") << "PRETTY_NAME=Alpine\n"
                              << "Alpine";
    // NAME does not stand in when PRETTY_NAME is absent.
    QTest::newRow("only NAME") << "NAME=\"Debian GNU/Linux\"\n"
                               << "";
    // What counts is the text between the quotes: with none there, the result is nullopt.
    QTest::newRow("empty quotes") << "PRETTY_NAME=\"\"\n"
                                  << "";
}

void tst_MachineDescription::operatingSystem() {
    QFETCH(QString, osRelease);
    QFETCH(QString, name);

    const std::optional<std::string> found =
        MachineDescription::operatingSystem(osRelease.toStdString());
    QCOMPARE(QString::fromStdString(found.value_or("")), name);
    QCOMPARE(found.has_value(), !name.isEmpty());
}

QTEST_GUILESS_MAIN(tst_MachineDescription)
#include "tst_MachineDescription.moc"
