#pragma once
// Plays the dialog-button sounds of a UI manager's screens by number.

class UISoundPlayer {
public:
    virtual ~UISoundPlayer() = default;
    virtual void Play(int soundNumber) = 0;
};
