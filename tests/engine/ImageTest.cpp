/*
 * Checks that pictures survive being saved and decoded again, and that input which cannot be
 * decoded is refused and leaves no pixels behind. Apart from the noise and raw-data cases, the
 * tests start from one small block picture built in memory, save it under the fixture's writable
 * folder, then load it or read its file bytes back. The save must come first, since the load
 * depends on the file it leaves. PNG results are compared exactly, JPEG results within a
 * tolerance, and failures partly through the captured log.
 */
#include "EngineFixture.h"
#include "GraphicsTestUtil.h"

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/testing/LogCapture.h"

#include <cstdlib>
#include <string>
#include <vector>

using engine::Color4B;
using engine::FileUtils;
using engine::Image;
using engine::RefPtr;
using namespace gfxtest;

namespace {

class ImageTest : public harness::EngineFixture {
protected:
    // A 16 x 8 picture of flat colour blocks with assorted alphas.
    static std::vector<uint8_t> blocks()
    {
        // The third colour has alpha 0 but non-zero channels, and two others are partly
        // transparent, so multiplying colour by alpha anywhere on the way would change the bytes
        // and fail the exact comparison.
        const Color4B colors[4] = {{200, 30, 30, 255}, {30, 200, 30, 128}, {30, 30, 200, 0}, {240, 240, 20, 77}};
        std::vector<uint8_t> bytes;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                // The index is the column half plus twice the row half: x = 9, y = 5 gives 1 + 1 *
                // 2 = 3, the last colour. Each quadrant differs, so a flipped or mirrored picture
                // does not compare equal.
                const Color4B& c = colors[x / 8 + (y / 4) * 2];
                bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
            }
        }
        return bytes;
    }
    static RefPtr<Image> blockImage()
    {
        std::vector<uint8_t> bytes = blocks();
        return Image::createWithRawData(bytes.data(), bytes.size(), 16, 8);
    }
    // The file bytes of the block picture saved under `name` in the writable folder.
    std::vector<uint8_t> encoded(const std::string& name)
    {
        std::string path = h.writablePath() + name;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so does
        // not compile in a function that returns something.
        EXPECT_TRUE(blockImage()->saveToFile(path));
        return FileUtils::getInstance()->getDataFromFile(path);
    }
    RefPtr<Image> load(const std::string& name)
    {
        RefPtr<Image> image(new Image());
        // Gives up the reference that came with `new`, leaving the RefPtr as the only owner.
        image->release();
        EXPECT_TRUE(image->initWithImageFile(h.writablePath() + name));
        return image;
    }
};

TEST_F(ImageTest, PngRoundTripKeepsEveryByte)
{
    ASSERT_TRUE(blockImage()->saveToFile(h.writablePath() + "blocks.png"));
    RefPtr<Image> image = load("blocks.png");
    EXPECT_EQ(image->getWidth(), 16);
    EXPECT_EQ(image->getHeight(), 8);
    EXPECT_TRUE(image->hasAlpha());
    EXPECT_EQ(image->getBitPerPixel(), 32);
    ASSERT_EQ(image->getDataLen(), size_t(16 * 8 * 4));
    EXPECT_EQ(std::vector<uint8_t>(image->getData(), image->getData() + image->getDataLen()), blocks());
    // The first row in memory is reached with y = 7, so `pixel` counts y from the bottom:
    // `blocks()` puts this red at its own y = 0.
    EXPECT_EQ(pixel(*image, 0, 7), Color4B(200, 30, 30, 255)) << "rows are top-first";
}

TEST_F(ImageTest, PngAsRgbOnRequestDropsAlpha)
{
    ASSERT_TRUE(blockImage()->saveToFile(h.writablePath() + "opaque.PNG", true));
    RefPtr<Image> image = load("opaque.PNG");
    EXPECT_FALSE(image->hasAlpha());
    // The stored alpha here was 128. The colour channels come back unchanged and only alpha
    // becomes 255, so dropping alpha does not blend the colour with a background.
    EXPECT_EQ(pixel(*image, 8, 7), Color4B(30, 200, 30, 255));
    EXPECT_EQ(pixel(*image, 8, 0), Color4B(240, 240, 20, 255));
}

