#pragma once

#include "EngineFixture.h"

#include "engine/DrawItem.h"
#include "engine/DrawList.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace uitest {

using engine::Vec2;
using TouchType = engine::ui::Widget::TouchEventType;

inline const char* touchName(TouchType type)
{
    switch (type) {
    case TouchType::BEGAN: return "BEGAN";
    case TouchType::MOVED: return "MOVED";
    case TouchType::ENDED: return "ENDED";
    case TouchType::CANCELED: return "CANCELED";
    }
    return "?";
}

// A renderer that records what is drawn: one entry per call, with the box in target space.
class RecordingRenderer : public engine::Renderer {
public:
    struct Call {
        engine::Node* node = nullptr;
        bool solid = false;
        std::string textureKey;
        bool flipX = false;
        // The drawn box in target space.
        engine::Rect box;
        bool clipped = false;
        engine::Rect clip;
        engine::Color4B color;
    };

    void drawPicture(const engine::DrawItem& item, const Picture& picture, const engine::Rect& box,
                     engine::BlendMode) override
    {
        Call call = record(item, box);
        call.textureKey = picture.texture ? picture.texture->getKey() : "";
        call.flipX = picture.flipX;
        calls.push_back(call);
    }
    void drawSolid(const engine::DrawItem& item, const engine::Rect& box, const engine::Color4B& color,
                   engine::BlendMode) override
    {
        Call call = record(item, box);
        call.solid = true;
        call.color = color;
        calls.push_back(call);
    }
    void drawPoints(const engine::DrawItem&, const Point*, size_t, engine::BlendMode) override {}

    // Draws `root`'s subtree as the running frame would.
    static std::vector<Call> render(engine::Node* root)
    {
        RecordingRenderer renderer;
        engine::DrawList::render(root, root->getNodeToWorldTransform(), renderer);
        return renderer.calls;
    }

    std::vector<Call> calls;

private:
    static Call record(const engine::DrawItem& item, const engine::Rect& box)
    {
        Call call;
        call.node = item.node;
        call.box = item.nodeToTarget.applyToRect(box);
        call.clipped = item.clipped;
        call.clip = item.clip;
        return call;
    }
};

// Engine fixture for the UI tests: a running scene, pictures written on demand into a folder
// on the search path, a catcher that records touches nothing above it took, and a recorder of
// widget touch events.
class UiFixture : public harness::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(h.writablePath(), true);
        scene = runScene();
        catcher = engine::Node::create();
        catcher->setContentSize(engine::Size(1334, 750));
        scene->addChild(catcher, -1000);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++caughtBelow;
            return true;
        };
        catcher->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, catcher);
    }

    // Writes a w x h PNG of one colour under `name` (relative to the search path) and returns
    // the name.
    std::string writePicture(const std::string& name, int w, int hgt,
                             const engine::Color4B& color = engine::Color4B(255, 255, 255, 255))
    {
        std::string path = h.writablePath() + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::vector<uint8_t> pixels;
        for (int i = 0; i < w * hgt; ++i) pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
        engine::Image* image = engine::Image::createWithPixels(pixels, w, hgt);
        EXPECT_TRUE(image && image->saveToFile(path)) << path;
        return name;
    }

    // Records the widget's touch events as "BEGAN", "MOVED", ... into `events`.
    static void record(engine::ui::Widget* widget, std::vector<std::string>& events)
    {
        widget->addTouchEventListener([&events](engine::Ref*, TouchType type) { events.push_back(touchName(type)); });
    }

    engine::Scene* scene = nullptr;
    // Full-screen node under everything; counts touches that reached it.
    engine::Node* catcher = nullptr;
    int caughtBelow = 0;
};

} // namespace uitest
