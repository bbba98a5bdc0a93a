#pragma once

namespace engine {

// The device's haptic pulse: SDL's rumble on the first haptic device (a phone's vibration motor,
// a gamepad's), opened at the first pulse; in a browser, navigator.vibrate. Nothing where there
// is none.
class Haptics {
public:
    static void Pulse(int milliseconds);
};

}  // namespace engine
