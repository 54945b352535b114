/*
 * Declares the joystick calls; it includes nothing itself, so JoystickCaps, JoystickState and
 * Joystick must be declared before it.
 */
#ifndef SFML_JOYSTICKIMPLEMSCRIPTEN_HPP
#define SFML_JOYSTICKIMPLEMSCRIPTEN_HPP

namespace sf
{
namespace priv
{
// No joysticks in the page.
class JoystickImpl
{
public:
    static void initialize();
    static void cleanup();
    static bool isConnected(unsigned int index);
    bool open(unsigned int index);
    void close();
    JoystickCaps getCapabilities() const;
    Joystick::Identification getIdentification() const;
    JoystickState update();

private:
    // Handed out by getIdentification() as constructed: no method writes it.
    Joystick::Identification m_identification;
};

} // namespace priv
} // namespace sf

#endif
