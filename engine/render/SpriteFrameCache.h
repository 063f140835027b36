// SpriteFrameCache: the frames of the atlas pages read so far, by picture name, so that a
// picture packed on a page is found by the name of its own file. A frame list that is missing
// or bad, whose page is missing, or whose frames do not lie on the page its picture header
// gives, gives one log line and adds nothing: its pictures then load from their own files.
#pragma once

#include "engine/render/SpriteAtlas.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();

    // Reads the frame list. A frame of a name another atlas gave, or of a picture file in the
    // search paths, replaces it with one line naming both; so does a key the list gives twice.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    // Null for a picture on no page read.
    const SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // The files the pictures' pixels come from: their pages or their own files, each once,
    // in the order first named.
    std::vector<std::string> textureFilesFor(const std::vector<std::string>& pictures) const;
    void removeSpriteFrames() { frames_.clear(); }

  private:
    struct Entry {
        SpriteFrame frame;
        std::string atlas; // the frame list it came from
    };

    SpriteFrameCache() = default;
    void take(const std::string& atlas, const std::string& name, SpriteFrame frame);

    std::map<std::string, Entry> frames_;
};

} // namespace engine
