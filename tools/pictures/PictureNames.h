#pragma once

// Names of the pictures in a language bundle (Library/<LANG>.rcc), read as
// ":/pictures/<name>.png" once the bundle is registered.

namespace th::pictures {

inline constexpr const char* kResourceFolder = ":/pictures/";

inline constexpr const char* kSplash = "splash";              // 749 x 324
inline constexpr const char* kSide = "side";                  // 153 x 593
inline constexpr const char* kShotMade = "shot_made";         // 17 x 17
inline constexpr const char* kShotMissed = "shot_missed";     // 25 x 17
inline constexpr const char* kMarkerMade = "marker_made";     // 20 x 11
inline constexpr const char* kMarkerMissed = "marker_missed"; // 14 x 9
inline constexpr const char* kIcon = "icon";                  // 256 x 256

// The side picture's row between its name and its court: plain background, repeated to fill a
// strip taller than the picture.
inline constexpr int kSideStretchRow = 392;

} // namespace th::pictures
