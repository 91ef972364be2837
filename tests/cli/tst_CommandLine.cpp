// The command line itself: --help for the program and for every command, the
// project's version, a command line that is not right, refused with 1, and the
// game of a bare archive whose name says none, which only --game gives; a file
// whose mode forbids writing, written only with --force, whoever runs it.
#include "tests/cli/CliProcess.h"
#include "tests/support/FixtureArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace fernwick;

// Runs the command-line program through runCli and checks the exit code, standard output and
// standard error that each run returns. A slot whose name ends in _data fills a table, and Qt Test
// then calls the slot of the same name once for each row, which reads its row with QFETCH. The
// tests that touch files build a fresh temporary folder, run a command that must be refused,
// compare the file's bytes with those read before, and run the same arguments again with the
// option that lets them through. A failed QVERIFY or QCOMPARE leaves the test function at once, so
// later checks can rely on earlier ones.
class tst_CommandLine : public QObject {
    Q_OBJECT

private slots:
    void helpOfTheProgramNamesEveryCommand();
    void helpOfEachCommand_data();
    void helpOfEachCommand();
    void versionIsTheProjects();
    void wrongCommandLineIsRefused_data();
    void wrongCommandLineIsRefused();
    void bareArchiveNeedsTheGame_data();
    void bareArchiveNeedsTheGame();
    void readOnlyFileIsWrittenOnlyWithForce_data();
    void readOnlyFileIsWrittenOnlyWithForce();
};

void tst_CommandLine::helpOfTheProgramNamesEveryCommand() {
    const CliRun run = runCli({"--help"});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    for (const char* command : {"routes", "show", "export", "import", "find", "diff",
                                "scale-levels", "replace-species", "randomize"}) {
        // The line break, two spaces and trailing space tie the match to the start of a line in
        // the list of commands. Without them "find" or "show" inside a description would pass for
        // the command itself.
        QVERIFY2(run.out.contains(QByteArray("\n  ") + command + " "), command);
    }
}

// Each row pairs a command with its usage line. A change to a command's positional arguments has
// to be made here too, since brackets and dots are compared as they stand: [ROUTE...] for export,
// [A] [B] for replace-species.
void tst_CommandLine::helpOfEachCommand_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("usage");
    QTest::newRow("routes") << "routes" << QByteArray("Usage: fernwick-cli routes [OPTIONS] FILE");
    QTest::newRow("show") << "show" << QByteArray("Usage: fernwick-cli show [OPTIONS] FILE ROUTE");
    QTest::newRow("export") << "export" << QByteArray("Usage: fernwick-cli export [OPTIONS] FILE [ROUTE...]");
    QTest::newRow("import") << "import" << QByteArray("Usage: fernwick-cli import [OPTIONS] FILE PATCH");
    QTest::newRow("find") << "find" << QByteArray("Usage: fernwick-cli find [OPTIONS] FILE SPECIES");
    QTest::newRow("diff") << "diff" << QByteArray("Usage: fernwick-cli diff [OPTIONS] A B");
    QTest::newRow("scale-levels") << "scale-levels"
                                  << QByteArray("Usage: fernwick-cli scale-levels [OPTIONS] FILE");
    QTest::newRow("replace-species")
        << "replace-species"
        << QByteArray("Usage: fernwick-cli replace-species [OPTIONS] FILE [A] [B]");
    QTest::newRow("randomize") << "randomize"
                               << QByteArray("Usage: fernwick-cli randomize [OPTIONS] FILE");
}

// The usage line is looked for anywhere in the output, so the text around it may change freely.
// Help that was asked for is a result and not an error: it goes to standard output with exit code
// 0, and standard error stays empty.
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
    // The macro has to expand to a string literal, because the compiler joins it to the literals
    // on either side. The comparison is exact, so a second line or a missing line break fails as
    // well.
    QCOMPARE(run.out, QByteArray("fernwick-cli " FERNWICK_PROJECT_VERSION "\n"));
}

// The test never creates x.narc, so these rows also hold the program to judging the command line
// first: a complaint about the missing file would not match the message. Rows whose message ends
// in a line break fix the whole first line.
void tst_CommandLine::wrongCommandLineIsRefused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("nothing") << QStringList{} << QByteArray("fernwick-cli: A subcommand is required\n");
    QTest::newRow("no such command")
        << QStringList{"list", "x.narc"}
        << QByteArray("fernwick-cli: there is no command \"list\"; the commands are "
                      "routes, show, export, import, find, diff, pokedex, "
                      "scale-levels, replace-species and randomize\n");
    QTest::newRow("a missing argument") << QStringList{"show", "x.narc"} << QByteArray("fernwick-cli: ROUTE is required\n");
    // Just the program's prefix is compared here and for the unknown option, which leaves the
    // wording of the complaint open.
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
    // The message is compared from the start of standard error; the pointer to --help may come
    // anywhere after it. Standard output must stay empty, so a script that reads it never takes a
    // complaint for data.
    QVERIFY2(run.err.contains("--help"), run.describe());
    QCOMPARE(run.out, QByteArray());
}

