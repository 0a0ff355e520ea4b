#pragma once

// The sounds the menu scenes share: the click of their buttons and the rule that starts the
// menu music.
class MenuMusic {
public:
    // Plays "Music/click.mp3" once at the effect volume.
    static void playClick();
    // Starts the menu music, looped at the music volume, when the stored "bMusic" is on and the
    // game holds no music id; keeps the new id. Music already held keeps playing.
    static void startIfNoneHeld();
};
