// PictureDecoder: a small pool of worker threads that read picture files and decode them into
// premultiplied images, so that the main thread only uploads. Workers never log and never
// throw: a picture that fails (a file beyond the size limit for pictures included) comes back
// empty, and its reader on the main thread says why. With no workers
// (a platform without threads) each picture is decoded when it is asked for.
#pragma once

#include "engine/render/Image.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class PictureDecoder {
  public:
    // threads 0: no workers, decode() decodes before it returns.
    explicit PictureDecoder(int threads);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // The picture of the file at `path` (a full path), decoded in the order asked.
    std::shared_future<Image> decode(const std::string& path);

  private:
    void work();

    const int threadCount_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<Image()>> queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

} // namespace engine
