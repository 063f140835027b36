// SpriteFrameCache: the frames of the atlas pages read so far, by picture name, so that a
// picture packed on a page is found by the name of its own file. A frame list that is missing
// or bad gives one log line and adds nothing.
#pragma once

#include "engine/render/SpriteAtlas.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();

    // Reads the frame list; a later frame of the same name replaces the earlier.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    // Null for a picture on no page read.
    const SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // The files the pictures' pixels come from: their pages or their own files, each once,
    // in the order first named.
    std::vector<std::string> textureFilesFor(const std::vector<std::string>& pictures) const;
    void removeSpriteFrames() { frames_.clear(); }

  private:
    SpriteFrameCache() = default;

    std::map<std::string, SpriteFrame> frames_;
};

} // namespace engine
