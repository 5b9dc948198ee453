/*
 * Answers a screen wait from the video memory, and false for any other kind of step.
 */
#include "host/script/wait_checks.h"

namespace script {

bool ScreenShows(const Step& step, pc::VideoMemory& video) {
  switch (step.kind) {
    case StepKind::WaitText:
      return pc::TextOnScreen(video, step.text);
    case StepKind::WaitGraphics:
    case StepKind::WaitTextMode: {
      auto lock = video.ReadLock();
      const bool graphics = video.State().mode == pc::VideoMode::Graphics640x480;
      // One comparison serves both: in text mode graphics is false, which matches WaitTextMode.
      return graphics == (step.kind == StepKind::WaitGraphics);
    }
    default:
      return false;
  }
}

}  // namespace script
