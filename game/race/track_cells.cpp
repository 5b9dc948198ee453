// The ground under the pigs: nine 60-pixel cells per lane, drawn afresh at every lane step
// from the lane's Track, and the mud that closes over a pig sinking into a bath.
#include <span>

#include "game/platform.h"
#include "game/race/colours.h"
#include "game/race/drawing.h"
#include "game/race/race_geometry.h"
#include "game/race/race_state.h"
#include "game/race/strokes.h"

namespace game {

namespace {

// A cell's picture lies in the 61 by 31 box from its origin, one column left of its slot, so
// neighbouring pictures share a column; CellIndex 0's box starts on the panel's border.
constexpr int CellWidth = 60;
constexpr int CellHeight = 30;
constexpr int FirstCellOriginX = 99;
// Fills of the blocks stop at white whatever DrawColour is.
constexpr uint8_t BlockBorder = colour::White;
// The plain ground codes besides the ones that follow a bath.
constexpr uint8_t RoundedCode = 1, ArchedCode = 2, PlainCode = 3, OtherPlainCode = 4;

constexpr Stroke RoundedBlock[] = {
    Stroke::Arc(10, 10, 90, 180, 10),  Stroke::Line(10, 0, 50, 0),
    Stroke::Arc(50, 10, 0, 90, 10),    Stroke::Line(60, 10, 60, 20),
    Stroke::Arc(50, 20, 270, 0, 10),   Stroke::Line(10, 30, 50, 30),
    Stroke::Arc(10, 20, 180, 270, 10), Stroke::Line(0, 20, 0, 10),
};
constexpr Stroke ArchedBlock[] = {
    Stroke::Line(0, 10, 0, 20),       Stroke::Arc(18, 20, 90, 147, 20),
    Stroke::Line(19, 0, 40, 0),       Stroke::Arc(42, 20, 30, 91, 20),
    Stroke::Line(60, 10, 60, 20),     Stroke::Arc(10, 20, 180, 333, 10),
    Stroke::Arc(30, 30, 20, 160, 12), Stroke::Arc(50, 20, 203, 0, 10),
};
constexpr Stroke PlainBlock[] = {Stroke::Rectangle(0, 0, 60, 30)};
constexpr Point BlockSeeds[] = {{10, 10}};

constexpr Stroke MudLeftLines[] = {
    Stroke::Line(0, 0, 10, 30),    // the left bank
    Stroke::Line(10, 30, 60, 30),  // the bottom
    Stroke::Line(4, 10, 60, 10),   // the mud surface
};
constexpr Stroke MudMiddleLines[] = {
    Stroke::Line(0, 30, 60, 30),  // the bottom
    Stroke::Line(0, 10, 60, 10),  // the mud surface
};
constexpr Stroke MudRightLines[] = {
    Stroke::Line(58, 0, 48, 30),  // the right bank
    Stroke::Line(0, 30, 47, 30),  // the bottom
    Stroke::Line(0, 10, 54, 10),  // the mud surface
};
// Closes a trough whose left end has already scrolled past the panel's border.
constexpr Stroke TroughLeftEdge[] = {Stroke::Line(0, 10, 0, 30)};
// Closes a mud cell on the right while its own mud is filled.
constexpr Stroke MudRightEdge[] = {Stroke::Line(60, 10, 60, 30)};
constexpr Point MudSeeds[] = {{6, 12}};

struct CellPicture {
  std::span<const Stroke> outline;
  bool mud = false;
  uint8_t fill = colour::Black;  // blocks
  bool close_right = false;      // mud cells
};

constexpr CellPicture Rounded{RoundedBlock, false, colour::Green};
constexpr CellPicture Arched{ArchedBlock, false, colour::Blue};
constexpr CellPicture Plain{PlainBlock, false, colour::Magenta};
constexpr CellPicture MudLeftEnd{MudLeftLines, true, colour::Brown, true};
constexpr CellPicture MudMiddlePart{MudMiddleLines, true, colour::Brown, true};
constexpr CellPicture MudRightEnd{MudRightLines, true, colour::Brown, false};

// The picture of a cell code; none for a code outside 1..9.
const CellPicture* PictureOf(uint8_t code) {
  switch (code) {
    case RoundedCode:
      return &Rounded;
    case ArchedCode:
    case AfterAfterMud:
      return &Arched;
    case PlainCode:
    case OtherPlainCode:
    case AfterMud:
      return &Plain;
    case MudLeft:
      return &MudLeftEnd;
    case MudMiddle:
      return &MudMiddlePart;
    case MudRight:
      return &MudRightEnd;
    default:
      return nullptr;
  }
}

int CellOriginX() {
  return FirstCellOriginX + CellWidth * Race.CellIndex;
}
int CellOriginY() {
  return LaneY(GroundTopY, Race.CurrentLane);
}

// The bath's cells as the lane step that sank the pig drew them, by the code now in cell 1.
struct SplashCell {
  int16_t cell_index;
  uint8_t code;
};
struct SplashPlan {
  SplashCell cells[3];
  int count;
  bool close_left;  // the trough's left end has scrolled off: close it at CellIndex 0
  int16_t patch_cell_index;
};
constexpr SplashPlan SplashInLeftEnd{{{1, MudLeft}, {2, MudMiddle}, {3, MudRight}}, 3, false, 3};
constexpr SplashPlan SplashInMiddle{{{0, MudLeft}, {1, MudMiddle}, {2, MudRight}}, 3, false, 2};
constexpr SplashPlan SplashInRightEnd{{{0, MudMiddle}, {1, MudRight}, {}}, 2, true, 1};
// The trough is drawn first in yellow, whose mud fill covers the pig's lower half whatever
// its colours, then again in white.
constexpr uint8_t SplashColours[] = {colour::Yellow, colour::White};

const SplashPlan* SplashPlanOf(uint8_t code) {
  switch (code) {
    case MudLeft:
      return &SplashInLeftEnd;
    case MudMiddle:
      return &SplashInMiddle;
    case MudRight:
      return &SplashInRightEnd;
    default:
      return nullptr;
  }
}

}  // namespace

void DrawTrackCells() {
  pc::Graph& g = Graph();
  const Track& track = Race.Tracks[Race.CurrentLane];
  for (int i = 0; i < TrackLength; ++i) {
    Race.CellIndex = static_cast<int16_t>(i);
    const int ox = CellOriginX(), oy = CellOriginY();
    g.SetFillStyle(pc::FillPattern::Solid, colour::Black);
    g.Bar(ox + 1, oy, ox + CellWidth, oy + CellHeight);
    const CellPicture* picture = PictureOf(track[i]);
    if (picture == nullptr) continue;
    DrawStrokes(picture->outline, ox, oy);
    if (picture->mud) {
      DrawMudPatch(picture->close_right);
    } else {
      FillFrom(BlockSeeds, ox, oy, picture->fill, BlockBorder);
    }
  }
}

void DrawMudPatch(bool close_right) {
  pc::Graph& g = Graph();
  const int ox = CellOriginX(), oy = CellOriginY();
  if (close_right) DrawStrokes(MudRightEdge, ox, oy);
  FillFrom(MudSeeds, ox, oy, colour::Brown, Race.DrawColour);
  if (close_right) {
    // The edge is taken away again: the next cell's mud runs through it into this one.
    g.SetColor(colour::Black);
    DrawStrokes(MudRightEdge, ox, oy);
    g.SetColor(Race.DrawColour);
  }
}

void DrawMudSplash(uint8_t code) {
  const SplashPlan* plan = SplashPlanOf(code);
  if (plan == nullptr) return;
  for (uint8_t pass_colour : SplashColours) {
    Race.DrawColour = pass_colour;
    Graph().SetColor(Race.DrawColour);
    for (int c = 0; c < plan->count; ++c) {
      const SplashCell& cell = plan->cells[c];
      Race.CellIndex = cell.cell_index;
      DrawStrokes(PictureOf(cell.code)->outline, CellOriginX(), CellOriginY());
      if (c == 0 && plan->close_left) DrawStrokes(TroughLeftEdge, CellOriginX(), CellOriginY());
    }
    Race.CellIndex = plan->patch_cell_index;
    DrawMudPatch(false);
  }
}

}  // namespace game
