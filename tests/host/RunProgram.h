#pragma once
// Runs a built program of the project as a child process and waits for it. The child's HOME and
// XDG_DATA_HOME point into a fresh temporary folder, so a run without --data-dir saves there and
// never into the user's own data folder.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace qmtest {

// Exit code, or -1 when the program could not run or did not exit by itself. Standard output and
// error go to the given files when they are named.
inline int runProgram(std::string binary, const std::vector<std::string>& args, const std::string& outFile = {},
                      const std::string& errFile = {}) {
    std::vector<char*> argv;
    argv.push_back(binary.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outFile.empty())
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!errFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string home = (std::filesystem::temp_directory_path() / "qm-run-home-XXXXXX").string();
    if (!mkdtemp(home.data())) return -1;
    std::vector<std::string> variables{"HOME=" + home, "XDG_DATA_HOME=" + home + "/data"};
    for (char** variable = environ; *variable; ++variable)
        if (std::strncmp(*variable, "HOME=", 5) != 0 && std::strncmp(*variable, "XDG_DATA_HOME=", 14) != 0)
            variables.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    const bool exited = spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return exited ? WEXITSTATUS(status) : -1;
}

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace qmtest
