// TextureCache: textures by file name, loaded once. A picture that cannot be loaded gives an
// empty texture and one line: "missing asset: NAME" when there is no such file, why it cannot
// be read when it is beyond the size limit for pictures or unreadable, the decoder's reason
// when the file is broken. Pictures asked for ahead (preload) decode on worker threads, a few
// megabytes ahead of the uploads, and go up a slice a frame, so that a scene built later finds them
// ready; textures nothing uses stay while they fit the memory budget, least recently used
// dropped first. Pictures named kept are never dropped for the budget, nor are pictures asked
// for ahead at the first trim after, which comes before the scene they were asked for.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Image.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class PictureDecoder;
class Texture2D;

class TextureCache {
  public:
    static constexpr size_t kDefaultBudget = size_t(32) << 20;
    static constexpr size_t kSliceBytes = size_t(1) << 20;
    static constexpr size_t kDecodeAheadBytes = size_t(4) << 20;

    static TextureCache* getInstance();
    ~TextureCache();

    // Never null: the texture of the file, or the empty texture kept under its name. A picture
    // still decoding is waited for and finished here.
    Texture2D* addImage(const std::string& fileName);
    // Starts decoding the pictures not loaded yet; those loaded count as just used. None of
    // them is dropped by the next trim.
    void preload(const std::vector<std::string>& fileNames);
    // Uploads up to `bytes` of the decoded pictures waiting; the Director calls it every frame.
    void uploadSlice(size_t bytes = kSliceBytes);
    // Pictures asked for ahead and not yet textures.
    size_t pendingCount() const { return pending_.size(); }
    // The decoded size of those of them handed to the decoder.
    size_t bytesDecodingAhead() const;
    // The file names asked for ahead since the last trim, loaded or not.
    const std::set<std::string>& askedAhead() const { return askedAhead_; }

    // Null when the name has not been loaded.
    Texture2D* getTextureForKey(const std::string& fileName) const;
    // The file name a texture was loaded from; "" for textures not from the cache.
    std::string getKeyForTexture(const Texture2D* texture) const;
    // Drops every texture that only the cache holds.
    void removeUnusedTextures();
    // Drops textures that only the cache holds, least recently used first, until the rest fit
    // the budget (called at a scene change).
    void trimToBudget();
    // Pictures the budget never drops, e.g. those of a screen that is returned to at once, with
    // no time to decode ahead.
    void keep(const std::vector<std::string>& fileNames);
    void setMemoryBudget(size_t bytes) { budget_ = bytes; }
    size_t getMemoryBudget() const { return budget_; }
    // Bytes of every texture kept, at four per pixel.
    size_t textureBytes() const;
    // Drops every texture and every picture waiting, e.g. before the GL context goes away.
    void removeAllTextures();
    size_t size() const { return textures_.size(); }
    // The names of the textures kept, in name order.
    std::vector<std::string> keys() const;

  private:
    struct Entry {
        RefPtr<Texture2D> texture;
        uint64_t lastUse = 0;
    };
    struct Pending {
        std::string name;
        std::string path;
        size_t bytes = 0;                // decoded, as the file's header gives its size
        std::shared_future<Image> image; // valid once handed to the decoder
        RefPtr<Texture2D> texture;       // made when the first rows go up
        int rowsDone = 0;
    };

    TextureCache();
    Texture2D* loadNow(const std::string& fileName);
    // Hands the decoder the next pictures waiting while those decoded ahead of the uploads
    // stay within kDecodeAheadBytes (one at least), so decoded pictures do not pile up.
    void startDecodes();
    // Uploads up to `rows` more rows; true when the texture is complete and kept.
    bool uploadRows(Pending& pending, int rows);

    std::map<std::string, Entry> textures_;
    std::deque<Pending> pending_;
    std::set<std::string> kept_;
    std::set<std::string> askedAhead_; // since the last trim
    uint64_t clock_ = 0;
    size_t budget_ = kDefaultBudget;
    std::unique_ptr<PictureDecoder> decoder_;
};

} // namespace engine
