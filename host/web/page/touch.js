// Touch in the page (bundled into grunzel.js ahead of page.js). During the race a finger on
// the lower half of the picture is Player 1's Space, on the upper half Player 2's mouse button,
// held as long as the finger stays (two fingers, two players). On the text screens a tap is a
// click where it lands, as the mouse's, where the game shows its pointer; where it shows none,
// and on the race's result screen, which waits for any key, a tap is Space. While the game waits for a name the page's keyboard
// panel shows; a tap on it or on the picture focuses its text field, so that a phone or tablet
// opens its own keyboard: characters reach the game as text, Enter and Backspace as keys.
'use strict';

Module.grunzelTouch = function (page) {
  const LeftButton = 1;
  const GraphicsView = 1, PointerView = 2, LineView = 4, AnyKeyView = 8;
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
    // What the game shows and waits for: the bits of grunzel_game_view.
    const view = Module._grunzel_game_view();
    let what = 'click';
    if (view & AnyKeyView) {
      what = 'space';  // "Press any key to start", the race's result screen
    } else if (view & GraphicsView) {
      what = page.fraction(event)[1] >= 0.5 ? 'space' : 'button';
    } else if (!(view & (PointerView | LineView))) {
      what = 'space';  // a text screen that reads no mouse, the intro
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
  // The panel stands in the middle of the strip beside or above the picture where there is one
  // (clear of the corner's Full screen button), else at the picture's top.
  Module.grunzelLayout.onPlaced(({picture, notice}) => {
    const at = notice || picture;
    panel.style.left = at.left + at.width / 2 + 'px';
    panel.style.top = (notice ? at.top + at.height / 2 : at.top + 8) + 'px';
    panel.style.transform = notice ? 'translate(-50%, -50%)' : 'translateX(-50%)';
    panel.style.maxWidth = Math.max(at.width - 16, 0) + 'px';
  });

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
