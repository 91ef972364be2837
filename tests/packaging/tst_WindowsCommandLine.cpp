// fernwick-cli.exe as a Windows user runs it: from a Windows program, with
// Windows paths (drive letter and backslashes, or relative to the folder it
// runs in), file names outside every ANSI code page's reach, standard input and
// output redirected, and the program's own resources. Each case runs the
// program once in a fresh folder holding fixture archives, and checks its exit
// code, its output and the bytes of the files afterwards.
//
// Built for Windows only; CTest runs it under Wine in a cross build, so that
// every case shares one Wine start. Its one argument is fernwick-cli.exe.
#include "data/game/RouteTable.h"
#include "tests/packaging/WindowsProcess.h"
#include "tests/support/FixtureArchive.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using fernwick::ControlArray;
using fernwick::FixtureArchive;
namespace fs = std::filesystem;
namespace win = fernwick::windows;

constexpr std::string_view Version = FERNWICK_EXPECTED_VERSION;

// The route every patch changes, and its record in the fixture.
constexpr int Row = 0;
int recordOfRow(int row) {
    constexpr std::int64_t FirstRecord = 1516;
    return static_cast<int>((fernwick::RouteTable::blockOffset(row) - FirstRecord) / 424);
}

// The first surf slot's levels in the fixture every case starts from; the
// patches move the highest from 20 to 30, or refuse to put it below the lowest.
const fernwick::ControlRef SurfMinimum{ControlArray::txtLevelMinSurf, 0};
const fernwick::ControlRef SurfMaximum{ControlArray::txtLevelMaxSurf, 0};

FixtureArchive startingArchive() {
    FixtureArchive archive = FixtureArchive::withSavableValues(1);
    archive.setField(recordOfRow(Row), SurfMinimum, 10);
    archive.setField(recordOfRow(Row), SurfMaximum, 20);
    return archive;
}

FixtureArchive patchedArchive() {
    FixtureArchive archive = startingArchive();
    archive.setField(recordOfRow(Row), SurfMaximum, 30);
    return archive;
}

std::string surfPatch(int levelMax) {
    return R"({"routes": [{"row": )" + std::to_string(Row) + R"(, "surf_encounters": [{"level_max": )" +
           std::to_string(levelMax) + R"(}, null, null, null, null]}]})" + "\n";
}

const std::string Patch = surfPatch(30);
const std::string RefusedPatch = surfPatch(5);
// What import and diff print for the patch's one change.
constexpr std::string_view ChangeText = "surf_encounters[0].level_max 20 \xE2\x86\x92 30";

// The files of a case's folder.
constexpr std::string_view Archive = "archive.narc";
constexpr std::string_view UmlautArchive = "\xC3\x84rchiv.narc"; // Ärchiv.narc
constexpr std::string_view PatchedCopy = "patched.narc";

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Standard output as lines, whether the program ended them with CR LF, as
// text written through the Windows runtime is, or with LF alone.
std::string withoutCarriageReturns(std::string text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            result += text[i];
        }
    }
    return result;
}

std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A folder of its own for one case, with the fixture archives in it.
struct Folder {
    fs::path path;

    [[nodiscard]] fs::path file(std::string_view utf8Name) const { return path / fs::path(win::wide(utf8Name)); }
    // The file's absolute Windows path, "Z:\…\name", as UTF-8 text.
    [[nodiscard]] std::string absolute(std::string_view utf8Name) const {
        return win::utf8(fs::absolute(file(utf8Name)).make_preferred().wstring());
    }
};

enum class After {
    Unchanged, // every archive holds the bytes it started with
    Patched,   // archive.narc holds the patch's change and nothing else
};

using Check = std::function<std::string(const Folder&, const std::string& out)>;

// One run of the program and what it must do; by default exit 0, print
// anything to standard output, nothing to standard error, and change no file.
struct Case {
    Case(std::string_view caseName, std::vector<std::string> caseArguments)
        : name(caseName), arguments(std::move(caseArguments)) {}