void tst_CommandLine::bareArchiveNeedsTheGame_data() {
    QTest::addColumn<QStringList>("arguments"); // FILE stands for the archive, PATCH for a patch
    QTest::addColumn<QByteArray>("after");      // what the refusal ends with
    const QByteArray nothing = "";
    QTest::newRow("routes") << QStringList{"routes", "FILE"} << nothing;
    QTest::newRow("routes --json") << QStringList{"routes", "FILE", "--json"} << nothing;
    QTest::newRow("show") << QStringList{"show", "FILE", "Route 201"} << nothing;
    QTest::newRow("export") << QStringList{"export", "FILE"} << nothing;
    QTest::newRow("import") << QStringList{"import", "FILE", "PATCH"} << QByteArray("; nothing was written");
    QTest::newRow("find") << QStringList{"find", "FILE", "Starly"} << nothing;
    // The archive is compared with itself, because the run with --game must end with 0 and diff
    // ends with 1 when it finds a difference.
    QTest::newRow("diff") << QStringList{"diff", "FILE", "FILE"} << nothing;
    // Commands that change the archive must add that nothing was written; those that just read it
    // have nothing to reassure the user about.
    const QByteArray unwritten = "; nothing was written";
    QTest::newRow("scale-levels") << QStringList{"scale-levels", "FILE", "--by", "1.5"}
                                  << unwritten;
    QTest::newRow("replace-species")
        << QStringList{"replace-species", "FILE", "Starly", "Bidoof"} << unwritten;
    QTest::newRow("randomize") << QStringList{"randomize", "FILE", "--seed", "1"} << unwritten;
}

// Refused with 1 and the option named, the file untouched; with --game it runs.
void tst_CommandLine::bareArchiveNeedsTheGame() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    // foo.narc is none of the three names the refusal lists, so the name cannot give the game
    // away.
    const QString file = dir.filePath(QStringLiteral("foo.narc"));
    FixtureArchive::withSavableValues(1).writeTo(file.toStdString());
    const std::vector<std::uint8_t> before = FixtureArchive::readFile(file.toStdString());
    const QString patch = dir.filePath(QStringLiteral("patch.json"));
    QFile patchFile(patch);
    QVERIFY(patchFile.open(QIODevice::WriteOnly));
    patchFile.write(R"({"routes": [{"row": 140, "land_rate": 45}]})");
    // Closing flushes what QFile still buffers. The program runs as another process and would
    // otherwise find an empty or partial patch.
    patchFile.close();
    // The replacement works inside each argument and heeds case, so the capital placeholders are
    // found while a lower-case name such as patch.json, once put in, is not replaced again.
    arguments.replaceInStrings(QStringLiteral("FILE"), file);
    arguments.replaceInStrings(QStringLiteral("PATCH"), patch);

    const CliRun refused = runCli(arguments);
    QVERIFY2(refused.exitedNormally && refused.exitCode == 1, refused.describe());
    QCOMPARE(refused.err, "fernwick-cli: " + file.toUtf8() +
                              ": it is an encounter archive whose name says no game (d_enc_data.narc, "
                              "p_enc_data.narc or pl_enc_data.narc would); say which game it is from with "
                              "--game diamond|pearl|platinum" +
                              after + "\n");
    QCOMPARE(refused.out, QByteArray());
    // The message alone would not prove that the file was left as it was, so its bytes are
    // compared too.
    QVERIFY(FixtureArchive::readFile(file.toStdString()) == before);

    // The game's name in any case, as the archives' names are matched.
    for (const QString& name : {QStringLiteral("platinum"), QStringLiteral("Platinum"), QStringLiteral("PLATINUM")}) {
        // The sum makes a new list, so each run carries a single --game. The three runs share one
        // archive: a command that writes must also succeed on the file its previous run left
        // behind.
        const CliRun given = runCli(arguments + QStringList{"--game", name});
        QVERIFY2(given.exitedNormally && given.exitCode == 0, given.describe());
        QCOMPARE(given.err, QByteArray());
    }

    // An unknown game is refused as a wrong value of the option, hence the prefix "--game: " in
    // place of the file's path. The archive's bytes are not compared here, since the runs before
    // may have changed them.
    const CliRun unknown = runCli(arguments + QStringList{"--game", "emerald"});
    QVERIFY2(unknown.exitedNormally && unknown.exitCode == 1, unknown.describe());
    QVERIFY2(unknown.err.startsWith("fernwick-cli: --game: "), unknown.describe());
}

