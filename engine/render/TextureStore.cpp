/*
 * Keeps one retained texture per resolved path and loads pictures either at once or in the
 * background. A background request records its callback in m_waiting and queues a job; the worker
 * decodes it into m_results, and a per-frame timer makes the texture and runs the callbacks. The
 * mutex covers the jobs, the results and the worker's flags. The texture map, the waiting
 * callbacks and the ready hits have no lock, so the public calls belong on the thread that runs
 * the scheduler.
 */
#include "engine/render/TextureStore.h"

#include <algorithm>

#include "engine/core/Scheduler.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
#ifdef QM_SINGLE_THREADED
// A build without threads (the browser) decodes queued pictures inside the frames instead.
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif

// Runs on the worker as well, so it touches neither the store's members nor any texture.
bool readAndDecode(const std::string& path, Image& out) {
    std::vector<uint8_t> bytes;
    if (!Files::instance().readBytes(path, bytes)) return false;
    return image::decode(bytes, out, path);
}
}  // namespace

TextureStore& TextureStore::shared() {
    static TextureStore store;
    return store;
}

TextureStore::~TextureStore() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock so the worker cannot check its condition, miss the change and then
        // sleep through the wake-up. It finishes the picture in hand and leaves the queued ones.
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
    for (auto& hit : m_readyHits) hit.first->release();
    removeAll();
}

// A name that resolves to no file is its own key, so textures added under made-up names can be
// found too.
std::string TextureStore::keyFor(const std::string& file) {
    const std::string full = Files::instance().fullPathFor(file);
    return full.empty() ? file : full;
}

Texture* TextureStore::addImage(const std::string& file) {
    if (file.empty()) return nullptr;
    const std::string key = keyFor(file);
    if (Texture* cached = find(key)) return cached;
    Image image;
    if (!Files::instance().exists(file)) {
        log::write("TextureStore: no picture file '%s'", file.c_str());
        return nullptr;
    }
    if (!readAndDecode(key, image)) {
        log::write("TextureStore: '%s' is no picture", file.c_str());
        return nullptr;
    }
    Texture* texture = Texture::createWithImage(std::move(image));
    if (!texture) return nullptr;
    // The store's reference keeps the autoreleased texture alive; a caller that holds on to the
    // result must retain it.
    add(key, texture);
    return texture;
}

// The result matches `files` by position, with null for an empty name or a failed load.
std::vector<Texture*> TextureStore::addImages(const std::vector<std::string>& files) {
    struct Load {
        std::string key;
        Image image;
        bool ok = false;
    };
    std::vector<Texture*> textures(files.size(), nullptr);
    std::vector<Load> loads(files.size());
    std::vector<size_t> toDecode;
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i].empty()) continue;
        loads[i].key = keyFor(files[i]);
        textures[i] = find(loads[i].key);
        if (textures[i]) continue;
        if (!Files::instance().exists(files[i])) {
            log::write("TextureStore: no picture file '%s'", files[i].c_str());
            continue;
        }
        // A name twice in the list decodes once.
        const bool seen = std::any_of(toDecode.begin(), toDecode.end(),
                                      [&](size_t j) { return loads[j].key == loads[i].key; });
        if (!seen) toDecode.push_back(i);
    }
    // One at a time, in list order: each decoded picture is uploaded and freed before the next is
    // decoded, so memory holds one of them beside the driver's copies, not all of them at once.
    for (size_t n = 0; n < toDecode.size(); ++n) {
        Load& load = loads[toDecode[n]];
        load.ok = readAndDecode(load.key, load.image);
        if (!load.ok) {
            log::write("TextureStore: '%s' is no picture", files[toDecode[n]].c_str());
            continue;
        }
        if (Texture* texture = Texture::createWithImage(std::move(load.image))) add(load.key, texture);
    }
    // Fills in what was just loaded, repeats included: for a, b, a only positions 0 and 1 are
    // decoded, and position 2 finds its texture here.
    for (size_t i = 0; i < files.size(); ++i)
        if (!textures[i] && !loads[i].key.empty()) textures[i] = find(loads[i].key);
    return textures;
}

// `done` never runs inside this call, even for a cached picture; it waits for
// deliverFinishedLoads() and gets null on failure.
void TextureStore::addImageAsync(const std::string& file, Completion done) {
    const std::string key = keyFor(file);
    hookIntoScheduler();
    if (Texture* cached = find(key)) {
        // Holds the texture until delivery, in case it is removed from the store in between.
        cached->retain();
        m_readyHits.emplace_back(cached, std::move(done));
        return;
    }
    auto waiting = m_waiting.find(key);
    // One decode serves every request for the same key made before delivery.
    if (waiting != m_waiting.end()) {
        waiting->second.push_back(std::move(done));
        return;
    }
    m_waiting[key].push_back(std::move(done));
    // An absent file still becomes a job, with an empty path that fails without reading, so its
    // callback takes the usual route.
    Job job{key, Files::instance().exists(file) ? key : std::string()};
    if (job.path.empty()) log::write("TextureStore: no picture file '%s'", file.c_str());
    startWorker();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void TextureStore::startWorker() {
    // The thread starts with the first background load and stays joinable until the destructor, so
    // there is never a second one.
    if (!kHasThreads || m_worker.joinable()) return;
    m_worker = std::thread([this] { workerLoop(); });
}

void TextureStore::workerLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_stopping) return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Set under the same lock as the removal from the queue; otherwise waitForWorker() could
        // see an empty queue while a picture is still being decoded.
        m_busy = true;
        lock.unlock();
        Result result;
        result.key = job.key;
        result.ok = !job.path.empty() && readAndDecode(job.path, result.image);
        lock.lock();
        m_results.push_back(std::move(result));
        m_busy = false;
        if (m_jobs.empty()) m_idle.notify_all();
    }
}

