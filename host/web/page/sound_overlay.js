// The notice that the sound starts with the player's first gesture (bundled into grunzel.js
// ahead of page.js). Browsers let a page sound only after a tap, a click or a key; every such
// gesture anywhere on the page, on the picture, the on-screen keys or the notice, starts it
// (`start`, page.js). The notice says "Tap" on a touch screen; it stands in the strip across
// from the on-screen keys, or where there is none, over the foot of the picture on a text
// screen and the intro, never over the race.
'use strict';

Module.grunzelSoundOverlay = function (start, graphicsMode) {
  const overlay = document.getElementById('sound-overlay');
  overlay.textContent = Module.grunzelLayout.touchScreen() ? 'Tap to start the sound'
                                                           : 'Click or press a key to start the sound';
  // The gestures a browser counts as the user's activation.
  for (const type of ['pointerup', 'touchend', 'click', 'keydown', 'mousedown']) {
    window.addEventListener(type, start, true);
  }
  let strip = null;
  Module.grunzelLayout.onPlaced(({picture, notice}) => {
    strip = notice;
    const at = notice || {left: picture.left, top: picture.top + picture.height * 0.8,
                          width: picture.width, height: picture.height * 0.2};
    overlay.style.left = at.left + at.width / 2 + 'px';
    overlay.style.top = at.top + at.height / 2 + 'px';
    overlay.style.maxWidth = Math.max(at.width - 16, 0) + 'px';
  });
  // Whether it stands over the race changes only while the game runs: the page asks whenever
  // the game gives the thread back (page.js).
  return {
    update() {
      if (overlay.hidden) return;  // the sound runs, or never will
      const over = !strip && graphicsMode();
      if (overlay.classList.contains('over-race') !== over) {
        overlay.classList.toggle('over-race', over);
      }
    },
  };
};
