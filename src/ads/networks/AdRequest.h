#pragma once

// What network A is asked for when an ad loads. The game sends no targeting at all: no test
// devices, no keywords, nothing about the player.
struct AdRequest {};
