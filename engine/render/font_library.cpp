/*
 * Opens fonts by face, weight and pixel size and owns them for as long as they are cached. Get
 * does the loading and remembers failures as well as successes. Provides asks it for a font at one
 * fixed size and stores the answer per code point, and FaceFor uses those answers to find a face
 * that can show a character.
 */
#include "engine/render/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/render/sdl_libraries.h"
#include "engine/system/engine_log.h"

namespace engine {

namespace {

constexpr const char* DejaVuFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* NotoFolder = "/usr/share/fonts/opentype/noto/";
// Face indices inside the Noto Sans CJK collections.
constexpr int NotoJapaneseFace = 0;
constexpr int NotoKoreanFace = 1;
// Glyph coverage does not depend on size; any size answers it.
constexpr int ProbeSize = 16;

TTF_Font* Open(const FontFile& file, int pixelSize) {
    if (file.path.empty()) return nullptr;
    return TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.faceIndex);
}

}  // namespace

FontFace FontFaceForLanguage(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Japanese: return FontFace::Japanese;
        case SystemLanguage::Korean: return FontFace::Korean;
        default: return FontFace::Sans;
    }
}

void FontLibrary::FontCloser::operator()(TTF_Font* font) const {
    // After TTF_Quit a font can no longer be closed, and a library with static lifetime may be
    // destroyed later than that.
    if (font && TTF_WasInit()) TTF_CloseFont(font);
}

FontLibrary::FontLibrary() {
    const std::string dejavu = DejaVuFolder;
    const std::string noto = NotoFolder;
    files_[FontFace::Sans] = {{dejavu + "DejaVuSans.ttf", 0}, {dejavu + "DejaVuSans-Bold.ttf", 0}};
    files_[FontFace::Japanese] = {{noto + "NotoSansCJK-Regular.ttc", NotoJapaneseFace},
                                  {noto + "NotoSansCJK-Bold.ttc", NotoJapaneseFace}};
    files_[FontFace::Korean] = {{noto + "NotoSansCJK-Regular.ttc", NotoKoreanFace},
                                {noto + "NotoSansCJK-Bold.ttc", NotoKoreanFace}};
}

FontLibrary::~FontLibrary() = default;

void FontLibrary::SetFiles(FontFace face, FontFaceFiles files) {
    files_[face] = std::move(files);
    // Fonts, failures and glyph answers all came from the old files, so all three are dropped for
    // this face. The fonts are closed here, which ends the life of pointers Get returned for them.
    std::erase_if(fonts_, [face](const auto& entry) { return std::get<0>(entry.first) == face; });
    std::erase_if(failed_, [face](const auto& entry) { return std::get<0>(entry.first) == face; });
    provides_.erase(face);
}

TTF_Font* FontLibrary::Get(FontFace face, bool bold, int pixelSize) {
    // The clamped size goes into the key, so 0 and -5 share the entry for size 1.
    const FontKey key{face, bold, std::max(1, pixelSize)};
    if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second.get();
    // A text library that fails to start is not recorded in failed_, so a later call tries again.
    if (failed_.contains(key) || !EnsureTextLibrary()) return nullptr;

    const FontFaceFiles& files = files_[face];
    const int size = std::get<2>(key);
    TTF_Font* font = bold ? Open(files.bold, size) : nullptr;
    // With no usable bold file, the regular one is opened and SDL_ttf thickens its glyphs.
    if (!font) {
        font = Open(files.regular, size);
        if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    if (!font) {
        failed_[key] = true;
        // Each size and weight fails under its own key, but a face is reported once.
        if (!reported_.contains(face)) {
            reported_.insert(face);
            WriteLog(LogChannel::Warning, "Cannot open font " + files.regular.path + ": " + TTF_GetError());
        }
        return nullptr;
    }
    // Light hinting keeps glyph shapes close to the outlines at the small sizes of a phone UI.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(font));
    return font;
}

bool FontLibrary::Provides(FontFace face, char32_t codePoint) {
    auto& known = provides_[face];
    if (const auto found = known.find(codePoint); found != known.end()) return found->second;
    TTF_Font* font = Get(face, false, ProbeSize);
    // A face that cannot be opened provides nothing, and that answer is remembered too.
    const bool provided = font && TTF_GlyphIsProvided32(font, codePoint) != 0;
    known[codePoint] = provided;
    return provided;
}

// For a Korean preference the order is Korean, Sans, Japanese. If none has the glyph, the
// preferred face is returned, so the caller always gets one.
FontFace FontLibrary::FaceFor(FontFace preferred, char32_t codePoint) {
    if (Provides(preferred, codePoint)) return preferred;
    for (const FontFace face : {FontFace::Sans, FontFace::Japanese, FontFace::Korean})
        if (face != preferred && Provides(face, codePoint)) return face;
    return preferred;
}

FontLibrary& Fonts() {
    static FontLibrary library;
    return library;
}

}  // namespace engine
