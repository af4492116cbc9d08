#pragma once

#include <string>

namespace th::live {

// The console's vertical court (240 x 359 court pixels, the away basket at the top) as an SVG
// picture in court pixels: the shot zones of the console's geometry, shaded as on the printed
// shot chart, their borders, the outline and the centre line.
const std::string& CourtSvg();

} // namespace th::live
