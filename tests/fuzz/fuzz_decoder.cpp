// The picture decoder pool on any file: the same bytes decoded on a worker and on the calling
// thread give the same pixels or the same refusal, and nothing escapes a worker.
#include "engine/render/Image.h"
#include "engine/render/PictureDecoder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string& inputPath() {
    static const std::string path = "/tmp/qorvash-fuzz-decoder-" + std::to_string(::getpid());
    return path;
}

bool same(const engine::Image& a, const engine::Image& b) {
    return a.width() == b.width() && a.height() == b.height() && a.pixels() == b.pixels();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::PictureDecoder workers(1);
    static engine::PictureDecoder inPlace(0);
    std::FILE* file = std::fopen(inputPath().c_str(), "wb");
    if (!file) return 0;
    const bool written = std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written) return 0;
    const engine::Image onWorker = workers.decode(inputPath()).get();
    const engine::Image here = inPlace.decode(inputPath()).get();
    std::string error;
    const engine::Image direct =
        engine::Image::tryDecodePng(std::vector<uint8_t>(data, data + size), error);
    if (!same(onWorker, here) || !same(here, direct)) std::abort();
    if (direct.empty() == error.empty()) std::abort();
    std::remove(inputPath().c_str());
    return 0;
}
