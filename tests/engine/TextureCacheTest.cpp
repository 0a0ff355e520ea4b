/*
 * Checks how the texture cache loads, keys, shares and drops textures, and how it reports files it
 * cannot use. The tests write small one-colour PNGs into the writable folder and load them through
 * the cache, telling cached textures from fresh ones by pointer and size. A load reads the
 * dimensions at once but leaves the pixels until they are asked for, so a damaged body comes to
 * light later than a missing file. The last test covers the four sheet key pieces the cache
 * stores.
 */
#include "EngineFixture.h"
#include "GraphicsTestUtil.h"

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <string>
#include <vector>

using engine::Color4B;
using engine::FileUtils;
using engine::Image;
using engine::RefPtr;
using engine::Sprite;
using engine::Texture2D;
using engine::TextureCache;
using namespace gfxtest;

namespace {

class TextureCacheTest : public harness::EngineFixture {
protected:
    // Writes a width x height PNG of one colour into the writable folder; returns its path.
    std::string writePng(const std::string& name, int width, int height, const Color4B& color)
    {
        std::vector<uint8_t> bytes = surface(width, height, color);
        std::string path = h.writablePath() + name;
        // A failed save is reported here, but the path is still returned and the test runs on.
        EXPECT_TRUE(Image::createWithRawData(bytes.data(), bytes.size(), width, height)->saveToFile(path));
        return path;
    }

