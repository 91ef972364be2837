// Fuzz target for the finishing of a cut write from its journal: hostile journal
// bytes beside a fixture archive in a folder of their own, then the file opened
// for reading and for editing. Never a crash; an opening for reading changes
// nothing; a journal refused is left as it was, with the file; and no byte of
// the file changes but inside the pieces of a whole journal, to those pieces'
// bytes, nor does anything else appear in the folder.
//
// The input: a byte of flags, a byte `pages`, then the journal.
//   flag 1: the file's identity (device, inode, length, modification time) is
//           put into the journal's head, as a journal of the file's own has it
//   flag 2: the head's and the whole journal's checksums are made again
//   flag 4: the file first holds the first `pages` pages of the journal's
//           pieces written, as a write cut short leaves it
#include "data/files/ArchiveError.h"
#include "data/files/FileAccess.h"
#include "data/files/JournalFormat.h"
#include "data/files/LittleEndian.h"
#include "data/files/WriteJournal.h"
#include "tests/support/FixtureArchive.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace fernwick;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

[[noreturn]] void fault() {
    __builtin_trap();
}

void check(bool holds) {
    if (!holds) {
        fault();
    }
}

const fs::path& folder() {
    static const fs::path made = [] {
        std::string name = (fs::temp_directory_path() / "fuzz_Journal.XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr) {
            fault();
        }
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(folder(), ignored);
        });
        return fs::path(name);
    }();
    return made;
}

const Bytes& fixture() {
    static const Bytes bytes = FixtureArchive().bytes();
    return bytes;
}

void writeWhole(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        fault();
    }
}

// The bytes of the file at path, none when nothing is there.
std::optional<Bytes> readWhole(const fs::path& path) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error))) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    Bytes bytes(static_cast<std::size_t>(fs::file_size(path)));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) {
        fault();
    }
    return bytes;
}

void put64(Bytes& bytes, std::size_t at, std::uint64_t value) {
    LittleEndian::write(bytes, at, 4, static_cast<std::uint32_t>(value));
    LittleEndian::write(bytes, at + 4, 4, static_cast<std::uint32_t>(value >> 32));
}

// The file's identity as the system gives it, in the journal's terms.
FileIdentity identityOf(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        fault();
    }
    return {true, static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::uint64_t>(status.st_size),
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// The file with the first `pages` pages of the journal's pieces written.
Bytes cutShort(Bytes file, const JournalFormat::Journal& journal, std::size_t pages) {
    for (const JournalFormat::Piece& piece : journal.pieces) {
        std::size_t start = 0;
        while (start < piece.bytes.size() && pages > 0) {
            const std::size_t page = JournalFormat::PageLength - (piece.offset + start) % JournalFormat::PageLength;
            const std::size_t count = std::min(page, piece.bytes.size() - start);
            std::copy_n(piece.bytes.begin() + static_cast<std::ptrdiff_t>(start), count,
                        file.begin() + static_cast<std::ptrdiff_t>(piece.offset + start));
            start += count;
            --pages;
        }
    }
    return file;
}

// Whether every byte where `after` differs from `before` lies inside a piece of
// the journal and holds that piece's byte.
bool changedOnlyByPieces(const Bytes& before, const Bytes& after, const JournalFormat::Decoded& found) {
    if (after.size() != before.size()) {
        return false;
    }
    std::vector<bool> allowed(before.size(), false);
    Bytes written = before;
    if (found.form == JournalFormat::Form::Whole) {
        for (const JournalFormat::Piece& piece : found.journal.pieces) {
            for (std::size_t i = 0; i < piece.bytes.size(); ++i) {
                allowed[piece.offset + i] = true;
                written[piece.offset + i] = piece.bytes[i];
            }
        }
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (after[i] != before[i] && (!allowed[i] || after[i] != written[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::uint8_t flags = data[0];
    const std::size_t pages = data[1];
    Bytes journal(data + 2, data + size);

    const fs::path path = folder() / "d_enc_data.narc";
    const fs::path journalPath = WriteJournal::pathOf(path);
    std::error_code ignored;
    fs::remove(journalPath, ignored);
    writeWhole(path, fixture());

    if ((flags & 1) != 0 && journal.size() >= 36) {
        const FileIdentity file = identityOf(path);
        put64(journal, 4, file.device);
        put64(journal, 12, file.inode);
        put64(journal, 20, file.size);
        put64(journal, 28, static_cast<std::uint64_t>(file.modified));
    }
    if ((flags & 2) != 0 && journal.size() >= 64) {
        LittleEndian::write(journal, 56, 4, JournalFormat::crc32(std::span(journal).first(56)));
        LittleEndian::write(journal, journal.size() - 4, 4,
                            JournalFormat::crc32(std::span(journal).first(journal.size() - 4)));
    }
    if ((flags & 4) != 0) {
        const JournalFormat::Decoded found = JournalFormat::decode(journal);
        if (found.form == JournalFormat::Form::Whole && found.journal.file.size == fixture().size()) {
            writeWhole(path, cutShort(fixture(), found.journal, pages));
        }
    }
    writeWhole(journalPath, journal);
    const Bytes before = *readWhole(path);
    const JournalFormat::Decoded found = JournalFormat::decode(journal);

    // For reading: refused, with nothing changed.
    try {
        static_cast<void>(FileAccess::system().open(path, FileAccess::Mode::Read));
        fault();
    } catch (const ArchiveError&) {
    }
    check(*readWhole(path) == before);
    check(readWhole(journalPath) == journal);

    // For editing: finished, dropped or refused.
    bool opened = false;
    try {
        static_cast<void>(FileAccess::system().open(path, FileAccess::Mode::ReadWrite));
        opened = true;
    } catch (const ArchiveError& error) {
        if (error.mayHaveWritten()) {
            fault(); // finishing a write in a folder of this program's own cannot fail
        }
    }
    const Bytes after = *readWhole(path);
    check(changedOnlyByPieces(before, after, found));
    if (opened) {
        // The journal's write finished (or it had none): it goes.
        check(!readWhole(journalPath));
    } else {
        // Refused: the file and the journal as they were.
        check(after == before);
        check(readWhole(journalPath) == journal);
    }
    // Nothing else was made in the folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder())) {
        check(entry.path() == path || entry.path() == journalPath);
    }
    return 0;
}
