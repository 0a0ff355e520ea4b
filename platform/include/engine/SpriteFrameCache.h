#pragma once

#include "engine/RefPtr.h"

#include <string>
#include <unordered_map>

namespace engine {

class SpriteFrame;
class ValueMap;

// The one cache of named sprite frames, filled from sheets. A later sheet replaces frames of
// the same name. Invariant: every cached frame has a texture.
//
// Sheet format: an XML property list whose root dict holds
//
//   metadata (dict, optional)
//     textureFileName  string   the texture file, relative to the plist's folder
//                               ("HARD9.pvr.ccz" next to "HardMode/HARD9.plist"). Its bytes
//                               are decoded by signature (PNG or JPEG), never by extension.
//                               Default: the plist's name with ".png" for its extension.
//     size             string   "{w,h}": the texture's size in texels.
//   frames (dict, required): frame name -> dict of
//     frame            string   "{{x,y},{w,h}}": the picture's top-left corner in the texture
//                               (texels, y down from the top) and its size as shown.
//     rotated          bool     optional, default false: the picture is stored turned a quarter
//                               turn clockwise, so it occupies h x w texels from (x, y) and its
//                               top row is the right-hand column of that block, read downwards.
//     offset           string   optional, default "{0,0}": centre of the trimmed picture minus
//                               centre of the original picture, in points, y up.
//     sourceSize       string   optional, default the frame's "{w,h}": the original (untrimmed)
//                               size, which becomes the content size of sprites of the frame.
//
// Numbers may be integers or decimals, with spaces anywhere between the braces. Example:
//
//   <plist version="1.0"><dict>
//     <key>metadata</key><dict>
//       <key>textureFileName</key><string>HARD9.pvr.ccz</string>
//       <key>size</key><string>{256,128}</string>
//     </dict>
//     <key>frames</key><dict>
//       <key>camera_bt.png</key><dict>
//         <key>frame</key><string>{{0,0},{120,80}}</string>
//         <key>rotated</key><false/>
//         <key>offset</key><string>{0,0}</string>
//         <key>sourceSize</key><string>{120,80}</string>
//       </dict>
//     </dict>
//   </dict></plist>
//
// A texture that is missing or cannot be decoded (a real compressed or encrypted sheet) becomes
// an opaque grey placeholder of the metadata size (else the bounds of the frames), so frame names
// and sizes stay right.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds the frames of the sheet `plist`, with the texture its metadata names. A missing plist
    // logs `missing asset: <plist>`; a file that is not a sheet adds nothing and logs
    // `bad asset: <plist>`; a frame entry that does not parse is skipped with
    // `bad asset: <plist>: frame <name>`.
    void addSpriteFramesWithFile(const std::string& plist);
    // As above with the texture file given (found through the search paths as given).
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Caches `frame` under `name`, replacing a frame of that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // nullptr when no frame has the name (silent: sprites log the miss).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;

    void addSheet(const std::string& plist, const ValueMap& sheet, const std::string& textureFile);

    // Looked up by name only, never iterated.
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

} // namespace engine
