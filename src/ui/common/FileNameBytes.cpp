/*
 * Converts file names between bytes and QString so that decoding and encoding again gives the same
 * bytes. decode tests for a valid UTF-8 sequence at each position and turns a byte that starts
 * none into a lone low surrogate; encode finds those units and writes the bytes back. The path
 * functions use this pair except on Windows, where wide strings pass straight through.
 */
#include "ui/common/FileNameBytes.h"

namespace fernwick {

namespace {

// The characters U+DC80 to U+DCFF stand for the bytes 0x80 to 0xFF; no valid
// UTF-8 gives them, since they are halves of surrogate pairs.
constexpr char16_t KeptByteBase = 0xDC00;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at bytes[at], or 0 when there is none:
// no overlong form, no surrogate, nothing above U+10FFFF.
int validSequenceAt(const QByteArray& bytes, qsizetype at, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    int length = 0;
    char32_t lowest = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // C0 and C1 could only start overlong forms, and leads from F5 up would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if (!isContinuation(next))
            return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // The lowest value for the length catches overlong forms: E0 80 AF yields 0x2F, below 0x800.
    if (codePoint < lowest || surrogate || codePoint > 0x10FFFF)
        return 0;
    return length;
}

} // namespace

namespace FileNameBytes {

QString decode(const QByteArray& bytes) {
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t codePoint = 0;
        const int length = validSequenceAt(bytes, at, codePoint);
        if (length == 0) {
            // Byte E9 becomes U+DCE9. Only this one byte is passed over, so a valid sequence right
            // after it is still found.
            name.append(QChar(static_cast<char16_t>(KeptByteBase + static_cast<unsigned char>(bytes[at]))));
            ++at;
            continue;
        }
        name.append(QString::fromUcs4(&codePoint, 1));
        at += length;
    }
    return name;
}

QByteArray encode(const QString& name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0;
    // Ordinary text goes to toUtf8 in whole runs, since converting unit by unit would split
    // surrogate pairs.
    const auto flushRun = [&](qsizetype end) {
        if (end > runStart)
            bytes.append(name.mid(runStart, end - runStart).toUtf8());
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        const bool keptByte = unit >= KeptByteBase + 0x80 && unit <= KeptByteBase + 0xFF;
        // A real pair can end in the same range: U+1F480 is D83D DC80, whose second half must not
        // be taken for byte 80.
        const bool afterHighSurrogate = i > 0 && name[i - 1].isHighSurrogate();
        if (keptByte && !afterHighSurrogate) {
            flushRun(i);
            bytes.append(static_cast<char>(unit - KeptByteBase));
            runStart = i + 1;
        }
    }
    // The text after the last kept byte, or the whole name when it has none.
    flushRun(name.size());
    return bytes;
}

std::filesystem::path toPath(const QString& name) {
#ifdef _WIN32
    return std::filesystem::path(name.toStdWString());
#else
    return std::filesystem::path(encode(name).toStdString());
#endif
}

QString fromPath(const std::filesystem::path& path) {
#ifdef _WIN32
    return QString::fromStdWString(path.wstring());
#else
    return decode(QByteArray::fromStdString(path.string()));
#endif
}

} // namespace FileNameBytes

} // namespace fernwick
