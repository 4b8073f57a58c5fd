// The table tool: the checker catches broken tables, and decode/encode round-trip a file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "ScratchAssets.h"
#include "TableBuilder.h"
#include "TableChecker.h"

namespace {

// Builds all tables in memory from their sources, without touching the shipped files. The checks
// are EXPECT because ASSERT can't be used in a function that returns a value; after a failure the
// caller gets whatever was built so far.
tables::TableFiles builtFromSources() {
    tables::Sources sources;
    tables::TableFiles files;
    std::string error;
    EXPECT_TRUE(tables::readSources(QM_TABLE_SOURCES, sources, error)) << error;
    EXPECT_TRUE(tables::buildTables(sources, files, error)) << error;
    return files;
}

// Changes the first match only and leaves the text alone if there is none. The result tells the
// caller whether anything was changed at all.
bool replaceFirst(std::string& text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    return true;
}

bool anyContains(const std::vector<std::string>& problems, const std::string& wanted) {
    for (const std::string& p : problems)
        if (p.find(wanted) != std::string::npos) return true;
    return false;
}

TEST(TableCheckerTest, TheSourcesBuildCleanTables) {
    tables::TableFiles files = builtFromSources();
    for (const std::string& problem : tables::checkTables(files)) ADD_FAILURE() << problem;
}

TEST(TableCheckerTest, EachBrokenRuleIsReported) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* problem;
    };
    // Each row makes one small edit that breaks one rule, and names a part of the message expected
    // for it. The text to replace must stand in the built table exactly as written, down to the
    // order of the attributes.
    const std::vector<Case> cases = {
        {"xml/gate.xml", "<gate id=\"9001\" wave=\"1\"", "<gate id=\"9001\" wave=\"3\"", "differs from the number of wave elements"},
        {"xml/gate.xml", "<wave no=\"1\" appear=\"1500\"", "<wave appear=\"1500\" no=\"1\"", "\"no\" must come first"},
        {"xml/gate.xml", "paramA=\"0\" paramB=\"0\"", "paramA=\"3\" paramB=\"2\"", "within quan"},
        {"xml/gate.xml", "<monster mid=\"90001\" quan=\"3\"", "<monster quan=\"3\" mid=\"90001\"", "\"mid\" must come first"},
        {"xml/gate.xml", "mid=\"90001\"", "mid=\"90077\"", "no such monster"},
        {"xml/monster.xml", "type=\"2\"", "type=\"1\"", "type must be 2"},
        {"xml/weapon.xml", "price=\"200000\"", "price=\"1000\"", "buying price differs"},
        {"xml/weapon.xml", "att=\"365\"", "att=\"360\"", "\"att\" must be 365"},
        {"xml/person.xml", "<level lv=\"2\"", "<level lv=\"5\"", "levels must run 1, 2, 3"},
        {"xml/skill.xml", "effect=\"4\"", "effect=\"9\"", "effect must be 1..6"},
        {"xml/txt-ch.xml", "<key>szValuePause</key>", "<key>szValuePaused</key>", "szValuePause: missing"},
        {"xml/txt-ch.xml", "<string>Tinker</string>", "<string>Kiwi</string>", "name used twice"},
    };
    // Built once and copied for each case, so the damage of one case never reaches the next.
    const tables::TableFiles clean = builtFromSources();
    for (const Case& c : cases) {
        tables::TableFiles files = clean;
        // Stops if the edit found nothing to change; the table would still be whole and a missing
        // message would say nothing about the checker.
        ASSERT_TRUE(replaceFirst(files[c.file], c.from, c.to)) << c.file << ": no " << c.from;
        // Further problems are allowed, because one edit can break several rules at once.
        EXPECT_TRUE(anyContains(tables::checkTables(files), c.problem)) << c.file << ": " << c.problem;
    }
}

// Binary mode keeps the bytes as they are, which matters for comparing scrambled files. A file
// that can't be opened gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Passes on the raw status of std::system; the tests only tell zero, for success, from anything
// else.
int run(const std::string& command) { return std::system(command.c_str()); }

TEST(TableToolTest, DecodeAndEncodeRoundTripAScrambledTable) {
    ScratchAssets scratch;
    const std::string tool = QM_TABLES_TOOL;
    const std::string shipped = std::string(QM_ASSET_DIR) + "/xml/gate.xml";
    const std::string plain = scratch.path() + "/gate.plain.xml";
    const std::string again = scratch.path() + "/gate.xml";

    // decode prints the plain text to its standard output, so the shell puts it into the scratch
    // folder and the shipped file is only read.
    ASSERT_EQ(run(tool + " decode " + shipped + " > " + plain), 0);
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with the XML header.
    EXPECT_EQ(readFile(plain).rfind("<?xml", 0), 0u);  // readable XML
    // encode works the other way round: it takes the target as an argument and the plain text from
    // its standard input.
    ASSERT_EQ(run(tool + " encode " + again + " < " + plain), 0);
    EXPECT_EQ(readFile(again), readFile(shipped));
}

TEST(TableToolTest, EncodeKeepsTheOldFileWhenTheInputIsNoXml) {
    ScratchAssets scratch;
    const std::string tool = QM_TABLES_TOOL;
    const std::string target = scratch.path() + "/weapon.xml";
    scratch.writeScrambled("weapon.xml", "<weapons/>");
    const std::string before = readFile(target);
    // The element is never closed, so the input must be refused before the target is written.
    scratch.writePlain("broken.txt", "<weapons><weapon id=\"1\"");

    // The tool's error output is expected here and is dropped to keep the test log readable.
    EXPECT_NE(run(tool + " encode " + target + " < " + scratch.path() + "/broken.txt 2>/dev/null"), 0);
    EXPECT_EQ(readFile(target), before);
}

}  // namespace
