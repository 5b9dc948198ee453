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
  // The field always holds this, so that a touch keyboard's Backspace has a character to take
  // even where it sends no key for it; whatever is typed or taken is handed on and the field
  // set back.
  const Filler = '  ';
  const panel = document.getElementById('typing');
  const field = document.getElementById('typing-field');
  // Fingers holding Player 1's and Player 2's jump, or a click on a text screen.
  const holders = {space: 0, button: 0, click: 0};
  const fingers = new Map();  // pointerId -> 'space', 'button' or 'click'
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
    fingers.set(event.pointerId, what);
    hold(what, true, event);
    if (what === 'click') typeWanted();
    return true;
  }
  function up(event) {
    if (event.pointerType !== 'touch') return false;
    event.preventDefault();
    const what = fingers.get(event.pointerId);
    fingers.delete(event.pointerId);
    // However quick the tap, the game sees it: the machine keeps a press until then.
    if (what) hold(what, false);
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

  function frame() {
    requestAnimationFrame(frame);
    const wanted = touched && Module._grunzel_waits_for_line() === 1;
    if (panel.hidden === wanted) panel.hidden = !wanted;
    if (!wanted && document.activeElement === field) field.blur();
  }
  requestAnimationFrame(frame);

  return {down, up, releaseAll};
};
