// Where a new object goes in a band: the first place, row by row from the
// band's top left, where it covers no object already there.
#pragma once

#include <QPointF>
#include <QSizeF>

#include "engine/model.h"

namespace korvel::designer {

// Millimetres from the band's top left. When no such place is left inside
// the band, the place below its lowest object.
QPointF freeSpot(const engine::Band& band, double bandWidthMm, QSizeF sizeMm);

}  // namespace korvel::designer
