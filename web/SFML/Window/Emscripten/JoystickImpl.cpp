/*
 * Reports each joystick index as unconnected and refuses to open it; capabilities and state are
 * default-built.
 */
#include <SFML/Window/JoystickImpl.hpp>

namespace sf
{
namespace priv
{
void JoystickImpl::initialize()
{
}


void JoystickImpl::cleanup()
{
}


bool JoystickImpl::isConnected(unsigned int)
{
    return false;
}


// False whatever the index, in step with isConnected(), so close() has nothing to release.
bool JoystickImpl::open(unsigned int)
{
    return false;
}


void JoystickImpl::close()
{
}


JoystickCaps JoystickImpl::getCapabilities() const
{
    return JoystickCaps();
}


Joystick::Identification JoystickImpl::getIdentification() const
{
    return m_identification;
}


JoystickState JoystickImpl::update()
{
    return JoystickState();
}

} // namespace priv
} // namespace sf