// Returns with the results decoded but not delivered: callbacks still wait for the next frame's
// timer.
void TextureStore::waitForWorker() {
    if (!kHasThreads) {
        while (decodeNextJob()) {
        }
        return;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

void TextureStore::cancelPendingLoads() {
    // The worker must finish first, or the picture in hand would add its result after the lists
    // are cleared. The dropped callbacks are never called.
    if (kHasThreads) waitForWorker();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.clear();
        m_results.clear();
    }
    for (auto& hit : m_readyHits) hit.first->release();
    m_readyHits.clear();
    m_waiting.clear();
    Scheduler::shared().unschedule(this, "deliver");
}

size_t TextureStore::pendingLoadCount() const {
    size_t count = m_readyHits.size();
    // Counts callbacks rather than files: three requests for one picture count as three.
    for (const auto& [key, callbacks] : m_waiting) count += callbacks.size();
    return count;
}

void TextureStore::hookIntoScheduler() {
    Scheduler& scheduler = Scheduler::shared();
    if (scheduler.isScheduled(this, "deliver")) return;
    // Runs as a plain per-frame timer: delivery follows the frame's actions and updates.
    scheduler.schedule(this, "deliver", [this](float) { deliverFinishedLoads(); }, 0);
}

// Takes no lock, as it runs only in builds without the worker.
bool TextureStore::decodeNextJob() {
    if (m_jobs.empty()) return false;
    Job job = std::move(m_jobs.front());
    m_jobs.pop_front();
    Result result;
    result.key = job.key;
    result.ok = !job.path.empty() && readAndDecode(job.path, result.image);
    m_results.push_back(std::move(result));
    return true;
}

void TextureStore::deliverFinishedLoads() {
    // One picture per frame: the frames the loading bar spans share the work, none stalls long.
    if (!kHasThreads) decodeNextJob();
    std::vector<Result> results;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapping keeps the lock short, so the worker can go on while textures are made and
        // callbacks run.
        results.swap(m_results);
    }
    // Callbacks may start new loads; take what is due now.
    std::vector<std::pair<Texture*, Completion>> hits;
    hits.swap(m_readyHits);
    for (auto& [texture, done] : hits) {
        if (done) done(texture);
        texture->release();
    }
    for (Result& result : results) {
        Texture* texture = nullptr;
        if (result.ok) {
            // addImage() may have loaded the same picture meanwhile; reusing that texture keeps
            // one per key.
            texture = find(result.key);
            if (!texture) {
                texture = Texture::createWithImage(std::move(result.image));
                if (texture) add(result.key, texture);
            }
        } else if (!result.key.empty()) {
            log::write("TextureStore: could not load '%s'", result.key.c_str());
        }
        auto waiting = m_waiting.find(result.key);
        if (waiting == m_waiting.end()) continue;
        std::vector<Completion> callbacks = std::move(waiting->second);
        // The entry goes before the callbacks run, so one that requests the same key again starts
        // a new entry instead of changing the list being walked.
        m_waiting.erase(waiting);
        // A callback may remove the texture from the store; this reference keeps it alive for the
        // remaining ones.
        if (texture) texture->retain();
        for (Completion& done : callbacks)
            if (done) done(texture);
        if (texture) texture->release();
    }
    // Checked last, so a load started by a callback keeps the timer running.
    if (m_waiting.empty() && m_readyHits.empty()) Scheduler::shared().unschedule(this, "deliver");
}

void TextureStore::add(const std::string& name, Texture* texture) {
    if (!texture) return;
    // Retained before the old entry is released, so adding the same texture again under its name
    // cannot destroy it.
    texture->retain();
    if (texture->getFileName().empty()) texture->setFileName(name);
    auto it = m_textures.find(name);
    if (it != m_textures.end()) {
        it->second->release();
        it->second = texture;
        return;
    }
    m_textures.emplace(name, texture);
}

Texture* TextureStore::find(const std::string& file) const {
    auto it = m_textures.find(file);
    // Names are tried as given first; only a relative one is then resolved to its full path.
    if (it == m_textures.end() && !file.empty() && file[0] != '/') it = m_textures.find(keyFor(file));
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureStore::remove(const std::string& file) {
    auto it = m_textures.find(file);
    if (it == m_textures.end()) it = m_textures.find(keyFor(file));
    if (it == m_textures.end()) return;
    it->second->release();
    m_textures.erase(it);
}

void TextureStore::removeUnused() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of one means that the store holds the only reference.
        if (it->second->referenceCount() == 1) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Textures retained elsewhere live on, but the store no longer knows them, so the next request
// decodes the file again.
void TextureStore::removeAll() {
    for (auto& [name, texture] : m_textures) texture->release();
    m_textures.clear();
}

}  // namespace engine