    Case&& reading(std::string text) && { input = std::move(text); return std::move(*this); }
    Case&& exiting(unsigned long code) && { exitCode = code; return std::move(*this); }
    Case&& printing(std::vector<std::string> pieces) && { out = std::move(pieces); return std::move(*this); }
    Case&& complaining(std::vector<std::string> pieces) && { err = std::move(pieces); return std::move(*this); }
    Case&& leaving(After state) && { after = state; return std::move(*this); }
    Case&& checking(Check check) && { more = std::move(check); return std::move(*this); }

    std::string name;
    // UTF-8; "{dir}" stands for the case's folder as an absolute Windows path.
    std::vector<std::string> arguments;
    std::string input; // standard input
    unsigned long exitCode = 0;
    std::vector<std::string> out; // pieces standard output must hold
    std::vector<std::string> err; // pieces standard error must hold; none: it stays empty
    After after = After::Unchanged;
    // Further checks of the case; returns what is wrong, or nothing.
    Check more;
};

std::string expanded(std::string argument, const Folder& folder) {
    const std::string dir = win::utf8(fs::absolute(folder.path).make_preferred().wstring());
    for (std::size_t at = argument.find("{dir}"); at != std::string::npos; at = argument.find("{dir}", at)) {
        argument.replace(at, 5, dir);
        at += dir.size();
    }
    return argument;
}

std::string checkExport(const Folder& folder, std::string_view name, std::size_t routes) {
    const std::string text = readAll(folder.file(name));
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        return "the export is no JSON: " + text.substr(0, 200);
    }
    if (document.value("format", "") != "fernwick-encounters" || !document.contains("routes") ||
        document["routes"].size() != routes) {
        return "the export is not a document of " + std::to_string(routes) + " routes: " + text.substr(0, 200);
    }
    if (text.find('\r') != std::string::npos) {
        return "the exported file holds carriage returns: a file is written byte for byte";
    }
    return {};
}

