// Keeps SDL's and ALSA's own messages off standard error: where they would explain a missing
// display or sound card, the game says so in one line of its own. With GRUNZEL_DEBUG set (to
// anything but 0) they are let through.
#pragma once

namespace sdlhost {

// SDL's own, and the display libraries' probes that could only complain, before SDL opens its
// subsystems.
void QuietLibraryMessages();
// The sound libraries', before SDL opens its audio (after the first frame: loading them would
// delay it).
void QuietSoundLibraryMessages();

}  // namespace sdlhost
