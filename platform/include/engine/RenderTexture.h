#pragma once

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

namespace engine {

class Image;
class Texture2D;

// An offscreen RGBA8 canvas that is also a node: size (w, h) in points (1 point = 1 pixel),
// anchor (0.5, 0.5), drawn like a sprite of its pixels. New pixels are (0, 0, 0, 0).
//
// Drawing into it is synchronous and only happens between begin() and end():
//
//     canvas->begin();
//     canvas->drawNode(sprite);     // what "visiting" a node into the canvas means here
//     canvas->drawNode(dots);
//     canvas->end();
//
// drawNode() draws the node's subtree as a visit would (hidden nodes draw nothing), placed by
// the node's own node-to-parent transform in the canvas's pixel space, origin bottom-left; so a
// parentless draw node at its defaults draws its dots at their own coordinates. Canvases being
// drawn form a stack: begin() pushes, end() pops, and begins may nest.
// Invariant: the texture holds exactly w x h pixels for the node's whole life.
class RenderTexture : public Node {
public:
    // Sizes below 0 read 0 (an empty canvas on which every call is safe); nullptr (logged) for a
    // size past the image limits (16384 a side, 2^26 pixels).
    static RenderTexture* create(int width, int height);

    // Sets every pixel (floats 0..1, converted to bytes); allowed at any time.
    void clear(float r, float g, float b, float a);
    void clear(const Color4F& color);
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Ends the latest begin(); logs when this canvas is not the innermost one drawing.
    void end();
    // Between begin() and end().
    bool isDrawing() const;
    // Draws `node` now (see above); logs and draws nothing outside begin()/end().
    void drawNode(Node* node);

    // The pixel at (x, y) from the bottom-left; (0, 0, 0, 0) outside the canvas.
    Color4B getPixel(int x, int y) const;
    // A new image of the pixels (rows top-first) whose one reference the caller owns and
    // releases; nullptr only when allocation fails.
    Image* newImage() const;
    Texture2D* getTexture() const { return texture_.get(); }
    int getPixelsWide() const;
    int getPixelsHigh() const;

    void draw(Renderer& renderer, const DrawItem& item) override;
    std::string getDescription() const override { return "RenderTexture"; }

    RenderTexture();
    ~RenderTexture() override;

    // Forgets every open begin() (tests).
    static void resetDrawingStack();

protected:
    // Subclasses build their canvas through createWith and this initialiser.
    bool initWithSize(int width, int height);

private:
    // Owned; never in the texture cache.
    RefPtr<Texture2D> texture_;
};

} // namespace engine
