/*
 * Checks that a node holding infinities, NaN and malformed text is still written as JSON that
 * RapidJSON can parse, with null for each such number.
 */
#include "TreeWriter.h"

#include "engine/AutoreleasePool.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <limits>
#include <string>

namespace {

TEST(TreeWriterTest, NonFiniteNumbersAndInvalidTextStillGiveJson)
{
    const float inf = std::numeric_limits<float>::infinity();
    engine::RefPtr<engine::Node> root(engine::Node::create());
    // Byte C3 opens a two-byte UTF-8 sequence that 0x28 cannot continue, so one U+FFFD replaces it
    // and "(" stays: 7 bytes become 9. The explicit length keeps the embedded zero.
    root->setName(std::string("caf\xC3\x28\0x", 7));
    root->setPosition(inf, std::numeric_limits<float>::quiet_NaN());
    root->setContentSize(engine::Size(-inf, 2));

    rapidjson::Document tree;
    tree.Parse(TreeWriter::toJson(root.get()).c_str());
    ASSERT_FALSE(tree.HasParseError());
    EXPECT_TRUE(tree["position"][0].IsNull());
    EXPECT_TRUE(tree["position"][1].IsNull());
    EXPECT_TRUE(tree["size"][0].IsNull());
    EXPECT_EQ(tree["size"][1].GetDouble(), 2.0);
    EXPECT_EQ(std::string(tree["name"].GetString(), tree["name"].GetStringLength()),
              std::string("caf\xEF\xBF\xBD(\0x", 9));
    root.reset();
    engine::AutoreleasePool::getInstance().drain();
}

} // namespace
