/*
 * Runs a program to its end with its standard streams tied to files, and reads the version
 * resource and manifest out of a program file. run() writes the input file, builds one quoted
 * command line, waits for the child and reads its output back once the handles are closed. Text is
 * UTF-8 for callers and UTF-16 for Windows, with wide() and utf8() converting at the border. A
 * failed start throws, while a version block or manifest that cannot be found comes back empty.
 */
#include "tests/packaging/WindowsProcess.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fernwick::windows {

namespace {

// Takes the error code before building the message, because later Windows calls can overwrite the
// thread's last error.
std::runtime_error systemError(const std::string& what) {
    const auto code = static_cast<int>(::GetLastError());
    return std::runtime_error(what + ": " + std::system_category().message(code));
}

// A handle closed when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (valid()) {
            ::CloseHandle(handle_);
        }
    }
    // Empties the source, so the handle is closed once, by its new owner. Copying is deleted for
    // the same reason.
    Handle(Handle&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle& operator=(Handle&&) = delete;

    // CreateFileW reports failure as INVALID_HANDLE_VALUE, while a moved-from Handle holds null;
    // neither may be closed.
    [[nodiscard]] bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    [[nodiscard]] HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// A file the child inherits as one of its standard handles.
Handle inheritableFile(const std::filesystem::path& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES security{};
    security.nLength = sizeof security;
    // Without this the child would not receive the handle, even though run() asks for inheritance.
    security.bInheritHandle = TRUE;
    Handle file(::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &security, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        throw systemError("cannot open " + utf8(path.wstring()));
    }
    return file;
}

// Binary mode keeps the child's line ends as written, so "\r\n" stays two characters.
std::string contentOf(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

std::string versionText(DWORD high, DWORD low) {
    return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." + std::to_string(HIWORD(low)) +
           "." + std::to_string(LOWORD(low));
}

} // namespace

std::wstring wide(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // The first call only measures. The strict flag makes malformed UTF-8 return 0, which throws
    // below instead of passing on altered text. Empty text has to return earlier, since a length
    // of 0 is itself an error to this call.
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                             static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) {
        throw std::runtime_error("not UTF-8: " + std::string(text));
    }
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), result.data(),
                          length);
    return result;
}

std::string utf8(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                             nullptr, nullptr);
    std::string result(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), length, nullptr,
                          nullptr);
    return result;
}

std::wstring quotedArgument(std::wstring_view argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring_view::npos) {
        return std::wstring(argument);
    }
    std::wstring result = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            // Held back until the next character shows whether they stand before a quote. For a\"b
            // the count is 1, so 2 * 1 + 1 = 3 backslashes go out, then the quote.
            ++backslashes;
            continue;
        }
        // Backslashes count only before a quote: there each one is doubled,
        // and the quote itself escaped.
        result.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        result += c;
    }
    // Before the closing quote, too.
    result.append(2 * backslashes, L'\\');
    result += L'"';
    return result;
}

// The folder must exist: it is the child's working directory and holds the three stream files.
// Each run overwrites them, so runs at the same time need folders of their own. With files, unlike
// pipes, a child with much output cannot stall on a full buffer while this waits.
Finished run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
             const std::filesystem::path& folder, std::string_view input) {
    const std::filesystem::path inputPath = folder / L"stdin.txt";
    const std::filesystem::path outputPath = folder / L"stdout.txt";
    const std::filesystem::path errorPath = folder / L"stderr.txt";
    {
        // The block closes the stream, so the input is written out before the child's handle is
        // opened on it.
        std::ofstream stream(inputPath, std::ios::binary | std::ios::trunc);
        stream.write(input.data(), static_cast<std::streamsize>(input.size()));
    }

    std::wstring commandLine = quotedArgument(program.wstring());
    for (const std::string& argument : arguments) {
        commandLine += L' ';
        commandLine += quotedArgument(wide(argument));
    }

    Finished finished;
    {
        const Handle in = inheritableFile(inputPath, GENERIC_READ, OPEN_EXISTING);
        const Handle out = inheritableFile(outputPath, GENERIC_WRITE, CREATE_ALWAYS);
        const Handle err = inheritableFile(errorPath, GENERIC_WRITE, CREATE_ALWAYS);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // Without this flag the three handles set below are ignored.
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in.get();
        startup.hStdOutput = out.get();
        startup.hStdError = err.get();
        PROCESS_INFORMATION process{};
        // CreateProcessW may write into the command line, hence the mutable buffer. The TRUE lets
        // the child inherit the stream handles.
        if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                              folder.c_str(), &startup, &process)) {
            throw systemError("cannot start " + utf8(commandLine));
        }
        const Handle processHandle(process.hProcess);
        const Handle threadHandle(process.hThread);
        ::WaitForSingleObject(process.hProcess, INFINITE);
        // Asked only after the wait; a process still running would report a placeholder code.
        DWORD exitCode = 0;
        if (!::GetExitCodeProcess(process.hProcess, &exitCode)) {
            throw systemError("no exit code from " + utf8(commandLine));
        }
        finished.exitCode = exitCode;
    }
    finished.out = contentOf(outputPath);
    finished.err = contentOf(errorPath);
    return finished;
}

VersionBlock versionBlock(const std::filesystem::path& program) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(program.c_str(), &ignored);
    if (size == 0) {
        return {};
    }
    std::vector<std::uint8_t> data(size);
    if (!::GetFileVersionInfoW(program.c_str(), 0, size, data.data())) {
        return {};
    }
    VersionBlock block;
    void* value = nullptr;
    UINT length = 0;
    // The pointer returned leads into data, which therefore has to outlive each use of value.
    if (::VerQueryValueW(data.data(), L"\\", &value, &length) && length >= sizeof(VS_FIXEDFILEINFO)) {
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        block.fixedFileVersion = versionText(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
        block.fixedProductVersion = versionText(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
    }
    const auto text = [&](const wchar_t* key) -> std::string {
        // Only the string table 040904B0 is searched; a program with its strings under another one
        // gives empty texts.
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + key;
        if (::VerQueryValueW(data.data(), path.c_str(), &value, &length) && length > 0) {
            // The length counts the closing null: "1.2" comes with 4, and 3 characters are kept.
            return utf8(std::wstring_view(static_cast<const wchar_t*>(value), length - 1));
        }
        return {};
    };
    block.fileVersionText = text(L"FileVersion");
    block.originalFilename = text(L"OriginalFilename");
    return block;
}

std::string manifest(const std::filesystem::path& program) {
    // Loaded as a data file, the program is mapped for its resources and none of its code runs.
    const HMODULE module = ::LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        return {};
    }
    std::string text;
    if (const HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        if (const HGLOBAL loaded = ::LoadResource(module, resource)) {
            const auto* bytes = static_cast<const char*>(::LockResource(loaded));
            // Copied here because the bytes belong to the mapping, which FreeLibrary ends.
            text.assign(bytes, ::SizeofResource(module, resource));
        }
    }
    ::FreeLibrary(module);
    return text;
}

} // namespace fernwick::windows
