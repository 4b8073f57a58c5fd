// Any bytes as a bitmap-font file: reading it stays defined, and a font that reads answers every
// glyph and kerning lookup of the code points a label might show.
#include <cstdlib>
#include <string>

#include "EngineFuzz.h"
#include "engine/core/RefCounted.h"
#include "engine/render/GlyphLabelFont.h"
#include "engine/render/TextureStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engineFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        engine::GlyphLabelFont font;
        if (font.parse(std::string(reinterpret_cast<const char*>(data), size), "")) {
            if (font.getGlyphCount() == 0) abort();
            const unsigned codePoints[] = {0, 32, 48, 57, 65, 233, 8364, 0x10FFFF, 0xFFFFFFFFu};
            for (unsigned first : codePoints) {
                if (const engine::GlyphLabelFont::Glyph* glyph = font.findGlyph(first)) (void)font.getPage(glyph->page);
                for (unsigned second : codePoints) (void)font.kerning(first, second);
            }
        }
    }
    engine::TextureStore::shared().removeAll();
    engine::ReleasePool::current().drain();
    return 0;
}
