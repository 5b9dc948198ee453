// The pig: a pink figure in side view facing right, its body drawn once and its legs redrawn
// every frame in one of two poses, which makes it run. Every point is relative to the centre
// of the trunk; the outline and every fill's border is DrawColour.
#include <span>

#include "game/platform.h"
#include "game/race/colours.h"
#include "game/race/drawing.h"
#include "game/race/race_state.h"
#include "game/race/strokes.h"
#include "game/sound/effects.h"

namespace game {

namespace {

constexpr Stroke BodyOutline[] = {
    Stroke::Ellipse(0, 0, 40, 330, 35, 20),  // trunk, open on the right where the head joins
    Stroke::Arc(40, -5, 40, 140, 15),        // top of the head
    Stroke::Arc(74, -34, 220, 250, 30),      // upper line of the snout
    Stroke::Ellipse(65, 0, 0, 360, 3, 6),    // snout disc
    Stroke::Line(65, 6, 31, 9),              // lower jaw
    Stroke::Line(35, -15, 35, -30),          // back ear, rear edge
    Stroke::Line(35, -30, 43, -20),          // back ear, front edge
    Stroke::Line(35, -15, 43, -20),          // back ear, base
    Stroke::MoveTo(43, -20),                 // front ear
    Stroke::LineTo(45, -30),
    Stroke::LineRel(5, 15),
};
// Drawn in black: takes the head's top line out of the back ear, so ear and head are one.
constexpr Stroke EarOpening[] = {Stroke::Arc(40, -5, 85, 105, 15)};
constexpr Stroke Tail[] = {
    Stroke::Arc(-40, 0, 180, 360, 4),  // lower half circle
    Stroke::Arc(-42, 0, 360, 180, 2),  // the curl, upper half circle
};
// Trunk and head, front ear, back ear, snout.
constexpr Point BodySeeds[] = {{0, 0}, {44, -21}, {40, -21}, {65, 0}};
constexpr Point EyeAndNostrils[] = {{47, -10}, {46, -10}, {46, -11}, {47, -11}, {64, 0}, {66, 0}};
constexpr Stroke Mouth[] = {Stroke::Arc(70, -18, 220, 250, 25)};
// The jaw line's pixel next to the mouth's end. The library runs arcs a pixel past their end
// points (so that they meet the lines joined to them), and the mouth's last pixel lands here;
// red is no border, so the legs' pink fill, which reaches the trunk through the gap the
// erased RearLegsBack leaves at (-21, 16), would run out of the head through it.
constexpr Point JawBesideMouth{62, 6};

// A pair of legs: an outline open at the top, which the trunk's outline closes, hoof marks
// drawn after it, and one fill seed in each leg.
struct LegDrawing {
  std::span<const Stroke> strokes;
  Point seeds[2];
};

constexpr Stroke FrontLegsForwardStrokes[] = {
    Stroke::MoveTo(21, 16), Stroke::LineRel(13, 13),   Stroke::LineRel(-4, 0),
    Stroke::LineRel(0, 4),  Stroke::LineRel(-14, -14),                          //
    Stroke::MoveTo(30, 25), Stroke::LineRel(-4, 4),                             //
    Stroke::MoveTo(25, 15), Stroke::LineRel(11, 11),   Stroke::LineRel(-4, 0),  //
    Stroke::MoveTo(32, 22), Stroke::LineRel(-2, 2),
};
constexpr Stroke FrontLegsBackStrokes[] = {
    Stroke::MoveTo(21, 16), Stroke::LineRel(-13, 13), Stroke::LineRel(0, -4),
    Stroke::LineRel(-4, 0), Stroke::LineRel(6, -6),                             //
    Stroke::MoveTo(12, 25), Stroke::LineRel(-3, -3),                            //
    Stroke::MoveTo(25, 15), Stroke::LineRel(-14, 14), Stroke::LineRel(-1, -1),  //
    Stroke::Pixel(14, 25),
};
constexpr Stroke RearLegsBackStrokes[] = {
    Stroke::MoveTo(-21, 16), Stroke::LineRel(-13, 13), Stroke::LineRel(0, -4),
    Stroke::LineRel(-4, 0),  Stroke::LineRel(11, -11),                           //
    Stroke::MoveTo(-30, 23), Stroke::LineRel(-3, -3),                            //
    Stroke::MoveTo(-19, 18), Stroke::LineRel(-11, 11), Stroke::LineRel(-1, -1),  //
    Stroke::Pixel(-28, 25),
};
constexpr Stroke RearLegsForwardStrokes[] = {
    Stroke::MoveTo(-15, 18), Stroke::LineRel(10, 10),   Stroke::LineRel(-4, 0),
    Stroke::LineRel(0, 4),   Stroke::LineRel(-19, -19),                          //
    Stroke::MoveTo(-10, 23), Stroke::LineRel(-4, 4),                             //
    Stroke::MoveTo(-8, 20),  Stroke::LineRel(5, 5),     Stroke::LineRel(-4, 0),  //
    Stroke::MoveTo(-8, 22),  Stroke::LineRel(-2, 2),
};

constexpr LegDrawing FrontLegsForward{FrontLegsForwardStrokes, {{28, 20}, {24, 20}}};
constexpr LegDrawing FrontLegsBack{FrontLegsBackStrokes, {{15, 20}, {18, 20}}};
constexpr LegDrawing RearLegsBack{RearLegsBackStrokes, {{-28, 19}, {-23, 19}}};
constexpr LegDrawing RearLegsForward{RearLegsForwardStrokes, {{-10, 21}, {-17, 20}}};

// The first point of RearLegsBack, on the trunk's outline: erasing that drawing leaves a gap
// here, which must be closed before a black fill runs next to it.
constexpr Point RearLegsBackJoint{-21, 16};
// The same for the gathered legs: the last point of FrontLegsBack's first leg and the first
// point of RearLegsForward lie on the trunk's outline. Closed after their erase, so that the
// spread pose (and the jump image captured from it) leaves the trunk shut.
constexpr Point GatheredLegsJoints[] = {{10, 19}, {-15, 18}};

// Draws a pair of legs in colour c; in any colour but black it also fills them pink. In black
// it erases the strokes only.
void DrawLegDrawing(const LegDrawing& legs, uint8_t c, int x, int y) {
  Graph().SetColor(c);
  DrawStrokes(legs.strokes, x, y);
  if (c != colour::Black) FillFrom(legs.seeds, x, y, colour::PigPink, Race.DrawColour);
}

// Blackens the inside of a pair of legs on the screen, so that erasing their strokes leaves
// nothing of them. Only from a seed that is pink, inside a leg drawn and filled: where these
// legs are not on the screen (the first drawing after a release, a landing in the pose the
// jump image already shows) the seed lies in the open background, and a black fill from there
// would run over the whole screen, into every open bath and every pig whose outline is open.
void BlackenInside(std::span<const Point> seeds, int x, int y) {
  Graph().SetFillStyle(pc::FillPattern::Solid, colour::Black);
  for (const Point& p : seeds) {
    if (Graph().GetPixel(x + p.x, y + p.y) == colour::PigPink) {
      Graph().FloodFill(x + p.x, y + p.y, Race.DrawColour);
    }
  }
}

void BlackenInside(const LegDrawing& legs, int x, int y) {
  BlackenInside(legs.seeds, x, y);
}

void PutPixels(std::span<const Point> points, int x, int y, uint8_t colour) {
  for (const Point& p : points) Graph().PutPixel(x + p.x, y + p.y, colour);
}

void DrawLegs(int8_t leg_phase, int x, int y) {
  const uint8_t outline = Race.DrawColour;
  if (leg_phase == LegsSpread) {
    Graph().PutPixel(x + RearLegsBackJoint.x, y + RearLegsBackJoint.y, outline);
    const Point seeds[] = {FrontLegsBack.seeds[0], FrontLegsBack.seeds[1], RearLegsForward.seeds[0],
                           RearLegsForward.seeds[1]};
    BlackenInside(seeds, x, y);
    DrawLegDrawing(FrontLegsBack, colour::Black, x, y);
    DrawLegDrawing(RearLegsForward, colour::Black, x, y);
    PutPixels(GatheredLegsJoints, x, y, outline);
    DrawLegDrawing(FrontLegsForward, outline, x, y);
    DrawLegDrawing(RearLegsBack, outline, x, y);
  } else if (leg_phase == LegsGathered) {
    // On a race's first frame these legs were never drawn: the seeds would lie in the open.
    if (Race.FirstFrame == 0) {
      BlackenInside(FrontLegsForward, x, y);
      BlackenInside(RearLegsBack, x, y);
    }
    DrawLegDrawing(FrontLegsForward, colour::Black, x, y);
    DrawLegDrawing(RearLegsBack, colour::Black, x, y);
    // Erasing RearLegsBack opened the trunk's outline at its first point, and RearLegsForward's
    // pink fill would run through the gap into the trunk and the head, painting over the eye
    // and the nostrils: the outline is closed again first.
    Graph().PutPixel(x + RearLegsBackJoint.x, y + RearLegsBackJoint.y, outline);
    DrawLegDrawing(FrontLegsBack, outline, x, y);
    DrawLegDrawing(RearLegsForward, outline, x, y);
  }
}

}  // namespace

void DrawPigBody(int16_t x, int16_t y) {
  pc::Graph& g = Graph();
  g.SetColor(Race.DrawColour);
  DrawStrokes(BodyOutline, x, y);
  g.SetColor(colour::Black);
  DrawStrokes(EarOpening, x, y);
  g.SetColor(Race.DrawColour);
  DrawStrokes(Tail, x, y);
  FillFrom(BodySeeds, x, y, colour::PigPink, Race.DrawColour);
  for (const Point& p : EyeAndNostrils) g.PutPixel(x + p.x, y + p.y, colour::Black);
  g.SetColor(colour::Red);
  DrawStrokes(Mouth, x, y);
  g.PutPixel(x + JawBesideMouth.x, y + JawBesideMouth.y, Race.DrawColour);
  g.SetColor(Race.DrawColour);
}

void DrawRunningPig(int16_t x, int16_t y, int8_t leg_phase, bool with_body) {
  if (with_body) DrawPigBody(x, y);
  DrawLegs(leg_phase, x, y);
  PlayStepTick();
}

}  // namespace game
