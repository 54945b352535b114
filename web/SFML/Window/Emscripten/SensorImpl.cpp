/*
 * Reports each sensor type as unavailable and refuses to open it; readings are zero vectors.
 */
#include <SFML/Window/SensorImpl.hpp>

namespace sf
{
namespace priv
{
void SensorImpl::initialize()
{
}


void SensorImpl::cleanup()
{
}


bool SensorImpl::isAvailable(Sensor::Type)
{
    return false;
}


bool SensorImpl::open(Sensor::Type)
{
    return false;
}


// Nothing to release, as open() acquires nothing.
void SensorImpl::close()
{
}


Vector3f SensorImpl::update()
{
    return Vector3f();
}


void SensorImpl::setEnabled(bool)
{
}

} // namespace priv
} // namespace sf
