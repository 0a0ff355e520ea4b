#pragma once

namespace engine {

// Bit depths and multisampling the application asks for before the drawing surface exists.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

} // namespace engine
