/*
 * Checks that sprite sheets load into the shared frame cache and that their frames draw the right
 * pixels. Each test writes plists, and pictures where it needs them, to the writable folder, adds
 * the sheets to the cache, then looks frames up by name. Sprites made from those frames are
 * captured to images and compared pixel by pixel. The other tests cover textures that cannot be
 * loaded, where a grey placeholder stands in, as well as replaced frames and files or entries that
 * are not valid.
 */
#include "EngineFixture.h"
#include "GraphicsTestUtil.h"

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/NodeCapture.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <string>
#include <vector>

using engine::Color4B;
using engine::FileUtils;
using engine::Image;
using engine::NodeCapture;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Texture2D;
using namespace gfxtest;

namespace {

// One frame entry of a sheet plist.
struct Entry {
    std::string name;
    // Text of the form {{x,y},{w,h}}, with y counted down from the top of the sheet. For a rotated
    // frame w and h are those of the upright picture, so {2,4} covers a block 4 wide and 2 high.
    std::string frame;
    bool rotated = false;
    // An empty string leaves the key out of the plist, as it does for sourceSize.
    std::string offset;
    std::string sourceSize;
};

class SpriteFrameCacheTest : public harness::EngineFixture {
protected:
    std::string path(const std::string& name) const { return h.writablePath() + name; }

    // Writes a sheet plist; an empty texture name or size leaves the metadata key out.
    void writeSheet(const std::string& name, const std::string& texture, const std::string& size,
                    const std::vector<Entry>& entries)
    {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                          "<key>metadata</key><dict>";
        if (!texture.empty()) xml += "<key>textureFileName</key><string>" + texture + "</string>";
        if (!size.empty()) xml += "<key>size</key><string>" + size + "</string>";
        xml += "</dict><key>frames</key><dict>";
        // Names and values go into the XML unescaped, so they must not hold characters such as &
        // or <.
        for (const Entry& e : entries) {
            xml += "<key>" + e.name + "</key><dict><key>frame</key><string>" + e.frame + "</string>";
            xml += std::string("<key>rotated</key>") + (e.rotated ? "<true/>" : "<false/>");
            if (!e.offset.empty()) xml += "<key>offset</key><string>" + e.offset + "</string>";
            if (!e.sourceSize.empty()) xml += "<key>sourceSize</key><string>" + e.sourceSize + "</string>";
            xml += "</dict>";
        }
        xml += "</dict></dict></plist>\n";
        // ASSERT macros need a function returning void, and on failure they leave only this
        // helper; the calling test goes on.
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(xml, path(name)));
    }

    // The 4 x 2 sheet picture (rows from the top: red green blue white / black red green blue),
    // written as PNG bytes under `name`.
    void writeSheetPicture(const std::string& name)
    {
        std::vector<uint8_t> bytes = rgba({kRed, kGreen, kBlue, kWhite, kBlack, kRed, kGreen, kBlue});
        // Saving as tmp.png and renaming afterwards puts PNG content under any name, such as one
        // ending in .pvr.ccz.
        ASSERT_TRUE(Image::createWithRawData(bytes.data(), bytes.size(), 4, 2)->saveToFile(path("tmp.png")));
        FileUtils::getInstance()->renameFile(path("tmp.png"), path(name));
    }

    // Fetched when each test's fixture object is built, before SetUp runs. The exact frame counts
    // in the tests hold only if the cache starts out empty.
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
};

