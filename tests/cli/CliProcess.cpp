/*
 * Runs a child program with QProcess and turns how it ended into a CliRun. Both public functions
 * go through one helper, which differs only in whether input is fed or standard output goes to a
 * file.
 */
#include "tests/cli/CliProcess.h"

#include <QProcess>

namespace fernwick {

QByteArray CliRun::describe() const {
    return "exit " + QByteArray::number(exitCode) + (exitedNormally ? "" : " (did not end normally)") +
           "\n--- out:\n" + out + "--- err:\n" + err;
}

namespace {

CliRun run(const QStringList& arguments, const QByteArray& input, const QString& outputPath) {
    QProcess process;
    process.setProgram(QStringLiteral(FERNWICK_CLI_PROGRAM));
    process.setArguments(arguments);
    if (!outputPath.isEmpty()) {
        process.setStandardOutputFile(outputPath);
    }
    process.start();
    CliRun run;
    if (!process.waitForStarted(30000)) {
        // A program that never started keeps exitCode -1 and exitedNormally false; err then
        // carries Qt's reason.
        run.err = process.errorString().toUtf8();
        return run;
    }
    process.write(input);
    // Closing gives the program end-of-file after the input, even an empty one.
    process.closeWriteChannel();
    // A sanitized build is slow; a program that waits on its input would hang here.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
    }
    run.exitedNormally = process.exitStatus() == QProcess::NormalExit && process.error() != QProcess::Timedout;
    run.exitCode = process.exitCode();
    // Empty when standard output was sent to a file.
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

CliRun runCli(const QStringList& arguments, const QByteArray& input) {
    return run(arguments, input, {});
}

CliRun runCliWithOutputTo(const QStringList& arguments, const QString& outputPath) {
    return run(arguments, {}, outputPath);
}

} // namespace fernwick
