// Lining up and spreading out several objects of the designer's selection.
#pragma once

#include <QString>
#include <vector>

#include "engine/model.h"

namespace korvel::designer {

enum class Arrangement {
  Lefts,          // left edges on the first object's
  Rights,         // right edges
  Tops,           // top edges
  Bottoms,        // bottom edges
  CentresAcross,  // centres on one vertical line
  CentresDown,    // centres on one horizontal line
  SameWidth,      // the first object's width
  SameHeight,     // the first object's height
  SpreadAcross,   // equal gaps between the outermost two, left to right
  SpreadDown,     // equal gaps, top to bottom
};

// Lines the objects up with the first one, or spreads them evenly; a
// line keeps its zero extent across its direction.
void arrangeObjects(std::vector<engine::BandObject>& objects, Arrangement how);
// The command's name, for the toolbar and the undo history.
QString arrangementCaption(Arrangement how);

}  // namespace korvel::designer
