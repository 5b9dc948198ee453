/*
 * Turns the screen's contents and the state of the mouse and console into flags for what the
 * player sees and which input the game waits for. ViewScreen searches the text rows in text mode
 * and scans the quit prompt's box in graphics mode. ViewGame starts from its result, adds the
 * race's end and derives the wanted keys from the combined flags. SetupPointerTargets repacks the
 * setup screen's click cells for the pads.
 */
#include "host/core/game_view.h"

#include <string_view>

#include "game/cycle/instructions.h"
#include "game/cycle/player_setup.h"
#include "game/race/race_geometry.h"
#include "game/race/race_state.h"

namespace host {
namespace {

// Whether `text` stands anywhere on the text screen, on one row.
bool TextScreenHas(const pc::VideoState& screen, std::string_view text) {
  for (int row = 0; row < pc::TextRows; ++row) {
    // The bound keeps a match within its row: on 80 columns a 10-character text is tried at
    // columns 0 to 70, and a text wider than the row is never found.
    for (int column = 0; column + int(text.size()) <= pc::TextColumns; ++column) {
      size_t i = 0;
      while (i < text.size() && screen.Cell(column + int(i), row).character == uint8_t(text[i])) {
        ++i;
      }
      if (i == text.size()) return true;
    }
  }
  return false;
}

bool QuitPromptStands(const pc::VideoState& screen) {
  // Stays false for an all-black box, which passes the colour test below but holds no prompt.
  bool lit = false;
  for (int y = game::QuitPromptY; y < game::QuitPromptY + game::QuitPromptHeight; ++y) {
    for (int x = game::QuitPromptX; x < game::QuitPromptX + game::QuitPromptWidth; ++x) {
      const uint8_t pixel = screen.Pixel(x, y);
      if (pixel == game::QuitPromptColour) {
        lit = true;
      } else if (pixel != 0) {
        return false;
      }
    }
  }
  return lit;
}

}  // namespace

ScreenView ViewScreen(pc::Machine& machine) {
  ScreenView view;
  {
    // The block ends the read lock before the mouse and the console are asked.
    auto lock = machine.video.ReadLock();
    const pc::VideoState& screen = machine.video.State();
    view.graphics_mode = screen.mode != pc::VideoMode::Text80x25;
    if (view.graphics_mode) {
      view.quit_prompt = QuitPromptStands(screen);
    } else {
      view.waits_for_enter = TextScreenHas(screen, game::SkillHint);
      view.start_prompt = TextScreenHas(screen, game::StartPrompt);
    }
  }
  view.pointer_shown = machine.mouse.CursorShown();
  view.waits_for_line = machine.console.ReadingLine();
  return view;
}

GameView ViewGame(pc::Machine& machine) {
  GameView view;
  static_cast<ScreenView&>(view) = ViewScreen(machine);
  const bool race_over = view.graphics_mode && game::Race.RaceOver == 1;
  // The start prompt counts only while no line is read. In graphics mode ViewScreen leaves
  // start_prompt false, so only the race's end can set this.
  view.waits_for_any_key = race_over || (view.start_prompt && !view.waits_for_line);
  view.wants_enter = view.waits_for_enter || view.waits_for_any_key;
  view.wants_yes_no = view.quit_prompt;
  view.wants_esc = view.graphics_mode && !race_over && !view.quit_prompt;
  return view;
}

pads::PointerTargets SetupPointerTargets() {
  const game::SetupClickCells cells = game::SetupClickTargets();
  auto cell = [](game::ClickCell c) { return pads::Cell{c.column, c.row}; };
  return {cell(cells.human), cell(cells.computer), cell(cells.skill_down), cell(cells.skill_up)};
}

}  // namespace host
