// The command line itself: --help for the program and for every command, the
// project's version, and a command line that is not right, refused with 1.
#include "tests/cli/CliProcess.h"

#include <QTest>

using namespace fernwick;

class tst_CommandLine : public QObject {
    Q_OBJECT

private slots:
    void helpOfTheProgramNamesEveryCommand();
    void helpOfEachCommand_data();
    void helpOfEachCommand();
    void versionIsTheProjects();
    void wrongCommandLineIsRefused_data();
    void wrongCommandLineIsRefused();
};

void tst_CommandLine::helpOfTheProgramNamesEveryCommand() {
    const CliRun run = runCli({"--help"});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    for (const char* command : {"routes", "show", "export", "import", "find", "diff"}) {
        QVERIFY2(run.out.contains(QByteArray("\n  ") + command + " "), command);
    }
}

void tst_CommandLine::helpOfEachCommand_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("usage");
    QTest::newRow("routes") << "routes" << QByteArray("Usage: fernwick-cli routes [OPTIONS] FILE");
    QTest::newRow("show") << "show" << QByteArray("Usage: fernwick-cli show [OPTIONS] FILE ROUTE");
    QTest::newRow("export") << "export" << QByteArray("Usage: fernwick-cli export [OPTIONS] FILE [ROUTE...]");
    QTest::newRow("import") << "import" << QByteArray("Usage: fernwick-cli import [OPTIONS] FILE PATCH");
    QTest::newRow("find") << "find" << QByteArray("Usage: fernwick-cli find [OPTIONS] FILE SPECIES");
    QTest::newRow("diff") << "diff" << QByteArray("Usage: fernwick-cli diff [OPTIONS] A B");
}

void tst_CommandLine::helpOfEachCommand() {
    QFETCH(QString, command);
    QFETCH(QByteArray, usage);
    const CliRun run = runCli({command, "--help"});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    QVERIFY2(run.out.contains(usage), run.describe());
    QCOMPARE(run.err, QByteArray());
}

void tst_CommandLine::versionIsTheProjects() {
    const CliRun run = runCli({"--version"});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    QCOMPARE(run.out, QByteArray("fernwick-cli " FERNWICK_PROJECT_VERSION "\n"));
}

void tst_CommandLine::wrongCommandLineIsRefused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("nothing") << QStringList{} << QByteArray("fernwick-cli: A subcommand is required\n");
    QTest::newRow("no such command") << QStringList{"list", "x.narc"}
                                     << QByteArray("fernwick-cli: there is no command \"list\"; the commands are "
                                                   "routes, show, export, import, find, diff and pokedex\n");
    QTest::newRow("a missing argument") << QStringList{"show", "x.narc"} << QByteArray("fernwick-cli: ROUTE is required\n");
    QTest::newRow("an argument too many") << QStringList{"find", "x.narc", "Starly", "Bidoof"}
                                          << QByteArray("fernwick-cli: ");
    QTest::newRow("an unknown option") << QStringList{"routes", "x.narc", "--yaml"} << QByteArray("fernwick-cli: ");
    QTest::newRow("a species style that does not exist")
        << QStringList{"export", "x.narc", "--species", "names"} << QByteArray("fernwick-cli: --species: ");
}

void tst_CommandLine::wrongCommandLineIsRefused() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    const CliRun run = runCli(arguments);
    QVERIFY2(run.exitedNormally && run.exitCode == 1, run.describe());
    QVERIFY2(run.err.startsWith(message), run.describe());
    QVERIFY2(run.err.contains("--help"), run.describe());
    QCOMPARE(run.out, QByteArray());
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
