#include "host/common/script_actions.h"

namespace host {

bool ActOnGame(const script::Step& step, GameHost& game) {
  using script::StepKind;
  switch (step.kind) {
    case StepKind::KeyDown:
      if (step.key.is_break) {
        game.CtrlBreak();
      } else {
        game.KeyDown(step.key.Position());
      }
      return true;
    case StepKind::KeyUp:
      if (!step.key.is_break) game.KeyUp(step.key.Position());
      return true;
    case StepKind::Keystroke:
      game.TextCharacter(step.character);
      return true;
    case StepKind::MouseMove:
      game.PointerTo(step.x, step.y);
      return true;
    case StepKind::MouseCell:
      game.PointerToCell(step.x, step.y);
      return true;
    case StepKind::Button:
      game.Button(step.button, step.down);
      return true;
    case StepKind::PadConnect:
      game.PadConnected(step.pad);
      return true;
    case StepKind::PadDisconnect:
      game.PadDisconnected(step.pad);
      return true;
    case StepKind::PadButton:
      game.PadButton(step.pad, step.pad_button, step.down);
      return true;
    default:
      return false;
  }
}

}  // namespace host
