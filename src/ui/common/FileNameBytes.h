// File names as the system gives them, as bytes, carried in the window's
// QStrings without losing a byte. A name in UTF-8 reads as its characters; a
// byte that is not part of valid UTF-8 (a name written under another encoding)
// is kept as a character of its own, U+DC80 to U+DCFF, and given back as the
// same byte, so that such a file opens, loads and saves like any other. Qt's
// QFile::decodeName replaces such bytes with U+FFFD, which names no file.
// Windows names files in wide characters, which a QString holds as they are.
#pragma once

#include <QByteArray>
#include <QString>

#include <filesystem>

namespace fernwick {

namespace FileNameBytes {

[[nodiscard]] QString decode(const QByteArray& bytes);
// The bytes decode was given; any other text as UTF-8.
[[nodiscard]] QByteArray encode(const QString& name);

// The path as the file system names it, every byte kept, and back: the one
// conversion between the window's paths and the data layer's.
[[nodiscard]] std::filesystem::path toPath(const QString& name);
[[nodiscard]] QString fromPath(const std::filesystem::path& path);

} // namespace FileNameBytes

} // namespace fernwick
