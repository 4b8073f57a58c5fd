/*
 * Reads a table source line by line into blocks of key and value texts and offers lookups over
 * them. Values stay text until a caller asks for a number, so the reader checks only the shape of
 * a line and not its content.
 */
#include "SourceFile.h"

#include <cstdlib>
#include <fstream>

namespace tables {

namespace {

// The carriage return counts as blank, so files with Windows line ends read the same.
std::string trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

}  // namespace

// Scans in file order, so the first entry wins when a key is repeated in a block.
std::optional<std::string> SourceBlock::find(const std::string& key) const {
    for (const auto& [k, v] : entries)
        if (k == key) return v;
    return std::nullopt;
}

std::string SourceBlock::text(const std::string& key, const std::string& fallback) const {
    return find(key).value_or(fallback);
}

// The fallback stands in only for a missing key; a value that is present but no number reads as 0.
int SourceBlock::integer(const std::string& key, int fallback) const {
    auto value = find(key);
    return value ? std::atoi(value->c_str()) : fallback;
}

double SourceBlock::real(const std::string& key, double fallback) const {
    auto value = find(key);
    return value ? std::atof(value->c_str()) : fallback;
}

// The pointers lead into this file's own list and hold only until blocks is changed or destroyed.
std::vector<const SourceBlock*> SourceFile::blocksOf(const std::string& kind) const {
    std::vector<const SourceBlock*> found;
    for (const SourceBlock& b : blocks)
        if (b.kind == kind) found.push_back(&b);
    return found;
}

const SourceBlock* SourceFile::block(const std::string& kind) const {
    for (const SourceBlock& b : blocks)
        if (b.kind == kind) return &b;
    return nullptr;
}

bool readSource(const std::string& path, SourceFile& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    out.path = path;
    out.blocks.clear();
    // The unnamed block comes first so that entries before any header have a block to go to;
    // blocks.back() below relies on it.
    out.blocks.push_back(SourceBlock{});
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        if (line.front() == '[') {
            if (line.back() != ']') {
                error = path + ":" + std::to_string(lineNumber) + ": unclosed block header";
                return false;
            }
            std::string header = trim(line.substr(1, line.size() - 2));
            SourceBlock block;
            // Only the first space splits: "[weapon 3]" gives kind "weapon" and name "3", while a
            // header without a space is all kind.
            size_t space = header.find(' ');
            block.kind = header.substr(0, space);
            block.name = space == std::string::npos ? std::string() : trim(header.substr(space + 1));
            block.line = lineNumber;
            out.blocks.push_back(block);
            continue;
        }
        // The first equals sign separates, so a value may contain further ones.
        size_t equals = line.find('=');
        if (equals == std::string::npos) {
            error = path + ":" + std::to_string(lineNumber) + ": expected \"key = value\"";
            return false;
        }
        std::string value = trim(line.substr(equals + 1));
        // Quotes keep the spaces at either end of a text ("Floor " + number + " F").
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        out.blocks.back().entries.emplace_back(trim(line.substr(0, equals)), value);
    }
    return true;
}

}  // namespace tables