TEST_F(ImageTest, JpegRoundTripIsCloseAndOpaque)
{
    for (const char* name : {"blocks.jpg", "blocks.JPEG"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(blockImage()->saveToFile(h.writablePath() + name));
        RefPtr<Image> image = load(name);
        EXPECT_FALSE(image->hasAlpha());
        ASSERT_EQ(image->getDataLen(), size_t(16 * 8 * 4));
        std::vector<uint8_t> original = blocks();
        // Steps one pixel of four bytes at a time. The original alpha is not compared, because
        // JPEG has none and the decoder fills in 255.
        for (size_t i = 0; i < original.size(); i += 4) {
            for (size_t c = 0; c < 3; ++c)
                ASSERT_NEAR(int(image->getData()[i + c]), int(original[i + c]), 6) << "byte " << i + c;
            ASSERT_EQ(image->getData()[i + 3], 255);
        }
    }
}

TEST_F(ImageTest, JpegQualityChangesTheFile)
{
    // Noise compresses visibly worse at a low quality.
    std::vector<uint8_t> noise(size_t{64} * 64 * 4);
    uint32_t state = 1;
    // The unsigned state wraps modulo 2^32, which makes the noise the same on each run. The top
    // byte is used because the low bits of such a generator repeat quickly. The first value is
    // 1103527590, giving the byte 65.
    for (uint8_t& byte : noise) byte = uint8_t((state = state * 1103515245u + 12345u) >> 24);
    RefPtr<Image> image = Image::createWithRawData(noise.data(), noise.size(), 64, 64);
    ASSERT_TRUE(image->saveToFile(h.writablePath() + "low.jpg", false, 20));
    ASSERT_TRUE(image->saveToFile(h.writablePath() + "default.jpg"));
    FileUtils* files = FileUtils::getInstance();
    EXPECT_LT(files->getFileSize(h.writablePath() + "low.jpg"), files->getFileSize(h.writablePath() + "default.jpg"));
}

TEST_F(ImageTest, JpegInMemoryIsTheSavedFileAndNothingForAnEmptyImage)
{
    RefPtr<Image> image = blockImage();
    ASSERT_TRUE(image->saveToFile(h.writablePath() + "blocks.jpg"));
    // Starts with unrelated bytes, so the comparison below fails if the encoder appends instead of
    // replacing.
    std::vector<uint8_t> bytes{1, 2, 3};
    ASSERT_TRUE(image->encodeJpeg(bytes));
    EXPECT_EQ(bytes, FileUtils::getInstance()->getDataFromFile(h.writablePath() + "blocks.jpg"));
    RefPtr<Image> empty(new Image());
    empty->release();
    // `bytes` still holds the JPEG from above, so the check after this proves that a failed encode
    // clears its output.
    EXPECT_FALSE(empty->encodeJpeg(bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(ImageTest, SaveFailsForOtherExtensionsEmptyImagesAndUnwritablePaths)
{
    RefPtr<Image> image = blockImage();
    EXPECT_FALSE(image->saveToFile(h.writablePath() + "blocks.bmp"));
    EXPECT_FALSE(image->saveToFile(h.writablePath() + "blocks"));
    EXPECT_FALSE(image->saveToFile(h.writablePath() + "no/such/folder/blocks.png"));
    RefPtr<Image> empty(new Image());
    empty->release();
    EXPECT_FALSE(empty->saveToFile(h.writablePath() + "empty.png"));
    // A refused extension must not leave a file behind either.
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(h.writablePath() + "blocks.bmp"));
}

// Every prefix of a PNG and a JPEG file, and assorted garbage, fails cleanly (the sanitizer
// build checks that no read leaves the buffer) and leaves the image empty.
TEST_F(ImageTest, TruncatedAndGarbageBytesFailCleanly)
{
    for (const char* name : {"cut.png", "cut.jpg"}) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> file = encoded(name);
        ASSERT_GT(file.size(), 40u);
        // The end chunk of a PNG takes 12 bytes: length, type and checksum of 4 each, with no
        // data. Cuts of 1 to 12 bytes therefore touch nothing else, which gives the limit of 12
        // below.
        size_t successes = 0;
        for (size_t length = 0; length < file.size(); ++length) {
            // A separate copy of exactly this length lets the sanitizer catch a read past the cut,
            // which would go unnoticed inside the complete file.
            std::vector<uint8_t> prefix(file.begin(), file.begin() + long(length));
            Image image;
            bool decoded = image.initWithImageData(prefix.data(), prefix.size());
            successes += decoded;
            if (!decoded) {
                EXPECT_EQ(image.getDataLen(), 0u) << "length " << length;
            }
        }
        // A PNG missing only its end chunk may still decode; no shorter cut does.
        EXPECT_LE(successes, 12u);
        Image whole;
        EXPECT_TRUE(whole.initWithImageData(file.data(), file.size()));
    }

    std::vector<uint8_t> png = encoded("huge.png");
    // Width 100000 in the header: refused before any pixel memory is taken.
    png[16] = 0x00, png[17] = 0x01, png[18] = 0x86, png[19] = 0xa0;
    const std::vector<std::vector<uint8_t>> garbage = {
        {},  {0x89, 'P', 'N', 'G'}, {0xff, 0xd8, 0xff}, {'G', 'I', 'F', '8', '9', 'a'}, std::vector<uint8_t>(300, 0xff),
        png,
    };
    for (const std::vector<uint8_t>& bytes : garbage) {
        Image image;
        EXPECT_FALSE(image.initWithImageData(bytes.data(), bytes.size())) << bytes.size() << " bytes";
        EXPECT_EQ(image.getWidth(), 0);
    }
    // Bytes from memory have no path, so the log names them `<data>`.
    EXPECT_TRUE(engine::testing::LogCapture::contains("bad asset: <data>"));
}

TEST_F(ImageTest, FileFailuresLogTheirKind)
{
    FileUtils::getInstance()->writeStringToFile("not a picture", h.writablePath() + "text.png");
    Image missing;
    EXPECT_FALSE(missing.initWithImageFile(h.writablePath() + "nothing.png"));
    EXPECT_TRUE(h.logged("missing asset: " + h.writablePath() + "nothing.png"));
    Image bad;
    EXPECT_FALSE(bad.initWithImageFile(h.writablePath() + "text.png"));
    EXPECT_TRUE(h.logged("bad asset: " + h.writablePath() + "text.png"));
    // Format by signature, whatever the name says.
    std::vector<uint8_t> png = encoded("real.png");
    FileUtils::getInstance()->writeDataToFile(png, h.writablePath() + "sheet.pvr.ccz");
    Image disguised;
    EXPECT_TRUE(disguised.initWithImageFile(h.writablePath() + "sheet.pvr.ccz"));
    EXPECT_EQ(disguised.getWidth(), 16);
}

TEST_F(ImageTest, RawDataMustMatchItsSize)
{
    std::vector<uint8_t> bytes = rgba({kRed, kGreen});
    Image image;
    EXPECT_TRUE(image.initWithRawData(bytes.data(), bytes.size(), 2, 1));
    EXPECT_EQ(pixel(image, 1, 0), kGreen);
    // Two pixels are 8 bytes but 1 x 1 needs 4. The refusal also drops the pixels that the
    // successful call above had loaded.
    EXPECT_FALSE(image.initWithRawData(bytes.data(), bytes.size(), 1, 1));
    EXPECT_EQ(image.getDataLen(), 0u);
    // -2 * -1 * 4 is 8, which equals the byte count, so comparing the product alone would accept
    // this. The sign has to be checked as well.
    EXPECT_FALSE(image.initWithRawData(bytes.data(), bytes.size(), -2, -1));
    EXPECT_EQ(Image::createWithRawData(bytes.data(), bytes.size(), 3, 1), nullptr);
}

} // namespace
