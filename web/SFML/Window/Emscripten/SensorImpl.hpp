#ifndef SFML_SENSORIMPLEMSCRIPTEN_HPP
#define SFML_SENSORIMPLEMSCRIPTEN_HPP

#include <SFML/System/Vector3.hpp>
#include <SFML/Window/Sensor.hpp>

namespace sf
{
namespace priv
{
// No sensors in the page.
class SensorImpl
{
public:
    static void initialize();
    static void cleanup();
    static bool isAvailable(Sensor::Type sensor);
    bool open(Sensor::Type sensor);
    void close();
    Vector3f update();
    void setEnabled(bool enabled);
};

} // namespace priv
} // namespace sf

#endif
