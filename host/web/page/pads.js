// Gamepads in the page (bundled into grunzel.js ahead of page.js): the browser's Gamepad API,
// polled once per animation frame while a pad is connected. Pads play for the players in the order the page first saw
// them, through the game's own pad mapping (host/core/pad_players.h), as on the desktop. A
// pad with the browser's standard mapping uses its face buttons, Back, Start and D-pad; any
// other pad its buttons 0 and 1 as A and B, with one warning. Polling reads each button's state
// once a frame, so a faulty pad that flickers costs the game at most a press and a release per
// button and frame.
'use strict';

(function () {
// The standard mapping's button indices in the game's order: A, B, X, Y, Back, Start, and the
// D-pad's up, down, left, right.
const StandardButtons = [0, 1, 2, 3, 8, 9, 12, 13, 14, 15];
const StandardButtonCount = 17;
const RawButtons = [0, 1];

Module.grunzelPads = function (inputArrived) {
  const known = new Map();  // Gamepad.index -> {number, buttons, held}, in connection order
  let nextNumber = 1;
  let game = -1;

  function connect(gamepad) {
    const standard = gamepad.mapping === 'standard';
    if (!standard) {
      console.warn(`Grunzel: the gamepad "${gamepad.id}" has no known mapping; its buttons 0 ` +
                   'and 1 play as A and B');
    }
    const buttons = standard ? StandardButtons : RawButtons;
    const pad = {number: nextNumber++, buttons, held: buttons.map(() => false)};
    known.set(gamepad.index, pad);
    Module._grunzel_pad_connected(pad.number);
  }

  // Hands on what changed since the last look.
  function look() {
    // A new game knows no pad yet: it learns of them again, in their order.
    const gameNow = Module._grunzel_game_number();
    if (gameNow !== game) {
      game = gameNow;
      for (const pad of known.values()) {
        pad.held.fill(false);
        Module._grunzel_pad_connected(pad.number);
      }
    }
    let list = [];
    try {
      if (navigator.getGamepads) list = navigator.getGamepads();
    } catch (e) {
      // A page not served securely (over https or from this machine) may not see pads.
    }
    let changed = false;
    const present = new Set();
    for (let i = 0; i < list.length; ++i) {
      const gamepad = list[i];
      if (!gamepad || !gamepad.connected) continue;
      present.add(gamepad.index);
      if (!known.has(gamepad.index)) connect(gamepad);
      const pad = known.get(gamepad.index);
      pad.buttons.forEach((index, button) => {
        const down = !!(gamepad.buttons[index] && gamepad.buttons[index].pressed);
        if (down === pad.held[button]) return;
        pad.held[button] = down;
        Module._grunzel_pad_button(pad.number, button, down ? 1 : 0);
        changed = true;
      });
    }
    // (No destructuring here: emscripten's JavaScript optimizer drops it.)
    for (const entry of known) {
      if (present.has(entry[0])) continue;
      known.delete(entry[0]);  // what it held goes up with it
      Module._grunzel_pad_disconnected(entry[1].number);
      changed = true;
    }
    if (changed) inputArrived();
  }

  // A display frame's look, only while the page knows a pad: the browser says when one comes.
  let polling = false;
  function poll() {
    look();
    polling = known.size > 0;
    if (polling) requestAnimationFrame(poll);
  }
  function startPolling() {
    if (polling) return;
    polling = true;
    requestAnimationFrame(poll);
  }
  window.addEventListener('gamepadconnected', startPolling);
  return {look() { look(); if (known.size) startPolling(); }, polling: () => polling};
};

// Tests only: stands in for navigator.getGamepads with pads that a script's pad steps (or a test)
// set. Each change is looked at at once (`look`, the page's poll), so that it reaches the game
// when a key would, and none is lost between two frames.
Module.grunzelPadStandIn = function (look) {
  const slots = [];  // by Gamepad.index: null, or {index, id, mapping, connected, buttons}
  const byNumber = new Map();  // a script's pad number -> its slot
  let waiting = [];
  let polls = 0;
  let flooding = null;  // {slot, index}: a faulty pad's button that flips at every poll
  navigator.getGamepads = () => {
    ++polls;
    if (flooding) {
      const b = flooding.slot.buttons[flooding.index];
      b.pressed = !b.pressed;
    }
    const now = waiting;
    waiting = [];
    now.forEach((done) => done());  // runs once the poll has handed the changes on
    return slots.map((s) => s && Object.assign({}, s, {buttons: s.buttons.map((b) => Object.assign({}, b))}));
  };
  const nextPoll = () => new Promise((done) => waiting.push(done));
  const changed = () => {
    look();
    return Promise.resolve();
  };

  function connect(number, unmapped) {
    let index = slots.indexOf(null);
    if (index < 0) index = slots.length;
    const slot = {index, id: 'Test pad ' + number, mapping: unmapped ? '' : 'standard',
                  connected: true, buttons: []};
    for (let i = 0; i < (unmapped ? RawButtons.length : StandardButtonCount); ++i)
      slot.buttons.push({pressed: false, value: 0});
    slots[index] = slot;
    byNumber.set(number, slot);
    return changed();
  }
  function disconnect(number) {
    const slot = byNumber.get(number);
    slots[slot.index] = null;
    byNumber.delete(number);
    if (flooding && flooding.slot === slot) flooding = null;
    return changed();
  }
  // `button` as the game counts them (0 A, 1 B, ... host::pads::Button).
  function press(number, button, down) {
    const slot = byNumber.get(number);
    const index = slot.mapping === 'standard' ? StandardButtons[button] : RawButtons[button];
    slot.buttons[index].pressed = down;
    slot.buttons[index].value = down ? 1 : 0;
    return changed();
  }
  return {
    connect, disconnect, press, nextPoll,
    // A script's pad step.
    act(step) {
      if (step.kind === 'pad-connect') return connect(step.pad, step.unmapped);
      if (step.kind === 'pad-disconnect') return disconnect(step.pad);
      return press(step.pad, step.button, step.down);
    },
    flood(number, button) {
      const slot = byNumber.get(number);
      flooding = {slot, index: StandardButtons[button]};
    },
    stopFlood() { flooding = null; },
    polls: () => polls,
  };
};
})();