TEST_F(SpriteFrameCacheTest, FramesWithOffsetsAndRotationDrawTheirPictures)
{
    // PNG content under a .pvr.ccz name still has to decode, because the pixel checks below expect
    // the real colours.
    writeSheetPicture("sheet.pvr.ccz");
    writeSheet("sheet.plist", "sheet.pvr.ccz", "{4,2}",
               {{"plain.png", "{{0,0},{2,1}}", false, "", ""},
                {"trimmed.png", "{{2,0},{1,1}}", false, "{ 1, -1 }", "{5,3}"},
                {"turned.png", "{{0,0},{2,4}}", true, "{0,0}", "{2,4}"}});
    cache->addSpriteFramesWithFile(path("sheet.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 3u);
    SpriteFrame* turned = cache->getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getTexture()->getKey(), path("sheet.pvr.ccz")) << "texture found next to the plist";

    Image* plain = NodeCapture::capture(Sprite::createWithSpriteFrameName("plain.png"));
    ASSERT_EQ(plain->getWidth(), 2);
    EXPECT_EQ(pixel(*plain, 0, 0), kRed);
    EXPECT_EQ(pixel(*plain, 1, 0), kGreen);

    // Trimmed: a 1 x 1 picture in a 5 x 3 box, centred, then moved by (1, -1).
    Sprite* trimmedSprite = Sprite::createWithSpriteFrameName("trimmed.png");
    EXPECT_EQ(trimmedSprite->getContentSize(), Size(5, 3));
    Image* trimmed = NodeCapture::capture(trimmedSprite);
    // Pixel y counts up from the bottom. The centre of the box is (2, 1), so the offset puts the
    // blue pixel at (3, 0), in the bottom row.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(pixel(*trimmed, x, y), x == 3 && y == 0 ? kBlue : kClear) << x << ", " << y;

    // Turned: stored a quarter turn clockwise, so the picture's top row is the block's right
    // column read downwards.
    Sprite* turnedSprite = Sprite::createWithSpriteFrameName("turned.png");
    EXPECT_EQ(turnedSprite->getContentSize(), Size(2, 4));
    Image* shown = NodeCapture::capture(turnedSprite);
    // Sheet columns from right to left become picture rows from top to bottom: the last column,
    // white over blue, is the first row.
    const Color4B expected[4][2] = {{kWhite, kBlue}, {kBlue, kGreen}, {kGreen, kRed}, {kRed, kBlack}};
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(pixel(*shown, x, 3 - row), expected[row][x]) << "row " << row << " x " << x;
}

TEST_F(SpriteFrameCacheTest, UndecodableTexturesBecomeGreyPlaceholders)
{
    FileUtils::getInstance()->writeStringToFile("CCZ!\x01\x02 encrypted", path("locked.pvr.ccz"));
    writeSheet("sized.plist", "locked.pvr.ccz", "{64,32}", {{"a.png", "{{0,0},{10,10}}", false, "", ""}});
    // No gone.pvr.ccz is written and no size is given, so the placeholder has to be measured from
    // the frames.
    writeSheet("unsized.plist", "gone.pvr.ccz", "",
               {{"b.png", "{{0,0},{10,10}}", false, "", ""}, {"c.png", "{{20,5},{4,8}}", true, "", "{4,8}"}});
    cache->addSpriteFramesWithFile(path("sized.plist"));
    cache->addSpriteFramesWithFile(path("unsized.plist"));

    Texture2D* sized = cache->getSpriteFrameByName("a.png")->getTexture();
    EXPECT_EQ(sized->getContentSize(), Size(64, 32));
    // Without a size the frames' bounds: a rotated 4 x 8 frame at (20, 5) reaches x 28, y 9.
    Texture2D* unsized = cache->getSpriteFrameByName("c.png")->getTexture();
    // The width of 28 comes from c.png and the height of 10 from b.png, which reaches further down
    // than c.png's 9.
    EXPECT_EQ(unsized->getContentSize(), Size(28, 10));
    EXPECT_TRUE(h.logged("missing asset: " + path("gone.pvr.ccz")));

    Sprite* sprite = Sprite::createWithSpriteFrameName("c.png");
    EXPECT_EQ(sprite->getContentSize(), Size(4, 8)) << "names and sizes stay right";
    Image* grey = NodeCapture::capture(sprite);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) ASSERT_EQ(pixel(*grey, x, y), Color4B(128, 128, 128, 255));
}

