// The on-screen keys of a touch screen (bundled into grunzel.js ahead of page.js): where the
// game waits for a key a touch player cannot type, a key labelled with it shows beside or below
// the picture: Enter at the skill screen and where any key goes on, Esc during the race, Y and
// N at the quit prompt (what the game waits for: host/core/game_view.h). A key is down while a
// finger holds it and goes to the game as the keyboard's key does. A device without a touch
// screen shows none.
'use strict';

Module.grunzelControls = function (page) {
  // The bits of grunzel_game_view (host/web/touch_and_pads.cpp).
  const View = {graphics: 1, pointer: 2, line: 4, anyKey: 8, enter: 16, esc: 32, yesNo: 64};
  const Keys = [
    {label: 'Y', code: 'KeyY', key: 'y', shown: View.yesNo},
    {label: 'N', code: 'KeyN', key: 'n', shown: View.yesNo},
    {label: 'Esc', code: 'Escape', key: 'Escape', shown: View.esc},
    {label: 'Enter', code: 'Enter', key: 'Enter', shown: View.enter},
  ];
  const box = document.getElementById('controls');
  const touch = Module.grunzelLayout.touchScreen();
  let view = 0;

  for (const k of Keys) {
    const button = document.createElement('button');
    button.textContent = k.label;
    button.className = 'control';
    button.dataset.key = k.label;
    button.hidden = true;
    let fingers = 0;
    const press = (down) => {
      fingers = down ? fingers + 1 : Math.max(fingers - 1, 0);
      if (down ? fingers === 1 : fingers === 0) page.key(k.code, k.key, down);
    };
    button.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      try { button.setPointerCapture(e.pointerId); } catch (error) { /* synthetic pointer */ }
      press(true);
    });
    for (const type of ['pointerup', 'pointercancel']) {
      button.addEventListener(type, (e) => { e.preventDefault(); press(false); });
    }
    button.addEventListener('contextmenu', (e) => e.preventDefault());
    k.button = button;
    k.release = () => { if (fingers) { fingers = 1; press(false); } };
    box.appendChild(button);
  }

  Module.grunzelLayout.onPlaced(({controls}) => {
    box.style.left = controls.left + 'px';
    box.style.top = controls.top + 'px';
    box.style.width = controls.width + 'px';
    box.style.height = controls.height + 'px';
    box.style.flexDirection = controls.across ? 'row' : 'column';
  });

  // What the game waits for changes only while it runs: the page asks whenever the game gives
  // the thread back (page.js), not once a display frame.
  function update() {
    const now = touch ? Module._grunzel_game_view() : 0;
    if (now === view) return;
    view = now;
    for (const k of Keys) {
      const shown = (view & k.shown) !== 0;
      if (!shown) k.release();
      if (k.button.hidden === shown) k.button.hidden = !shown;
    }
  }

  return {
    view: () => view,
    View,
    update,
    // The page lost the focus: every key lets go.
    releaseAll() {
      for (const k of Keys) k.release();
    },
  };
};
