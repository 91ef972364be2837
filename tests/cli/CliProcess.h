// Runs the real fernwick-cli program, as a script would, and keeps what it
// printed and how it ended.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fernwick {

struct CliRun {
    int exitCode = -1;
    bool exitedNormally = false; // false for a crash, a sanitizer's abort or a hang
    QByteArray out;
    QByteArray err;

    // How the run ended, for a failed check's message.
    [[nodiscard]] QByteArray describe() const;
};

// fernwick-cli with arguments, input on its standard input; waits for it to end.
[[nodiscard]] CliRun runCli(const QStringList& arguments, const QByteArray& input = {});

// The same, its standard output going to the file at outputPath (such as /dev/full).
[[nodiscard]] CliRun runCliWithOutputTo(const QStringList& arguments, const QString& outputPath);

} // namespace fernwick
