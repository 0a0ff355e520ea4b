#pragma once

#include "GameFixture.h"

#include <map>
#include <string>

namespace engine {
class Node;
}

// Game fixture of the saved-picture tests: services booted on the generated pack, the studio's
// visible size set as the home screen sets it, the start-up sheet of the studio's buttons
// loaded, and helpers to build a canvas, make pairs and look at the writable folder.
class GalleryFixture : public GameFixture {
protected:
    static constexpr float kWidth = 1334;
    static constexpr float kHeight = 750;

    void SetUp() override;

    // A retained canvas container of 400 x 240 points: a coloured backdrop with a stripe
    // whose colour follows `shade`, so that pictures of two shades differ.
    engine::Node* makeCanvas(int shade = 0);
    // Saves a canvas of `shade` into the gallery through the whole save; true when it is done.
    bool saveDrawing(int shade = 0);
    // Writes pair `index` directly with `text` as both files' data, one second after the last.
    void writePair(int index, const std::string& text);

    // Every file of the writable folder by name, with its bytes, except the settings file.
    std::map<std::string, std::string> folder() const;
    // The pair files of the folder only.
    std::map<std::string, std::string> pairFiles() const;
    // Number of whole pairs on disk (indices 0 to 69).
    static int pairsOnDisk();
    static int pictureCounter();
    static int iconCounter();
    std::string readFile(const std::string& name) const;

private:
    std::vector<engine::Node*> canvases_;

protected:
    void TearDown() override;
};
