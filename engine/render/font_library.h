#pragma once
// The typefaces text is drawn with, opened on demand per face, weight and pixel size and kept for
// the whole run. The default files are those of the system's DejaVu and Noto CJK font packages;
// SetFiles points a face elsewhere.

#include <map>
#include <set>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/render/device_language.h"
#include "engine/render/text_run.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontFile {
    std::string path;
    int faceIndex = 0;  // the face inside a font collection (.ttc)
};

struct FontFaceFiles {
    FontFile regular;
    FontFile bold;  // when it cannot be opened, the regular file is emboldened instead
};

// The face a language's texts are set in: Japanese and Korean have their own (they share code
// points with each other and with Chinese but draw them differently); every other language of
// the game uses Sans.
FontFace FontFaceForLanguage(SystemLanguage language);

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Replaces the files of a face and closes the fonts already opened from the old ones.
    void SetFiles(FontFace face, FontFaceFiles files);

    // The font of `face` in that weight at `pixelSize` (at least 1), owned by the library; null
    // when neither file of the face can be opened or the text library does not start.
    TTF_Font* Get(FontFace face, bool bold, int pixelSize);

    // Whether the face has a glyph for the code point (false when the face cannot be opened).
    bool Provides(FontFace face, char32_t codePoint);

    // `preferred` when it can draw the code point, else the first face in the order Sans,
    // Japanese, Korean that can, else `preferred`.
    FontFace FaceFor(FontFace preferred, char32_t codePoint);

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };
    using FontKey = std::tuple<FontFace, bool, int>;

    std::map<FontFace, FontFaceFiles> files_;
    std::map<FontKey, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
    std::map<FontKey, bool> failed_;  // opened once without success: not retried every frame
    std::set<FontFace> reported_;     // faces whose failure was logged, so the log is not flooded
    std::map<FontFace, std::unordered_map<char32_t, bool>> provides_;
};

// The library the renderers and layout use unless given another one.
FontLibrary& Fonts();

}  // namespace engine
