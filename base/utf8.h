// UTF-8 well-formedness, the one check every layer uses: texts are UTF-8
// inside, and anything a file or the database hands over is checked here.
// Overlong forms, encoded surrogates (U+D800 to U+DFFF), code points past
// U+10FFFF and sequences cut short are not UTF-8.
#pragma once

#include <cstddef>
#include <string_view>

namespace korvel {

// Bytes of the well-formed character at the start of text (1 to 4), or 0
// when the text is empty or does not start with one.
std::size_t utf8CharacterLength(std::string_view text);

bool isValidUtf8(std::string_view text);

}  // namespace korvel
