#pragma once

// The screen-shape rows of the lane rides. The shape is h / w computed in single precision and
// compared against double limits, so a float shape never equals a limit such as 0.7.
class ScreenShape {
public:
    enum class Row {
        // Over 0.66 and under 0.7 (3:2 phones).
        MIDDLE,
        // Over 0.7 (4:3 tablets).
        TALL,
        // Anything else: 0.66 or less (16:9 phones).
        OTHER,
    };

    static constexpr double kMiddleFloor = 0.66;
    static constexpr double kTallFloor = 0.7;

    // h / w in single precision; w > 0.
    static float ratio(float w, float h) { return h / w; }
    static Row row(float w, float h);
    // True when the shape is over 0.66 (the middle and tall rows together, and exactly 0.7).
    static bool overMiddleFloor(float w, float h) { return static_cast<double>(ratio(w, h)) > kMiddleFloor; }
};