std::vector<Case> cases() {
    const std::string change(ChangeText);
    std::vector<Case> all;
    all.push_back(Case("--version prints the name and version", {"--version"})
                      .printing({"fernwick-cli " + std::string(Version)}));
    all.push_back(Case("routes reads an archive by its absolute Windows path", {"routes", "{dir}\\archive.narc"})
                      .printing({"Route 201"})
                      .checking([](const Folder&, const std::string& out) -> std::string {
                          // A heading, then one line for each route.
                          return lineCount(out) == 1 + fernwick::RouteTable::RowCount
                                     ? std::string()
                                     : "routes printed " + std::to_string(lineCount(out)) + " lines";
                      }));
    all.push_back(Case("routes reads \xC3\x84rchiv.narc, named relative to the folder",
                       {"routes", std::string(UmlautArchive), "--json"})
                      .checking([](const Folder&, const std::string& out) -> std::string {
                          const nlohmann::json document = nlohmann::json::parse(out, nullptr, false);
                          if (document.is_discarded() || !document.contains("routes") ||
                              document["routes"].size() != fernwick::RouteTable::RowCount) {
                              return "routes --json did not print the 183 routes";
                          }
                          // The file's name comes back as it was given, in UTF-8.
                          const std::string source = document.value("source", nlohmann::json()).dump();
                          return source.find(UmlautArchive) != std::string::npos
                                     ? std::string()
                                     : "the source does not name \xC3\x84rchiv.narc: " + source;
                      }));
    all.push_back(Case("export writes every route to a file named with an umlaut",
                       {"export", "{dir}\\\xC3\x84rchiv.narc", "-o", "{dir}\\\xC3\x84usgabe.json"})
                      .checking([](const Folder& folder, const std::string&) {
                          return checkExport(folder, "\xC3\x84usgabe.json", fernwick::RouteTable::RowCount);
                      }));
    all.push_back(Case("export of one route to standard output",
                       {"export", "archive.narc", std::to_string(Row), "--species", "numbers"})
                      .printing({"\"fernwick-encounters\"", "\"surf_encounters\""})
                      .checking([](const Folder&, const std::string& out) -> std::string {
                          const nlohmann::json document = nlohmann::json::parse(out, nullptr, false);
                          return !document.is_discarded() && document.contains("routes") &&
                                         document["routes"].size() == 1
                                     ? std::string()
                                     : "the export of one route did not print one route";
                      }));
    all.push_back(Case("import --dry-run shows the change and writes nothing",
                       {"import", "{dir}\\archive.narc", "{dir}\\patch.json", "--dry-run"})
                      .printing({change, "dry run"}));
    all.push_back(Case("import - reads the patch from standard input", {"import", "archive.narc", "-", "--dry-run"})
                      .reading(Patch)
                      .printing({change}));
    all.push_back(Case("import writes the patch's change and nothing else",
                       {"import", "{dir}\\archive.narc", "{dir}\\P\xC3\xA4tch.json"})
                      .printing({change})
                      .leaving(After::Patched));
    all.push_back(Case("import refuses a patch that breaks the level rule, with exit 1",
                       {"import", "archive.narc", "refused.json"})
                      .exiting(1)
                      .complaining({"fernwick-cli: ", "refused", "nothing was written"}));
    all.push_back(Case("diff of an archive and its patched copy lists the change, with exit 1",
                       {"diff", "{dir}\\archive.narc", "{dir}\\" + std::string(PatchedCopy)})
                      .exiting(1)
                      .printing({change}));
    all.push_back(Case("diff of two equal archives, with exit 0", {"diff", "archive.narc", std::string(UmlautArchive)}));
    all.push_back(Case("show prints one route", {"show", "{dir}\\\xC3\x84rchiv.narc", "Route 201"})
                      .printing({"Route 201"}));
    all.push_back(Case("find lists where a species is met", {"find", "archive.narc", "1", "--json"})
                      .printing({"\"places\""}));
    all.push_back(Case("a missing file is named in UTF-8, with exit 2", {"routes", "{dir}\\Fehlt-\xC3\x84.narc"})
                      .exiting(2)
                      .complaining({"fernwick-cli: ", "Fehlt-\xC3\x84.narc: "}));
    all.push_back(Case("an unknown command, with exit 1", {"frobnicate"}).exiting(1).complaining({"fernwick-cli: "}));
    return all;
}

