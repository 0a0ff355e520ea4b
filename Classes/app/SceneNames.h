#pragma once

// The names under which AppDelegate registers the scenes with the SceneSwitcher: the one place
// that spells them. Each is the class name of the scene's layer.
class SceneNames {
public:
    static constexpr const char* kHome = "HomeScene";
    static constexpr const char* kSelection = "SelectionScene";
    // The puzzle modes; hard, hardest and rotation share one scene.
    static constexpr const char* kEasy = "EasyMode";
    static constexpr const char* kNormal = "MainScene";
    static constexpr const char* kHard = "HardMode";
    // The colouring studio.
    static constexpr const char* kPaintChooser = "ChoosePaintCarScene";
    static constexpr const char* kPaint = "PaintCarScene";
    static constexpr const char* kGallery = "GalleryScene";
    // The rides.
    static constexpr const char* kCar = "Car";
    static constexpr const char* kShip = "Ship";
    static constexpr const char* kConstruction = "CTT";
    static constexpr const char* kTrain = "Train";
    static constexpr const char* kAirPlane = "AirPlane";
    static constexpr const char* kAllVehicle = "AllVehicle";

    // Every name above.
    static constexpr const char* kAll[] = {kHome,         kSelection, kEasy,     kNormal,    kHard,
                                           kPaintChooser, kPaint,     kGallery,  kCar,       kShip,
                                           kConstruction, kTrain,     kAirPlane, kAllVehicle};
};
