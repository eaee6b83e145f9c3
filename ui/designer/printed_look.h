// An object as the engine lays it out and prints it, with the template's
// own text, so that the designer's page shows what the sheet will show:
// the same word wrap, fonts, alignment and frame widths.
#pragma once

#include "engine/model.h"
#include "engine/prepared.h"

namespace korvel::designer {

// At the object's designed box, moved to (0, 0): the designer keeps the
// box while editing; growth and neighbours act only when printing.
engine::PreparedItem printedLook(const engine::BandObject& object, double bandWidthMm);

}  // namespace korvel::designer
