#pragma once
// The texture cache: one texture per file name. Synchronous loads decode on the calling (main)
// thread; asynchronous loads decode on one worker thread and are finished on the main thread:
// the GL upload, the cache entry and the completion callbacks all happen there, once per frame.
// Built with QM_SINGLE_THREADED (the browser) there is no worker: each frame's delivery decodes
// one queued picture first, so a load still completes on a later frame than it was asked in.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class Texture;

class TextureStore {
public:
    using Completion = std::function<void(Texture*)>;

    static TextureStore& shared();
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // The cached texture of `file`, loading it now when needed. Null (and a log line) when the
    // file is missing or no picture.
    Texture* addImage(const std::string& file);
    // The cached textures of `files` in the same order, the missing ones decoded and uploaded one
    // after the other (so only one decoded picture is held at a time); null (and a log line) per
    // file that is missing or no picture. For start-up, where several large pictures are needed.
    std::vector<Texture*> addImages(const std::vector<std::string>& files);
    // Loads `file` on the worker thread; `done` runs on the main thread with the texture (null when
    // it could not be loaded) during a later frame, also when the texture was cached already.
    void addImageAsync(const std::string& file, Completion done);
    // Finishes the asynchronous loads that are decoded by now. The frame loop calls it once per
    // frame (through the scheduler); tests may call it directly.
    void deliverFinishedLoads();
    // Loads queued or decoding, not yet delivered.
    size_t pendingLoadCount() const;
    // Blocks until the worker has decoded everything queued (tests and start-up screens).
    void waitForWorker();
    // Forgets every load not yet delivered; their callbacks never run (test and program tear-down).
    void cancelPendingLoads();

    // Registers a texture made in memory under a name.
    void add(const std::string& name, Texture* texture);
    Texture* find(const std::string& file) const;
    void remove(const std::string& file);
    // Drops every texture nobody else holds.
    void removeUnused();
    void removeAll();
    size_t size() const { return m_textures.size(); }

private:
    TextureStore() = default;
    struct Job {
        std::string key;
        std::string path;  // resolved on the main thread; empty when the file is missing
    };
    struct Result {
        std::string key;
        Image image;
        bool ok = false;
    };

    static std::string keyFor(const std::string& file);
    void startWorker();
    void workerLoop();
    // Without threads: decodes the oldest queued job into the results; false when none is queued.
    bool decodeNextJob();
    void hookIntoScheduler();

    std::map<std::string, Texture*> m_textures;  // retained

    // Main thread only: callbacks waiting per key, and cached hits waiting for the next delivery.
    std::map<std::string, std::vector<Completion>> m_waiting;
    std::vector<std::pair<Texture*, Completion>> m_readyHits;  // textures retained

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    std::vector<Result> m_results;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_worker;
};

}  // namespace engine
