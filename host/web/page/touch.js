// Touch in the page (bundled into grunzel.js ahead of page.js). During the race a finger on
// the lower half of the picture is Player 1's Space, on the upper half Player 2's mouse button,
// held as long as the finger stays (two fingers, two players). On the text screens a tap is a
// click where it lands, as the mouse's, where the game shows its pointer; where it shows none
// and waits for any key, a tap is Space. While the game waits for a name the page's keyboard
// panel shows; a tap on it or on the picture focuses its text field, so that a phone or tablet
// opens its own keyboard: characters reach the game as text, Enter and Backspace as keys.
'use strict';

Module.grunzelTouch = function (page) {
  const LeftButton = 1;
  // A tap on a text screen holds its click at least this long: the game looks at the mouse
  // only now and then while it waits, and would miss a quicker one.
  const ShortestClickMs = 150;
  // The field always holds this, so that a touch keyboard's Backspace has a character to take
  // even where it sends no key for it; whatever is typed or taken is handed on and the field
  // set back.
  const Filler = '  ';
  const panel = document.getElementById('typing');
  const field = document.getElementById('typing-field');
  // Fingers holding Player 1's and Player 2's jump, or a click on a text screen.
  const holders = {space: 0, button: 0, click: 0};
  const fingers = new Map();  // pointerId -> {what: 'space', 'button' or 'click', at: ms}
  let touched = false;  // a touch screen is in use: the keyboard panel shows when needed

  // A click's press also moves the pointer to the finger (`event`).
  function hold(what, down, event) {
    const before = holders[what];
    if (!down && before === 0) return;  // let go already when the page lost the focus
    const after = before + (down ? 1 : -1);
    holders[what] = after;
    if (what === 'click' && down) page.button(event, true);
    if (down ? before !== 0 : after !== 0) return;  // another finger holds it already, or still
    if (what === 'space') {
      page.key('Space', ' ', down);
    } else if (!down || what === 'button') {
      Module._grunzel_button(LeftButton, down ? 1 : 0);
      page.inputArrived();
    }
  }

  function typeWanted() {
    if (!Module._grunzel_waits_for_line()) return;
    if (field.value !== Filler) field.value = Filler;
    panel.hidden = false;  // a hidden field takes no focus
    field.focus();
  }

  // A finger down on the canvas; false for a mouse or pen, which the page handles itself.
  function down(event) {
    if (event.pointerType !== 'touch') return false;
    touched = true;
    event.preventDefault();
    let what = 'click';
    if (Module._grunzel_graphics_mode()) {
      what = page.fraction(event)[1] >= 0.5 ? 'space' : 'button';
    } else if (!Module._grunzel_game_pointer_shown() && !Module._grunzel_waits_for_line()) {
      what = 'space';  // a text screen that waits for any key ("Press any key to start")
    }
    fingers.set(event.pointerId, {what, at: performance.now()});
    hold(what, true, event);
    if (what === 'click') typeWanted();
    return true;
  }
  function up(event) {
    if (event.pointerType !== 'touch') return false;
    event.preventDefault();
    const finger = fingers.get(event.pointerId);
    fingers.delete(event.pointerId);
    if (!finger) return true;
    const early = finger.what === 'click' ? ShortestClickMs - (performance.now() - finger.at) : 0;
    if (early > 0) {
      setTimeout(() => hold(finger.what, false), early);
    } else {
      hold(finger.what, false);
    }
    return true;
  }
  // The page lost the focus: every finger counts as lifted.
  function releaseAll() {
    fingers.clear();
    holders.space = holders.button = holders.click = 0;
  }

  // The touch keyboard's input, as the game takes it.
  field.addEventListener('input', () => {
    const value = field.value;
    if (value.startsWith(Filler)) {
      const text = value.slice(Filler.length);
      if (text) page.text(text);
    } else {
      for (let n = Filler.length - value.length; n > 0; --n) {
        page.key('Backspace', 'Backspace', true);
        page.key('Backspace', 'Backspace', false);
      }
    }
    field.value = Filler;
  });
  // A real key's character reaches the game as the key (page.js): the field must not add it.
  field.addEventListener('keydown', (event) => {
    if (Array.from(event.key).length === 1) event.preventDefault();
  });
  panel.addEventListener('click', typeWanted);

  // The page looks as the game wakes from each wait (page.js): the panel shows while the game
  // waits for a name, with no loop of its own.
  function look() {
    if (!touched) return;
    const wanted = Module._grunzel_waits_for_line() === 1;
    if (panel.hidden === wanted) panel.hidden = !wanted;
    if (!wanted && document.activeElement === field) field.blur();
  }

  return {down, up, releaseAll, look};
};
