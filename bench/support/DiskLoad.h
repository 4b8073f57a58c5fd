#pragma once
// Another program writing with syncs, as `dd conv=fsync` does: 1 MB at a time, each synced, into
// one file that is cut back every 64 MB and removed at the end. Runs while the object lives.
#include <atomic>
#include <string>
#include <thread>

class DiskLoad {
public:
    explicit DiskLoad(std::string file);
    ~DiskLoad();
    DiskLoad(const DiskLoad&) = delete;
    DiskLoad& operator=(const DiskLoad&) = delete;

private:
    void writeUntilStopped();

    std::string m_path;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
