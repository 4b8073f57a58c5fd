// quillmoor-tables: builds the game's data tables and text table from the readable sources,
// checks them, and lets balance editors read and write single scrambled files.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <tinyxml2.h>

#include "BalanceModel.h"
#include "TableBuilder.h"
#include "TableChecker.h"
#include "TableModel.h"
#include "data/XMLCodeWord.h"

namespace {

constexpr const char* kUsage =
                 "usage: quillmoor-tables build SOURCE_DIR ASSET_DIR   write xml/*.xml from the sources\n"
                 "       quillmoor-tables check XML_DIR                check built tables\n"
                 "       quillmoor-tables report SOURCE_DIR            balance tables as markdown\n"
                 "       quillmoor-tables decode FILE                  print a scrambled table as XML\n"
                 "       quillmoor-tables encode FILE                  scramble XML from stdin into FILE\n";

// Returns 2, so a script can tell a wrong command line from a command that ran and failed with 1.
int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// Reaching the end of the input is the normal way to finish, so only a real read error counts as
// failure. An empty input succeeds with an empty string.
bool readWhole(std::istream& in, std::string& out) {
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Written beside the target and renamed over it, so a failed write never leaves half a table.
bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code error;
    // The result is not looked at here: if the folder could not be made, the stream below fails to
    // open and the error is reported there.
    std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // Flushed by hand so that a full disk is noticed before the rename; the destructor would
        // close the file without telling anyone. The surrounding block closes it before it is
        // renamed.
        if (!out.flush()) {
            std::fprintf(stderr, "%s: cannot write\n", temporary.c_str());
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

// Works on its own copy and leaves the caller's bytes alone. It serves both directions, since
// applying the code word a second time restores the plain text.
std::string scrambled(std::string bytes) {
    applyXMLCodeWord(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    return bytes;
}

bool reportProblems(const std::vector<std::string>& problems) {
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (!problems.empty()) std::fprintf(stderr, "%zu problem(s)\n", problems.size());
    return problems.empty();
}

// Shared by build and report, so neither goes on with tables that break a rule. Reading or
// building stops at its first error, while the checks list all their problems.
bool buildFromSources(const std::string& folder, tables::TableFiles& files) {
    tables::Sources sources;
    std::string error;
    if (!tables::readSources(folder, sources, error) || !tables::buildTables(sources, files, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return reportProblems(tables::checkTables(files));
}

int build(const std::string& sourceFolder, const std::string& assetFolder) {
    tables::TableFiles files;
    if (!buildFromSources(sourceFolder, files)) return 1;
    // Runs only after the whole set has passed. The names already contain "xml/", so the asset
    // folder is the parent of that folder. If a write fails, the files before it are already
    // replaced.
    for (const auto& [name, content] : files) {
        std::string bytes = tables::isScrambled(name) ? scrambled(content) : content;
        if (!writeFile(std::filesystem::path(assetFolder) / name, bytes)) return 1;
    }
    return 0;
}

int check(const std::string& xmlFolder) {
    tables::TableFiles files;
    std::string error;
    if (!tables::readBuiltTables(xmlFolder, files, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Any problem makes the exit code 1, which lets a script rely on it.
    return reportProblems(tables::checkTables(files)) ? 0 : 1;
}

int report(const std::string& sourceFolder) {
    tables::TableFiles files;
    if (!buildFromSources(sourceFolder, files)) return 1;
    tables::TableModel model;
    std::string error;
    // Loads from the files in memory, so a report needs no built assets and writes none.
    if (!model.load(files, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::fputs(tables::balanceReport(model).c_str(), stdout);
    return 0;
}

int decode(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    if (!in || !readWhole(in, bytes)) {
        std::fprintf(stderr, "%s: cannot read\n", path.c_str());
        return 1;
    }
    // The bytes are copied, scrambled once more and thereby made plain.
    std::string plain = scrambled(bytes);
    // Unscrambling anything gives bytes; only a table gives a document.
    tinyxml2::XMLDocument document;
    if (document.Parse(plain.data(), plain.size()) != tinyxml2::XML_SUCCESS || !document.RootElement()) {
        std::fprintf(stderr, "%s is no scrambled table (it does not unscramble to XML)\n", path.c_str());
        return 1;
    }
    // Written by length and without an added newline, so the output can be edited and given back
    // to encode unchanged.
    std::fwrite(plain.data(), 1, plain.size(), stdout);
    return 0;
}

int encode(const std::string& path) {
    std::string plain;
    if (!readWhole(std::cin, plain)) {
        std::fprintf(stderr, "cannot read standard input\n");
        return 1;
    }
    // A table that does not parse would make every request of the game fail; keep the old one.
    tinyxml2::XMLDocument document;
    if (document.Parse(plain.data(), plain.size()) != tinyxml2::XML_SUCCESS || !document.RootElement()) {
        std::fprintf(stderr, "standard input is no XML document (%s); %s left as it was\n", document.ErrorStr(),
                     path.c_str());
        return 1;
    }
    // The target is first touched here, after the text has parsed. Only the XML form is tested;
    // the table rules are left to check.
    return writeFile(path, scrambled(plain)) ? 0 : 1;
}

}  // namespace

// Picks a command by its name and exact number of arguments, so "build" with one folder ends in
// the usage text instead of running.
int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    // Help that was asked for goes to standard output with code 0; the same text after a mistake
    // goes to standard error.
    if (argc == 2 && (command == "--help" || command == "-h" || command == "help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc < 3) return usage();
    if (command == "build" && argc == 4) return build(argv[2], argv[3]);
    if (command == "check" && argc == 3) return check(argv[2]);
    if (command == "report" && argc == 3) return report(argv[2]);
    if (command == "decode" && argc == 3) return decode(argv[2]);
    if (command == "encode" && argc == 3) return encode(argv[2]);
    return usage();
}
