#pragma once

// Bridge to the host's photo album.
class Gallery {
public:
    // Hands `fileName`, a bare name in the writable folder, and the album name to the host's
    // static "saveToAlbum", which copies the picture into that album.
    static void saveToAlbum(const char* fileName, const char* albumName);
};
