// The race screen's set-up: a first graphics pass renders the labels and the quit prompt and
// captures them, a second one captures the pig in its jumping pose and builds the screen the
// race runs on: the left panel with both distance gauges and their labels, and both pigs
// standing. The race-start values of the RaceState are given at their points of this order.
#include <string_view>

#include "game/cycle/game_cycle.h"
#include "game/cycle/players.h"
#include "game/platform.h"
#include "game/race/colours.h"
#include "game/race/drawing.h"
#include "game/race/race_geometry.h"
#include "game/race/race_images.h"
#include "game/race/race_state.h"
#include "game/race/run_race.h"
#include "game/race/track.h"

namespace game {

namespace {

// The directory handed to graphics initialisation; never consulted, every driver and font
// is registered from memory.
constexpr std::string_view DriverDirectory = "";

// Labels are rendered on a grey square and captured from inside it.
constexpr int LabelSquareLeft = 95, LabelSquareTop = 95, LabelSquareRight = 195,
              LabelSquareBottom = 195;
constexpr int LabelTextX = 100, LabelTextY = 100;
constexpr int LabelLeft = 98, LabelTop = 101, LabelRight = 171, LabelBottom = 111;
constexpr int SmallFontSize = 0;
constexpr std::string_view DistanceRunText = "DISTANCE RUN";
// A name is drawn twice, the second copy one pixel below the first.
constexpr int ShadowOffsetY = 1;

constexpr int BitmapFontSize = 2;
constexpr std::string_view QuitPromptText = "REALLY QUIT ? (Y/N)";
constexpr int QuitTextX = 100, QuitTextY = 100;
constexpr int QuitLeft = 97, QuitTop = 97;
constexpr int QuitRight = QuitLeft + QuitPromptWidth - 1,
              QuitBottom = QuitTop + QuitPromptHeight - 1;

// The pig of the jump image: drawn with its origin at (100, 100), legs spread.
constexpr int16_t JumpPigX = 100, JumpPigY = 100;
constexpr int JumpImageLeft = 54, JumpImageTop = 37, JumpImageRight = 170, JumpImageBottom = 165;

constexpr uint8_t RaceOutline = colour::White;
constexpr int16_t StuckNotCounting = 23;

constexpr int PanelLeft = 0, PanelTop = 0, PanelRight = 99, PanelBottom = 479;
constexpr int PanelSeedX = 10, PanelSeedY = 10;

// Where the labels are pasted: under and above each lane's gauge (Lane 0's y values; Lane
// 1's are LaneOffsetY less).
constexpr int LabelPasteX = 15;
constexpr int DistanceLabelY = 425;
constexpr int NameLabelY = 303;

// A gauge's sunken frame: two dark lines on the left and top, two white ones on the bottom
// and right, for Lane 0; Lane 1's lie LaneOffsetY higher.
struct GaugeLine {
  int x1, y1, x2, y2;
};
constexpr GaugeLine GaugeShadow[] = {
    {29, 420, 29, 318}, {28, 421, 28, 318}, {30, 319, 70, 319}, {30, 318, 72, 318}};
constexpr GaugeLine GaugeLight[] = {
    {29, 421, 70, 421}, {28, 422, 70, 422}, {71, 422, 71, 320}, {72, 422, 72, 319}};

void RenderLabel(Image& image, uint8_t back_colour, int back_y, uint8_t front_colour, int front_y,
                 std::string_view text) {
  pc::Graph& g = Graph();
  g.Bar(LabelSquareLeft, LabelSquareTop, LabelSquareRight, LabelSquareBottom);
  g.SetColor(back_colour);
  g.OutTextXY(LabelTextX, back_y, text);
  g.SetColor(front_colour);
  g.OutTextXY(LabelTextX, front_y, text);
  CaptureImage(image, LabelLeft, LabelTop, LabelRight, LabelBottom);
}

void RenderDistanceLabel(Image& image, uint8_t text_colour) {
  pc::Graph& g = Graph();
  g.Bar(LabelSquareLeft, LabelSquareTop, LabelSquareRight, LabelSquareBottom);
  g.SetColor(text_colour);
  g.OutTextXY(LabelTextX, LabelTextY, DistanceRunText);
  CaptureImage(image, LabelLeft, LabelTop, LabelRight, LabelBottom);
}

// First pass: the labels on light grey, then the quit prompt on black.
void RenderTexts() {
  pc::Graph& g = Graph();
  g.SetTextStyle(pc::StrokeFontKind::Small, pc::TextDirection::Horizontal, SmallFontSize);
  g.SetFillStyle(pc::FillPattern::Solid, colour::LightGrey);
  RenderDistanceLabel(LabelImages[0], colour::Red);
  RenderDistanceLabel(LabelImages[1], colour::Blue);
  // Player 1's name in light red over a red copy one pixel lower; Player 2's the other way
  // round, light blue one pixel lower over blue.
  RenderLabel(LabelImages[2], colour::Red, LabelTextY + ShadowOffsetY, colour::LightRed, LabelTextY,
              Setup.PlayerName[0]);
  RenderLabel(LabelImages[3], colour::Blue, LabelTextY, colour::LightBlue,
              LabelTextY + ShadowOffsetY, Setup.PlayerName[1]);
  g.ClearDevice();
  g.SetTextStyle(pc::StrokeFontKind::Default, pc::TextDirection::Horizontal, BitmapFontSize);
  // Still light blue from Player 2's label.
  static_assert(QuitPromptColour == colour::LightBlue);
  g.OutTextXY(QuitTextX, QuitTextY, QuitPromptText);
  CaptureImage(QuitPromptImage, QuitLeft, QuitTop, QuitRight, QuitBottom);
}

void DrawGaugeLines(const GaugeLine (&lines)[4], int lane) {
  for (const GaugeLine& l : lines) {
    Graph().Line(l.x1, LaneY(l.y1, lane), l.x2, LaneY(l.y2, lane));
  }
}

void DrawLeftPanel() {
  pc::Graph& g = Graph();
  // In the current colour, white as the jump pig's drawing left it.
  g.Rectangle(PanelLeft, PanelTop, PanelRight, PanelBottom);
  g.SetFillStyle(pc::FillPattern::Solid, colour::LightGrey);
  g.FloodFill(PanelSeedX, PanelSeedY, colour::White);
  for (int lane = 0; lane < LaneCount; ++lane) {
    g.SetColor(colour::DarkGrey);
    DrawGaugeLines(GaugeShadow, lane);
    g.SetColor(colour::White);
    DrawGaugeLines(GaugeLight, lane);
  }
}

void PasteLabels() {
  pc::Graph& g = Graph();
  g.PutImage(LabelPasteX, LaneY(DistanceLabelY, 0), LabelImages[0].buffer, pc::PutMode::Copy);
  g.PutImage(LabelPasteX, LaneY(DistanceLabelY, 1), LabelImages[1].buffer, pc::PutMode::Copy);
  g.PutImage(LabelPasteX, LaneY(NameLabelY, 0), LabelImages[2].buffer, pc::PutMode::Copy);
  g.PutImage(LabelPasteX, LaneY(NameLabelY, 1), LabelImages[3].buffer, pc::PutMode::Copy);
}

// Fresh Tracks for both lanes; CurrentLane steps through the lanes and stays at the last.
void FillTracks() {
  for (int lane = 0; lane < LaneCount; ++lane) {
    Race.CurrentLane = static_cast<uint8_t>(lane);
    RegenerateTrack(lane);
  }
}

}  // namespace

void SetUpRaceScreen() {
  pc::Graph& g = Graph();
  // The previous race's images go before this race's are made.
  ReleaseRaceImages();

  g.InitGraph(GraphDriver, GraphMode, DriverDirectory);
  RenderTexts();
  g.CloseGraph();

  g.InitGraph(GraphDriver, GraphMode, DriverDirectory);
  Race.FirstFrame = 1;
  Race.DrawColour = RaceOutline;
  g.SetRgbPalette(colour::PigPink, PigPinkRgb[0], PigPinkRgb[1], PigPinkRgb[2]);
  DrawRunningPig(JumpPigX, JumpPigY, LegsSpread, true);
  Race.StuckCount = {StuckNotCounting, StuckNotCounting};
  CaptureImage(JumpImage, JumpImageLeft, JumpImageTop, JumpImageRight, JumpImageBottom);
  g.ClearDevice();
  Race.StepCount = {0, 0};
  DrawLeftPanel();
  Randomize();
  FillTracks();
  Race.Lane0Stuck = 0;
  Race.Lane1Running = 1;
  Randomize();
  Race.JumpPhase = {0, 0};
  Race.JumpHeight = {0, 0};
  PasteLabels();
  Race.LegPhase = LegsGathered;
  DrawRunningPig(PigX, PigY, LegsGathered, true);
  DrawRunningPig(PigX, static_cast<int16_t>(LaneY(PigY, 1)), LegsGathered, true);
}

}  // namespace game
