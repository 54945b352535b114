#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>
#include <ostream>

// GoogleTest finds these by argument-dependent lookup, so a failing check
// shows "(220, 220, 220, 255)" rather than raw bytes.
namespace sf {
void PrintTo(const Color& color, std::ostream* out);
void PrintTo(const Vector2<float>& vector, std::ostream* out);
} // namespace sf