void tst_CommandLine::readOnlyFileIsWrittenOnlyWithForce_data() {
    QTest::addColumn<QStringList>("arguments"); // FILE, PATCH, OUT and FOLDER stand for the workspace's files
    QTest::addColumn<QString>("target");        // the read-only file
    QTest::addColumn<QByteArray>("after");      // what the refusal says after the reason
    QTest::newRow("import") << QStringList{"import", "FILE", "PATCH"} << "FILE" << QByteArray("; nothing was written");
    QTest::newRow("export -o") << QStringList{"export", "FILE", "Route 201", "-o", "OUT"} << "OUT"
                               << QByteArray("; nothing was written");
    // The target is the file that export makes for Route 201 inside the folder, so its name has to
    // follow the export's naming. A split writes several files in turn, which is why this refusal
    // speaks of the files before it and not of nothing written.
    QTest::newRow("export --split") << QStringList{"export", "FILE", "Route 201", "--split", "FOLDER"}
                                    << "FOLDER/encounters_route_201.json"
                                    << QByteArray(". The files before it were written");
}

// Refused with 1 whether or not this user could write the file (the superuser
// can); with --force, written when the user can.
void tst_CommandLine::readOnlyFileIsWrittenOnlyWithForce() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, target);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    // This name tells the game, so the runs need no --game and the refusal can be about the mode
    // alone.
    const QString file = dir.filePath(QStringLiteral("d_enc_data.narc"));
    FixtureArchive::withSavableValues(1).writeTo(file.toStdString());
    const QString patch = dir.filePath(QStringLiteral("patch.json"));
    QFile patchFile(patch);
    QVERIFY(patchFile.open(QIODevice::WriteOnly));
    // The last check wants the target's bytes to differ after a forced run, so the patch must give
    // at least one value that the archive does not hold yet.
    patchFile.write(R"({"routes": [{"row": 140, "land_rate": 45, "surf_rate": 1}]})");
    patchFile.close();
    // The folder has to exist before the export runs, because the read-only target is planted in
    // it first.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // The text is taken by value, so the replacements work on a copy.
    // "FOLDER/encounters_route_201.json" becomes that file's path in the workspace's folder, and a
    // text without a placeholder, such as "Route 201", comes back unchanged.
    const auto inWorkspace = [&](QString text) {
        return text.replace(QStringLiteral("FILE"), file)
            .replace(QStringLiteral("PATCH"), patch)
            .replace(QStringLiteral("OUT"), dir.filePath(QStringLiteral("out.json")))
            .replace(QStringLiteral("FOLDER"), dir.filePath(QStringLiteral("folder")));
    };
    for (QString& argument : arguments) {
        argument = inWorkspace(argument);
    }
    target = inWorkspace(target);
    // The import's target is the archive, which is there already. The exports' targets are made
    // here, with a content that no export of a route equals, so that a forced write shows. The
    // inner scope closes the file before its mode changes.
    if (!QFile::exists(target)) {
        QFile made(target);
        QVERIFY(made.open(QIODevice::WriteOnly));
        made.write("{}\n");
    }
    // The write bits go last, after the content is in place; earlier, an ordinary user could no
    // longer have filled the file.
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const std::vector<std::uint8_t> before = FixtureArchive::readFile(target.toStdString());

    const CliRun refused = runCli(arguments);
    QVERIFY2(refused.exitedNormally && refused.exitCode == 1, refused.describe());
    QCOMPARE(refused.err, "fernwick-cli: " + target.toUtf8() +
                              ": it is read-only (its mode forbids writing); give --force to write it anyway" +
                              after + "\n");
    QCOMPARE(refused.out, QByteArray());
    QVERIFY(FixtureArchive::readFile(target.toStdString()) == before);

    // An export replaces the file by one new in its folder; an import writes into
    // it, which the system refuses to any user but the superuser.
    const CliRun forced = runCli(arguments + QStringList{"--force"});
    // The probe asks the system whether this user can write the file despite its mode. It opens
    // for reading and writing, which does not truncate, and it runs after the forced import, so it
    // cannot disturb it. For an export the first condition is false and nothing is opened.
    if (QFile probe(target); arguments.front() == "import" && !probe.open(QIODevice::ReadWrite)) {
        // Exit code 2 tells a write that the system refused from the program's own refusal, which
        // is 1. With --force the program must get as far as trying.
        QVERIFY2(forced.exitedNormally && forced.exitCode == 2 && forced.err.contains("Permission denied"),
                 forced.describe());
        return;
    }
    // Reached by both exports, and by an import when the user can write in spite of the mode.
    QVERIFY2(forced.exitedNormally && forced.exitCode == 0, forced.describe());
    QVERIFY(FixtureArchive::readFile(target.toStdString()) != before);
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
