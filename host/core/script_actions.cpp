/*
 * Maps each script step to one call on the host core. The return value says whose step it was, not
 * whether the call had an effect: true means the host must not handle it again.
 */
#include "host/core/script_actions.h"

namespace host {

bool ActOnGame(const script::Step& step, HostCore& core) {
  using script::StepKind;
  switch (step.kind) {
    case StepKind::KeyDown:
      if (step.key.is_break) {
        core.CtrlBreak();
      } else {
        core.KeyDown(step.key.Position(),
                     step.from_text ? pc::CharacterFrom::Text : pc::CharacterFrom::Table);
      }
      return true;
    case StepKind::Text:
      core.Text(step.text);
      return true;
    case StepKind::Locks:
      // A Locks step carries its two states in the down and shift fields.
      core.SetLocks(step.down, step.shift);
      return true;
    case StepKind::BreakHeld:
      core.Break();
      return true;
    case StepKind::KeyUp:
      // Letting go of Ctrl+Break sends nothing to the core, but the step still counts as handled.
      if (!step.key.is_break) core.KeyUp(step.key.Position());
      return true;
    case StepKind::Keystroke:
      core.TextCharacter(step.character);
      return true;
    case StepKind::MouseMove:
      core.PointerTo(step.x, step.y);
      return true;
    case StepKind::MouseCell:
      core.PointerToCell(step.x, step.y);
      return true;
    case StepKind::Button:
      core.Button(step.button, step.down);
      return true;
    case StepKind::PadConnect:
      core.PadConnected(step.pad);
      return true;
    case StepKind::PadDisconnect:
      core.PadDisconnected(step.pad);
      return true;
    case StepKind::PadButton:
      core.PadButton(step.pad, step.pad_button, step.down);
      return true;
    // Kinds not listed above, waits and shots among them, are left to the caller.
    default:
      return false;
  }
}

}  // namespace host
