// Reading the files the build writes for the program file's resources: their
// whole contents and their little-endian fields.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>

namespace fernwick {

// Empty when the file cannot be read.
inline QByteArray fileContents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline std::uint32_t at16(const QByteArray& bytes, qsizetype offset) {
    return static_cast<std::uint8_t>(bytes[offset]) | static_cast<std::uint8_t>(bytes[offset + 1])
                                                          << 8;
}

inline std::uint32_t at32(const QByteArray& bytes, qsizetype offset) {
    return at16(bytes, offset) | at16(bytes, offset + 2) << 16;
}

} // namespace fernwick