TEST_F(SpriteFrameCacheTest, PlaceholderSizesBeyondTheImageLimitsFallBack)
{
    // Sizes no texture can have (or an int can hold) give way to the frames' bounds, then 1 x 1.
    struct Case {
        const char* size;
        const char* frame;
        Size placeholder;
    };
    // 4294967297 is 2^32 + 1, which would wrap to 1 in 32 bits. In the last case the frame itself
    // is small, but its right edge at 3e9 + 3 is beyond a 32-bit int, so its bounds are unusable
    // too.
    const Case cases[] = {
        {"{1e30,1e30}", "{{0,0},{3,2}}", Size(3, 2)}, {"{4294967297,2}", "{{0,0},{3,2}}", Size(3, 2)},
        {"{-5,2}", "{{0,0},{3,2}}", Size(3, 2)},      {"", "{{0,0},{1e30,2}}", Size(1, 1)},
        {"", "{{3e9,0},{3,2}}", Size(1, 1)},
    };
    int sheet = 0;
    for (const Case& c : cases) {
        // A new name for each case keeps the sheets, frames and textures of earlier cases from
        // being found again. No picture is written, so each case ends in a placeholder.
        std::string name = "huge" + std::to_string(sheet++);
        writeSheet(name + ".plist", name + ".pvr.ccz", c.size, {{name + ".png", c.frame, false, "", ""}});
        cache->addSpriteFramesWithFile(path(name + ".plist"));
        SpriteFrame* frame = cache->getSpriteFrameByName(name + ".png");
        ASSERT_NE(frame, nullptr) << c.size << " " << c.frame;
        EXPECT_EQ(frame->getTexture()->getContentSize(), c.placeholder) << c.size << " " << c.frame;
    }
}

TEST_F(SpriteFrameCacheTest, LaterSheetsReplaceFramesAndTexturesCanBeGiven)
{
    writeSheetPicture("one.png");
    writeSheetPicture("other.png");
    writeSheet("one.plist", "", "", {{"shared.png", "{{0,0},{1,1}}", false, "", ""}});
    writeSheet("two.plist", "one.png", "", {{"shared.png", "{{2,0},{2,2}}", false, "", ""}});
    cache->addSpriteFramesWithFile(path("one.plist"));
    EXPECT_EQ(cache->getSpriteFrameByName("shared.png")->getTexture()->getKey(), path("one.png"))
        << "default texture: the plist's name with .png";
    // two.plist names one.png, but the texture path passed here takes precedence. Both pictures
    // have the same pixels, so the check has to go by the texture key.
    cache->addSpriteFramesWithFile(path("two.plist"), path("other.png"));
    SpriteFrame* shared = cache->getSpriteFrameByName("shared.png");
    EXPECT_EQ(shared->getRect().size, Size(2, 2));
    EXPECT_EQ(shared->getTexture()->getKey(), path("other.png"));
    // The second shared.png took the place of the first, so the count stays at 1.
    EXPECT_EQ(cache->getSpriteFrameCount(), 1u);
}

TEST_F(SpriteFrameCacheTest, FilesThatAreNotSheetsAddNothing)
{
    writeSheetPicture("cham.png");
    // A well-formed plist without frames is reported as bad, not taken for an empty sheet.
    FileUtils::getInstance()->writeStringToFile("<plist version=\"1.0\"><dict><key>x</key><integer>1</integer>"
                                                "</dict></plist>",
                                                path("plain.plist"));
    writeSheetPicture("parts.png");
    writeSheet("parts.plist", "parts.png", "",
               {{"good.png", "{{0,0},{1,1}}", false, "", ""},
                {"bad.png", "{{0,0},{one,1}}", false, "", ""},
                {"negative.png", "{{0,0},{-1,1}}", false, "", ""}});
    cache->addSpriteFramesWithFile(path("cham.png"));
    cache->addSpriteFramesWithFile(path("plain.plist"));
    cache->addSpriteFramesWithFile(path("absent.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
    EXPECT_EQ(h.logCount("bad asset: " + path("cham.png")), 1u);
    EXPECT_TRUE(h.logged("bad asset: " + path("plain.plist")));
    EXPECT_TRUE(h.logged("missing asset: " + path("absent.plist")));

    // Frames are judged one by one: a word in place of a number or a negative width drops only
    // that frame, and good.png is still added.
    cache->addSpriteFramesWithFile(path("parts.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 1u);
    EXPECT_TRUE(h.logged("bad asset: " + path("parts.plist") + ": frame bad.png"));
    EXPECT_TRUE(h.logged("bad asset: " + path("parts.plist") + ": frame negative.png"));
    EXPECT_EQ(cache->getSpriteFrameByName("bad.png"), nullptr);
}

} // namespace
