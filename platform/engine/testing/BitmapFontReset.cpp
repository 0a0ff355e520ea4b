/*
 * Resets the bitmap font cache for tests by forwarding to BitmapFont.
 */
#include "engine/testing/BitmapFontReset.h"

#include "engine/BitmapFont.h"

namespace engine::testing {

void BitmapFontReset::reset() { BitmapFont::resetCache(); }

} // namespace engine::testing
