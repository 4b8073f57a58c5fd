#pragma once
// The readable table sources: "[kind id]" headers opening blocks of "key = value" lines.
// Lines starting with '#' are comments; keys before the first header form an unnamed block.
// A value in double quotes keeps its leading and trailing spaces.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tables {

struct SourceBlock {
    std::string kind;
    std::string name;
    int line = 0;
    std::vector<std::pair<std::string, std::string>> entries;  // in file order

    std::optional<std::string> find(const std::string& key) const;
    std::string text(const std::string& key, const std::string& fallback = {}) const;
    int integer(const std::string& key, int fallback) const;
    double real(const std::string& key, double fallback) const;
};

struct SourceFile {
    std::string path;
    std::vector<SourceBlock> blocks;

    std::vector<const SourceBlock*> blocksOf(const std::string& kind) const;
    const SourceBlock* block(const std::string& kind) const;
};

// False with a message naming file and line when a line is neither comment, header nor entry.
bool readSource(const std::string& path, SourceFile& out, std::string& error);

}  // namespace tables
