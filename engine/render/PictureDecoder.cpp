// The worker pool: started on the first request, joined when the decoder goes.
#include "engine/render/PictureDecoder.h"

#include "engine/storage/FileUtils.h"

#include <exception>

namespace engine {
namespace {

// Nothing is thrown out of a worker: the future would throw it again on the main thread.
Image readAndDecode(const std::string& path) noexcept {
    try {
        const FileRead read = readFileWithin(path, FileKind::Picture);
        if (!read.error.empty()) return {};
        std::string error;
        return Image::tryDecodePng(read.bytes, error);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

// A negative count is taken as 0, which puts decode() on the path that decodes before it returns.
PictureDecoder::PictureDecoder(int threads) : threadCount_(threads < 0 ? 0 : threads) {}

PictureDecoder::~PictureDecoder() {
    {
        // The flag is set under the mutex so that a worker between testing its wait condition and
        // falling asleep cannot miss the wake-up. Each worker finishes the picture it is on;
        // requests still queued are not run, and get() on their futures throws std::future_error
        // (broken_promise).
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

std::shared_future<Image> PictureDecoder::decode(const std::string& path) {
    std::packaged_task<Image()> task([path] { return readAndDecode(path); });
    std::shared_future<Image> result = task.get_future().share();
    if (threadCount_ == 0) {
        task();
        return result;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(task));
        // The first request starts every worker, and later ones find the count reached. New
        // workers wait on the mutex until this block ends.
        while (int(threads_.size()) < threadCount_)
            threads_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
    return result;
}

void PictureDecoder::work() {
    for (;;) {
        std::packaged_task<Image()> task;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        // Run with the mutex released, so other workers can take pictures meanwhile.
        task();
    }
}

} // namespace engine