    // Fetched while the fixture is being constructed, before SetUp runs, so the tests rely on the
    // same instance staying in use throughout.
    TextureCache* cache = TextureCache::getInstance();
};

TEST_F(TextureCacheTest, LoadsTakeTheSizeFromTheHeaderAndDecodeOnFirstUse)
{
    std::string path = writePng("red.png", 3, 2, kRed);
    Texture2D* texture = cache->addImage(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_EQ(texture->getKey(), path);
    EXPECT_FALSE(texture->isDecoded());
    // Asking for the pixels is what triggers the decoding; the size checks above must not.
    EXPECT_EQ(pixel(texture->getPixels(), 3, 2, 2, 1), kRed);
    EXPECT_TRUE(texture->isDecoded());
    EXPECT_EQ(cache->addImage(path), texture) << "a second load finds the key";
}

TEST_F(TextureCacheTest, KeysAreTheExactStringsPassed)
{
    // The file is red and 2 x 2 while the image cached under its path is green and 1 x 1, so the
    // two cannot be confused.
    std::string path = writePng("pic.png", 2, 2, kRed);
    std::vector<uint8_t> green = surface(1, 1, kGreen);
    Texture2D* added = cache->addImage(Image::createWithRawData(green.data(), green.size(), 1, 1), path);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(cache->addImage(path), added) << "an image added under a path is what loads of it show";
    EXPECT_EQ(Sprite::create(path)->getTexture(), added);
    EXPECT_EQ(cache->getTextureForKey(path), added);

    // The extra slash still opens the same file, but the key is compared as text. A width of 2
    // shows the texture came from disk and not from the 1 x 1 entry.
    std::string doubled = h.writablePath() + "/pic.png";
    Texture2D* fromFile = cache->addImage(doubled);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_NE(fromFile, added) << "a doubled slash is another key";
    EXPECT_EQ(fromFile->getPixelsWide(), 2);
    EXPECT_EQ(cache->getTextureForKey("pic.png"), nullptr);
}

TEST_F(TextureCacheTest, RemovalByKeyTextureAndAll)
{
    Texture2D* a = cache->addImage(writePng("a.png", 1, 1, kRed));
    Texture2D* b = cache->addImage(writePng("b.png", 1, 1, kGreen));
    ASSERT_TRUE(a && b);
    cache->removeTextureForKey(h.writablePath() + "a.png");
    EXPECT_EQ(cache->getTextureForKey(h.writablePath() + "a.png"), nullptr);
    cache->removeTexture(b);
    EXPECT_EQ(cache->getTextureCount(), 0u);
    // An unknown key and a null texture are both ignored.
    cache->removeTextureForKey("never cached");
    cache->removeTexture(nullptr);
    cache->addImage(writePng("c.png", 1, 1, kBlue));
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, RemoveUnusedDropsOnlyTexturesNobodyElseHolds)
{
    Sprite* holder = Sprite::create(writePng("held.png", 1, 1, kRed));
    // The sprite would otherwise go when the pool drains, and its hold on the texture with it.
    holder->retain();
    cache->addImage(writePng("loose.png", 1, 1, kGreen));
    // A plain reference counts as a holder just as a sprite does; loose.png has only the cache.
    RefPtr<Texture2D> kept = cache->addImage(writePng("kept.png", 1, 1, kBlue));
    h.step(); // drains the pool: only real holders are left
    EXPECT_EQ(cache->getRemoveUnusedCount(), 0u);
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getRemoveUnusedCount(), 1u);
    EXPECT_NE(cache->getTextureForKey(h.writablePath() + "held.png"), nullptr);
    EXPECT_NE(cache->getTextureForKey(h.writablePath() + "kept.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey(h.writablePath() + "loose.png"), nullptr);
    // Losing its last outside holder does not remove a texture by itself; the next
    // removeUnusedTextures call does.
    holder->release();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey(h.writablePath() + "held.png"), nullptr);
    EXPECT_EQ(cache->getRemoveUnusedCount(), 2u);
}

TEST_F(TextureCacheTest, MissingAndUndecodableFiles)
{
    EXPECT_EQ(cache->addImage("images/none.png"), nullptr);
    EXPECT_TRUE(h.logged("missing asset: images/none.png"));
    // The file exists but cannot be decoded, so it is logged as bad, not missing, and no entry is
    // left in the cache.
    FileUtils::getInstance()->writeStringToFile("CCZ!garbage", h.writablePath() + "sheet.pvr.ccz");
    EXPECT_EQ(cache->addImage(h.writablePath() + "sheet.pvr.ccz"), nullptr);
    EXPECT_TRUE(h.logged("bad asset: " + h.writablePath() + "sheet.pvr.ccz"));
    EXPECT_EQ(cache->getTextureCount(), 0u);

    // A good header over a broken body only shows at the first use: grey, with one log line.
    std::string path = writePng("broken.png", 4, 4, kRed);
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
    // The header at the front stays whole. A PNG's closing chunk takes 12 bytes, so cutting 20
    // also damages the chunk before it.
    bytes.resize(bytes.size() - 20);
    FileUtils::getInstance()->writeDataToFile(bytes, path);
    Texture2D* broken = cache->addImage(path);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getPixelsWide(), 4);
    EXPECT_FALSE(h.logged("bad asset: " + path));
    EXPECT_EQ(pixel(broken->getPixels(), 4, 4, 3, 3), Texture2D::kPlaceholderColor);
    // Still one line after the pixels were asked for, and none before, as the check above the read
    // shows.
    EXPECT_EQ(h.logCount("bad asset: " + path), 1u);
}

TEST_F(TextureCacheTest, SheetKeyPiecesAreRecorded)
{
    // The zero piece shows that "set" is tracked apart from the value: it must read as set
    // although it equals the default.
    const uint32_t pieces[4] = {0xdeadbeefu, 0, 0xffffffffu, 12345};
    for (int i = 0; i < 4; ++i) cache->setSheetKeyPart(i, pieces[i]);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cache->getSheetKeyPart(i), pieces[i]);
        EXPECT_TRUE(cache->isSheetKeyPartSet(i));
    }
    // Valid indexes are 0 to 3. A write outside them is logged and dropped, while the reads below
    // return the defaults without adding to the two lines counted.
    cache->setSheetKeyPart(4, 7);
    cache->setSheetKeyPart(-1, 7);
    EXPECT_EQ(cache->getSheetKeyPart(4), 0u);
    EXPECT_FALSE(cache->isSheetKeyPartSet(-1));
    EXPECT_EQ(h.logCount("sheet key part"), 2u);
}

} // namespace
