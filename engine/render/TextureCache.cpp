// Loading pictures through the asset search paths, ahead on workers or at once, and keeping
// them by name under a memory budget.
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

// Two workers keep the decoding of a scene's pictures well inside a one-second fade without
// taking the cores the rasteriser and the rest of the system use. A build without threads
// (the web page, which has no shared memory) decodes each picture as it is asked for.
#ifdef QORVASH_NO_THREADS
constexpr int kDecoderThreads = 0;
#else
constexpr int kDecoderThreads = 2;
#endif

size_t bytesOf(const Texture2D& texture) {
    return size_t(texture.getPixelsWide()) * size_t(texture.getPixelsHigh()) * 4;
}

bool isReady(const std::shared_future<Image>& image) {
    return image.valid() && image.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Four bytes a pixel of the size a PNG file's header gives; 0 when it gives none.
size_t decodedBytes(const std::string& path) {
    const auto size = Image::pngFileHeaderSize(path);
    return size ? size_t(size->first) * size_t(size->second) * 4 : 0;
}

} // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

TextureCache::TextureCache() : decoder_(std::make_unique<PictureDecoder>(kDecoderThreads)) {}

TextureCache::~TextureCache() = default;

Texture2D* TextureCache::addImage(const std::string& fileName) {
    auto cached = textures_.find(fileName);
    if (cached != textures_.end()) {
        cached->second.lastUse = ++clock_;
        return cached->second.texture.get();
    }
    auto pending = std::find_if(pending_.begin(), pending_.end(),
                                [&](const Pending& p) { return p.name == fileName; });
    if (pending == pending_.end()) return loadNow(fileName);
    Pending waited = std::move(*pending);
    pending_.erase(pending);
    // A picture the worker could not decode is read again here, so its log line comes in order.
    if (!waited.image.valid() || waited.image.get().empty()) return loadNow(fileName);
    uploadRows(waited, waited.image.get().height());
    startDecodes();
    return textures_[fileName].texture.get();
}

Texture2D* TextureCache::loadNow(const std::string& fileName) {
    Image image;
    // A file that is missing, refused or does not decode has said why already.
    const std::vector<uint8_t> bytes =
        FileUtils::getInstance()->getDataFromFile(fileName, FileKind::Picture);
    if (!bytes.empty()) image = Image::decodePng(bytes, fileName);
    Texture2D* texture = Texture2D::createWithImage(image);
    textures_[fileName] = {texture, ++clock_};
    return texture;
}

void TextureCache::preload(const std::vector<std::string>& fileNames) {
    for (const std::string& name : fileNames) {
        askedAhead_.insert(name);
        auto cached = textures_.find(name);
        if (cached != textures_.end()) {
            cached->second.lastUse = ++clock_;
            continue;
        }
        if (std::any_of(pending_.begin(), pending_.end(),
                        [&](const Pending& p) { return p.name == name; }))
            continue;
        // A missing file is left to addImage, which says so when the picture is used.
        const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
        if (!path.empty()) pending_.push_back({name, path, decodedBytes(path), {}, nullptr, 0});
    }
    startDecodes();
}

void TextureCache::startDecodes() {
    size_t ahead = 0;
    bool any = false;
    for (Pending& next : pending_) {
        if (!next.image.valid()) {
            if (any && ahead + next.bytes > kDecodeAheadBytes) return;
            next.image = decoder_->decode(next.path);
        }
        ahead += next.bytes;
        any = true;
    }
}

void TextureCache::uploadSlice(size_t bytes) {
    while (!pending_.empty() && bytes > 0 && isReady(pending_.front().image)) {
        Pending& next = pending_.front();
        const Image& image = next.image.get();
        if (image.empty()) {
            pending_.pop_front();
            startDecodes();
            continue;
        }
        const size_t rowBytes = size_t(image.width()) * 4;
        const int rows = int(std::max<size_t>(1, bytes / rowBytes));
        bytes -= std::min(bytes, size_t(rows) * rowBytes);
        if (!uploadRows(next, rows)) continue;
        pending_.pop_front();
        startDecodes();
    }
}

bool TextureCache::uploadRows(Pending& pending, int rows) {
    const Image& image = pending.image.get();
    if (!pending.texture) pending.texture = Texture2D::createBlank(image.width(), image.height());
    const int count = std::min(rows, image.height() - pending.rowsDone);
    pending.texture->uploadRows(image, pending.rowsDone, count);
    pending.rowsDone += count;
    if (pending.rowsDone < image.height()) return false;
    textures_[pending.name] = {pending.texture, ++clock_};
    return true;
}

size_t TextureCache::bytesDecodingAhead() const {
    size_t total = 0;
    for (const Pending& pending : pending_)
        total += pending.image.valid() ? pending.bytes : 0;
    return total;
}

Texture2D* TextureCache::getTextureForKey(const std::string& fileName) const {
    auto it = textures_.find(fileName);
    return it == textures_.end() ? nullptr : it->second.texture.get();
}

std::string TextureCache::getKeyForTexture(const Texture2D* texture) const {
    for (const auto& [name, cached] : textures_)
        if (cached.texture.get() == texture) return name;
    return "";
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture->referenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::trimToBudget() {
    std::vector<std::map<std::string, Entry>::iterator> unused;
    size_t total = 0;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        total += bytesOf(*it->second.texture);
        if (kept_.count(it->first) || askedAhead_.count(it->first)) continue;
        // What the scenes still show counts as used now.
        if (it->second.texture->referenceCount() > 1)
            it->second.lastUse = ++clock_;
        else
            unused.push_back(it);
    }
    std::sort(unused.begin(), unused.end(),
              [](const auto& a, const auto& b) { return a->second.lastUse < b->second.lastUse; });
    for (auto it : unused) {
        if (total <= budget_) break;
        total -= bytesOf(*it->second.texture);
        textures_.erase(it);
    }
    askedAhead_.clear();
}

void TextureCache::keep(const std::vector<std::string>& fileNames) {
    kept_.insert(fileNames.begin(), fileNames.end());
}

std::vector<std::string> TextureCache::keys() const {
    std::vector<std::string> names;
    for (const auto& [name, cached] : textures_)
        names.push_back(name);
    return names;
}

size_t TextureCache::textureBytes() const {
    size_t total = 0;
    for (const auto& [name, cached] : textures_)
        total += bytesOf(*cached.texture);
    return total;
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    pending_.clear();
    askedAhead_.clear();
}

} // namespace engine
