#pragma once

// The sound and music switches: 1 on, 0 off.
class Config {
public:
    static int __SOUND__;
    static int __MUSIC__;

    // Restores both switches from the store; a switch never stored is on.
    static void Init();
};