// What is wrong with the case's outcome; empty when nothing is.
std::string check(const Case& test, const Folder& folder, const win::Finished& finished,
                  const std::vector<std::uint8_t>& starting, const std::vector<std::uint8_t>& patched) {
    std::string problems;
    const auto problem = [&](const std::string& text) { problems += "\n    " + text; };
    const std::string out = withoutCarriageReturns(finished.out);
    if (finished.exitCode != test.exitCode) {
        problem("exit code " + std::to_string(finished.exitCode) + ", not " + std::to_string(test.exitCode));
    }
    for (const std::string& piece : test.out) {
        if (out.find(piece) == std::string::npos) {
            problem("standard output lacks \"" + piece + "\"");
        }
    }
    if (test.err.empty() && !finished.err.empty()) {
        problem("standard error is not empty");
    }
    for (const std::string& piece : test.err) {
        if (finished.err.find(piece) == std::string::npos) {
            problem("standard error lacks \"" + piece + "\"");
        }
    }
    const auto holds = [&](std::string_view name, const std::vector<std::uint8_t>& bytes) {
        const std::string text = readAll(folder.file(name));
        return std::equal(text.begin(), text.end(), bytes.begin(), bytes.end(),
                          [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
    };
    if (!holds(Archive, test.after == After::Patched ? patched : starting)) {
        problem(test.after == After::Patched ? "archive.narc does not hold exactly the patched bytes"
                                             : "archive.narc changed");
    }
    if (!holds(UmlautArchive, starting)) {
        problem("\xC3\x84rchiv.narc changed");
    }
    if (test.more) {
        if (const std::string more = test.more(folder, out); !more.empty()) {
            problem(more);
        }
    }
    if (!problems.empty()) {
        problems += "\n    standard output: " + finished.out.substr(0, 400) +
                    "\n    standard error: " + finished.err.substr(0, 400);
    }
    return problems;
}

// The version block and the manifest that the resource script puts in.
std::vector<std::string> resourceProblems(const fs::path& program) {
    std::vector<std::string> problems;
    const win::VersionBlock block = win::versionBlock(program);
    const std::string numbers = std::string(Version) + ".0.0";
    if (block.fixedFileVersion != numbers || block.fixedProductVersion != numbers) {
        problems.push_back("the version block gives file version \"" + block.fixedFileVersion +
                           "\" and product version \"" + block.fixedProductVersion + "\", not " + numbers);
    }
    if (block.fileVersionText != Version) {
        problems.push_back("the version block's FileVersion is \"" + block.fileVersionText + "\", not " +
                           std::string(Version));
    }
    if (block.originalFilename != "fernwick-cli.exe") {
        problems.push_back("the version block's OriginalFilename is \"" + block.originalFilename + "\"");
    }
    const std::string manifest = win::manifest(program);
    for (const std::string_view piece : {std::string_view("name=\"Fernwick.CommandLine\""),
                                         std::string_view("level=\"asInvoker\""),
                                         std::string_view("processorArchitecture=\"amd64\"")}) {
        if (manifest.find(piece) == std::string::npos) {
            problems.push_back("the manifest lacks " + std::string(piece) + ":\n" + manifest);
        }
    }
    return problems;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: tst_WindowsCommandLine PATH-OF-fernwick-cli.exe\n", stderr);
        return 2;
    }
    try {
        const fs::path program = fs::absolute(fs::path(argv[1])).make_preferred();
        const fs::path root = fs::current_path() / L"windows-cli-cases";
        fs::remove_all(root);
        const FixtureArchive starting = startingArchive();
        const FixtureArchive patched = patchedArchive();

        int passed = 0;
        int failed = 0;
        const auto report = [&](std::string_view name, const std::string& problems) {
            if (problems.empty()) {
                ++passed;
                std::cout << "ok   " << name << '\n';
            } else {
                ++failed;
                std::cout << "FAIL " << name << ':' << problems << '\n';
            }
        };

        std::string resources;
        for (const std::string& problem : resourceProblems(program)) {
            resources += "\n    " + problem;
        }
        report("the program carries its version block and manifest", resources);

        int number = 0;
        for (const Case& test : cases()) {
            const Folder folder{root / std::to_wstring(++number)};
            fs::create_directories(folder.path);
            starting.writeTo(folder.file(Archive));
            starting.writeTo(folder.file(UmlautArchive));
            patched.writeTo(folder.file(PatchedCopy));
            writeAll(folder.file("patch.json"), Patch);
            writeAll(folder.file("P\xC3\xA4tch.json"), Patch);
            writeAll(folder.file("refused.json"), RefusedPatch);

            std::vector<std::string> arguments;
            for (const std::string& argument : test.arguments) {
                arguments.push_back(expanded(argument, folder));
            }
            // The archives' names say no game, so every command is told which.
            constexpr std::string_view Commands[] = {"routes", "show", "export", "import", "find", "diff"};
            if (!arguments.empty() &&
                std::find(std::begin(Commands), std::end(Commands), arguments.front()) != std::end(Commands)) {
                arguments.insert(arguments.end(), {"--game", "diamond"});
            }
            const win::Finished finished = win::run(program, arguments, folder.path, test.input);
            report(test.name, check(test, folder, finished, starting.bytes(), patched.bytes()));
        }
        std::cout << passed << " passed, " << failed << " failed\n";
        return failed == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "tst_WindowsCommandLine: " << error.what() << '\n';
        return 2;
    }
}
