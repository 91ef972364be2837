/* fernwick_cli_floor: the floor of a command of fernwick-cli, run as a user
 * runs a command. It knows nothing of encounter files: it is told where the
 * bytes that the command needs lie (the ROM's header, its name table, the
 * archive's entry in its allocation table, the archive's own header, the
 * records) and makes those reads, each one pread of a file opened once; an
 * import's write it makes all or nothing, as plainly as that can be done: the
 * journal written and flushed, the archive written and flushed, the journal
 * removed. Then it prints the bytes the command prints and exits with its code.
 *
 *   fernwick_cli_floor TOLD FILE...
 *
 * TOLD holds one step a line, carried out in order; FILE numbers from 1:
 *   open N r|w        open FILE N for reading, or for reading and writing
 *   read N OFFSET LENGTH
 *   commit N OFFSET LENGTH, then LENGTH bytes: the all-or-nothing write of
 *                     those bytes at OFFSET of FILE N, its journal FILE N.journal
 *   close N
 *   out CODE LENGTH, then LENGTH bytes: printed on standard output; CODE is
 *                     the exit code
 * Plain C and POSIX: the least a process costs to start, to read and write the
 * same bytes and to print them. */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

enum { MaxFiles = 4 };

static int descriptors[MaxFiles + 1];
static char* const* paths;
static int pathCount;
/* The told steps, kept for the whole run. */
static char* told;

static void fail(const char* what) {
    perror(what);
    exit(3);
}

static char* readTold(const char* path, size_t* length) {
    const int told = open(path, O_RDONLY | O_CLOEXEC);
    if (told < 0)
        fail(path);
    size_t capacity = 1 << 20;
    size_t used = 0;
    char* bytes = malloc(capacity + 1);
    for (;;) {
        if (bytes == NULL)
            fail("malloc");
        const ssize_t got = read(told, bytes + used, capacity - used);
        if (got < 0)
            fail(path);
        if (got == 0)
            break;
        used += (size_t)got;
        if (used == capacity) {
            capacity *= 2;
            bytes = realloc(bytes, capacity + 1);
        }
    }
    close(told);
    bytes[used] = '\0';
    *length = used;
    return bytes;
}

static int fileNumber(const char* text) {
    const long number = strtol(text, NULL, 10);
    if (number < 1 || number > pathCount || number > MaxFiles) {
        fputs("no such file in the told steps\n", stderr);
        exit(3);
    }
    return (int)number;
}

static void writeAll(int descriptor, const char* bytes, size_t length) {
    while (length > 0) {
        const ssize_t put = write(descriptor, bytes, length);
        if (put <= 0)
            fail("write");
        bytes += put;
        length -= (size_t)put;
    }
}

/* The journal: the offset and the length as 8 bytes each, then the bytes. */
static void commit(int file, unsigned long long offset, const char* bytes, size_t length) {
    char journalPath[4096];
    snprintf(journalPath, sizeof journalPath, "%s.journal", paths[file - 1]);
    const int journal = open(journalPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (journal < 0)
        fail(journalPath);
    unsigned long long header[2] = {offset, (unsigned long long)length};
    struct iovec pieces[2] = {{header, sizeof header}, {(void*)bytes, length}};
    if (writev(journal, pieces, 2) != (ssize_t)(sizeof header + length))
        fail(journalPath);
    if (fdatasync(journal) != 0 || close(journal) != 0)
        fail(journalPath);
    if (pwrite(descriptors[file], bytes, length, (off_t)offset) != (ssize_t)length)
        fail(paths[file - 1]);
    if (fdatasync(descriptors[file]) != 0)
        fail(paths[file - 1]);
    if (unlink(journalPath) != 0)
        fail(journalPath);
}

int main(int argc, char* argv[]) {
    if (argc < 3) {
        fputs("usage: fernwick_cli_floor TOLD FILE...\n", stderr);
        return 3;
    }
    paths = argv + 2;
    pathCount = argc - 2;
    size_t toldLength = 0;
    told = readTold(argv[1], &toldLength);
    char* const end = told + toldLength;
    char* at = told;
    static char buffer[1 << 20];
    while (at < end) {
        char* const line = at;
        char* const lineEnd = memchr(at, '\n', (size_t)(end - at));
        if (lineEnd == NULL)
            break;
        *lineEnd = '\0';
        char step[16] = {0};
        char mode[4] = {0};
        char number[16] = {0};
        unsigned long long first = 0;
        unsigned long long second = 0;
        const int fields = sscanf(at, "%15s %15s %llu %llu", step, number, &first, &second);
        at = lineEnd + 1;
        if (strcmp(step, "open") == 0 && sscanf(line, "%*s %*s %3s", mode) == 1) {
            const int file = fileNumber(number);
            descriptors[file] = open(paths[file - 1], (mode[0] == 'w' ? O_RDWR : O_RDONLY) | O_CLOEXEC);
            if (descriptors[file] < 0)
                fail(paths[file - 1]);
        } else if (strcmp(step, "read") == 0 && fields == 4) {
            const int file = fileNumber(number);
            if (second > sizeof buffer || pread(descriptors[file], buffer, second, (off_t)first) != (ssize_t)second)
                fail(paths[file - 1]);
        } else if (strcmp(step, "commit") == 0 && fields == 4 && second <= (unsigned long long)(end - at)) {
            commit(fileNumber(number), first, at, second);
            at += second;
        } else if (strcmp(step, "close") == 0) {
            if (close(descriptors[fileNumber(number)]) != 0)
                fail("close");
        } else if (strcmp(step, "out") == 0 && fields == 3 && first <= (unsigned long long)(end - at)) {
            writeAll(STDOUT_FILENO, at, first);
            at += first;
            return (int)strtol(number, NULL, 10);
        } else {
            fputs("a told step is not understood\n", stderr);
            return 3;
        }
    }
    fputs("the told steps print nothing\n", stderr);
    return 3;
}
