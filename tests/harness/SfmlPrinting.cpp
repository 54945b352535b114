/*
 * Prints colours and vectors readably in test failures; the int casts keep byte channels from
 * printing as characters.
 */
#include "SfmlPrinting.h"

namespace sf {

void PrintTo(const Color& color, std::ostream* out) {
    *out << '(' << int(color.r) << ", " << int(color.g) << ", " << int(color.b) << ", "
         << int(color.a) << ')';
}

void PrintTo(const Vector2<float>& vector, std::ostream* out) {
    *out << '(' << vector.x << ", " << vector.y << ')';
}

} // namespace sf
