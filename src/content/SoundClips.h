#pragma once
// The game's sounds and music loops, made in code when the sound controller is created.

class SoundController;

// Fills every clip of the controller: clicks, chimes, fanfare, sting, swoosh, typing tick and
// the three loops (menu music, driving music, bird ambience).
void AssignSoundClips(SoundController& controller);
