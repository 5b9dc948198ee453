// The page's touch screen and gamepads (run.mjs runs these): fingers through the DevTools
// protocol's touch events, gamepads through the page's test stand-in for
// navigator.getGamepads (grunzelTest.pads). The races and the setup screen played with pads
// are compared with grunzel-sim among run.mjs's cross-host scripts.
import path from 'node:path';

const SpaceDown = 0x39, SpaceUp = 0xB9, EnterDown = 0x1C;
const LeftButton = 1;
// The game's pad buttons (host::pads::Button).
const PadA = 0, PadB = 1, PadStart = 5;
// Frames the page is given to poll its pads.
const PollFrames = 5;
// A lifted finger's release reaches the game once the game has seen the press and looks again:
// in the race at the next frame, but a pig in the air is not asked for its jump for five
// frames, and a page under load is late; this leaves room for both.
const ReleaseWithinMs = 5000;
// Time for a wrong release to come through.
const WrongReleaseMs = 500;
const FloodMs = 1000;
// A race at wall time, Player 2 human, standing still for the test's fingers.
const RaceScript = 'wait-text Player 1, enter your name\ntap enter\nwait-text HIGHLITED\n' +
                   'tap h\nwait-text Player 2, enter your name\ntap enter\n' +
                   'wait-text Press any key to start\ntap space\nwait-graphics\nwait 60000\n';
const PromptTitle = 'Player 1, enter your name (12 symbols restriction)';

export async function touchAndPadTests({test, expect, sleep, browser, base, openPage, ready,
                                        until, playToNamePrompt, keep}) {
  // Touches at fractions of the picture; `fingers` as [[fx, fy], ...], all down or all up.
  async function touch(page, type, fingers) {
    const box = await page.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return {left: r.left, top: r.top, width: r.width, height: r.height};
    });
    page.touchClient = page.touchClient || await page.target().createCDPSession();
    await page.touchClient.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : fingers.map(([fx, fy], id) => ({
        x: box.left + fx * box.width, y: box.top + fy * box.height, id}))});
  }
  const frames = (page) => page.evaluate((n) => new Promise((done) => {
    const next = () => (--n ? requestAnimationFrame(next) : done());
    requestAnimationFrame(next);
  }), PollFrames);
  const scanCode = (page) => page.evaluate(() => grunzelTest.lastScanCode());
  const buttons = (page) => page.evaluate(() => grunzelTest.mouseButtons());
  // Space up and no button held, once the game has seen what was pressed.
  const released = (page, what) => until(page, (up) => grunzelTest.lastScanCode() === up &&
                                         grunzelTest.mouseButtons() === 0, what, ReleaseWithinMs,
                                         SpaceUp);

  await test('touch in the race: the lower half is Player 1\'s Space, the upper half ' +
             'Player 2\'s button', async () => {
    const page = await openPage(browser, base + '?test');
    await ready(page);
    await page.evaluate((s) => { window.run = grunzelTest.wallTime(s, 0); }, RaceScript);
    await until(page, () => (grunzelTest.step() || {}).ms === 60000, 'the race', 30000);
    await touch(page, 'touchStart', [[0.5, 0.8]]);
    expect(await scanCode(page) === SpaceDown, 'a finger below did not press Space');
    expect(await buttons(page) === 0, 'a finger below pressed the mouse button');
    await touch(page, 'touchEnd', []);
    await released(page, 'Space after the finger');
    await touch(page, 'touchStart', [[0.5, 0.2]]);
    expect(await buttons(page) === LeftButton, 'a finger above did not press the button');
    expect(await scanCode(page) === SpaceUp, 'a finger above pressed a key');
    await touch(page, 'touchEnd', []);
    await released(page, 'the button after the finger');
    // Two fingers on one half: Space stays down until the last one goes.
    await touch(page, 'touchStart', [[0.3, 0.9], [0.7, 0.8]]);
    await touch(page, 'touchStart', [[0.7, 0.8]]);
    await sleep(WrongReleaseMs);
    expect(await scanCode(page) === SpaceDown, 'Space went up while a finger still held it');
    await touch(page, 'touchEnd', []);
    await released(page, 'Space after both fingers');
    // Both players at once, one finger each.
    await touch(page, 'touchStart', [[0.3, 0.9], [0.7, 0.1]]);
    expect(await scanCode(page) === SpaceDown && await buttons(page) === LeftButton,
           'two fingers did not press both jumps');
    await touch(page, 'touchEnd', []);
    await released(page, 'both jumps after two fingers');
    await page.evaluate(() => grunzelTest.stop());
    expect(page.errors.length === 0, 'page errors: ' + page.errors.join('; '));
    await page.close();
  });

  await test('pads in the race: pad 1\'s A is Space, pad 2\'s B the mouse button', async () => {
    const page = await openPage(browser, base + '?test');
    await ready(page);
    await page.evaluate((s) => { window.run = grunzelTest.wallTime(s, 0); },
                        'pad 1 connect\npad 2 connect\n' + RaceScript);
    await until(page, () => (grunzelTest.step() || {}).ms === 60000, 'the race', 30000);
    const press = (pad, button, down) => page.evaluate((p, b, d) => grunzelTest.pads.press(p, b, d),
                                                       pad, button, down);
    await press(1, PadA, true);
    expect(await scanCode(page) === SpaceDown && await buttons(page) === 0,
           'pad 1\'s A did not press Space alone');
    await press(1, PadA, false);
    await released(page, 'Space after pad 1\'s A');
    await press(2, PadB, true);
    expect(await buttons(page) === LeftButton && await scanCode(page) === SpaceUp,
           'pad 2\'s B did not press the mouse button alone');
    await press(2, PadB, false);
    await released(page, 'the button after pad 2\'s B');
    await page.evaluate(() => grunzelTest.stop());
    expect(page.errors.length === 0, 'page errors: ' + page.errors.join('; '));
    await page.close();
  });

  await test('touch on the text screens: a tap clicks where the pointer shows, else is Space; ' +
             'the touch keyboard types the names', async () => {
    const page = await openPage(browser, base + '?test', {width: 480, height: 800});
    await ready(page);
    await playToNamePrompt(page);
    const panelShown = () => page.$eval('#typing', (e) => !e.hidden);
    expect(!await panelShown(), 'the keyboard panel shows before any touch');
    await touch(page, 'touchStart', [[0.5, 0.5]]);
    await touch(page, 'touchEnd', []);
    await until(page, () => !document.getElementById('typing').hidden, 'the keyboard panel');
    expect(await page.evaluate(() => document.activeElement.id) === 'typing-field',
           'the text field has no focus (a phone would open no keyboard)');
    if (keep) await page.screenshot({path: path.join(keep, 'touch_keyboard.png')});
    // A phone's keyboard: text without keys, Backspace as a deletion in the field.
    await page.keyboard.sendCharacter('Zoë');
    await until(page, (t) => grunzelTest.screenHas(t + ' Zoë'), 'the typed name', 3000,
                PromptTitle);
    await page.evaluate(() => {
      const field = document.getElementById('typing-field');
      field.value = field.value.slice(1);
      field.dispatchEvent(new InputEvent('input', {inputType: 'deleteContentBackward'}));
    });
    // A real key in the field reaches the game once.
    await page.keyboard.press('KeyX');
    await until(page, (t) => grunzelTest.screenHas(t + ' Zox') && !grunzelTest.screenHas('Zoxx'),
                'the name after Backspace and x', 3000, PromptTitle);
    await page.keyboard.press('Enter');
    await until(page, () => grunzelTest.screenHas('HIGHLITED'), 'the setup screen', 3000);
    await until(page, () => document.getElementById('typing').hidden, 'the panel to go');
    expect(await page.evaluate(() => document.activeElement.id) !== 'typing-field',
           'the text field keeps the focus after the name');
    // A tap on the word Human (column 21, row 3) chooses it, as a click does.
    await touch(page, 'touchStart', [[(8 * 20 + 4) / 640, (8 * 2 + 4) / 200]]);
    await touch(page, 'touchEnd', []);
    if (keep) await page.screenshot({path: path.join(keep, 'touch_setup.png')});
    await until(page, () => grunzelTest.screenHas('Player 2, enter your name'),
                'Player 2\'s prompt after a tap on Human', 3000);
    await until(page, () => !document.getElementById('typing').hidden, 'the panel again');
    // Where the game shows no pointer and waits for any key, a tap is Space.
    await page.keyboard.press('Enter');
    await until(page, () => grunzelTest.screenHas('Press any key to start'), 'the instructions',
                3000);
    await touch(page, 'touchStart', [[0.5, 0.5]]);
    await touch(page, 'touchEnd', []);
    await until(page, () => Module._grunzel_graphics_mode() === 1, 'the race after a tap', 5000);
    expect(page.errors.length === 0, 'page errors: ' + page.errors.join('; '));
    await page.close();
  });

  await test('pads: a third pad\'s buttons do nothing; an unmapped pad plays with buttons 0 ' +
             'and 1, with one warning; a pad unplugged lets go; a new game takes the pads', async () => {
    const page = await openPage(browser, base + '?test');
    const warnings = [];
    page.on('console', (m) => { if (m.type() === 'warn' || m.type() === 'warning') warnings.push(m.text()); });
    await ready(page);
    await playToNamePrompt(page);
    await page.evaluate(async () => {
      await grunzelTest.pads.connect(1, true);
      await grunzelTest.pads.connect(2, false);
      await grunzelTest.pads.connect(3, false);
    });
    await page.evaluate((b) => grunzelTest.pads.press(3, b, true), PadStart);
    await frames(page);
    expect(await scanCode(page) !== EnterDown, 'the third pad\'s Start pressed Enter');
    await page.evaluate((b) => grunzelTest.pads.press(3, b, false), PadStart);
    await page.evaluate((b) => grunzelTest.pads.press(1, b, true), PadA);
    expect(await scanCode(page) === SpaceDown, 'pad 1\'s raw button 0 did not press Space');
    await page.evaluate(() => grunzelTest.pads.disconnect(1));
    await released(page, 'Space after pad 1 went');
    const padWarnings = warnings.filter((w) => /no known mapping/.test(w));
    expect(padWarnings.length === 1, `${padWarnings.length} warnings for the unmapped pad`);
    expect(await page.evaluate((t) => grunzelTest.screenHas(t), PromptTitle),
           'the name prompt went');
    // A new game takes the pads still there: pad 2 plays for Player 1 now, pad 3 for Player 2.
    await page.keyboard.down('Control');
    await page.keyboard.press('Pause');
    await page.keyboard.up('Control');
    await until(page, () => !document.getElementById('ended').hidden, 'the end of the game');
    await page.click('#again');
    await until(page, () => grunzelTest.introShowing(), 'the new game\'s intro');
    await page.keyboard.press('Escape');
    await until(page, (t) => grunzelTest.screenHas(t), 'the new game\'s prompt', 10000,
                PromptTitle);
    await frames(page);
    await page.evaluate((b) => grunzelTest.pads.press(2, b, true), PadA);
    expect(await scanCode(page) === SpaceDown, 'pad 2 does not play for Player 1 in a new game');
    await page.evaluate((b) => grunzelTest.pads.press(2, b, false), PadA);
    expect(page.errors.length === 0, 'page errors: ' + page.errors.join('; '));
    await page.close();
  });

  await test('a flood of pad changes: the page polls once a frame and the game keeps up',
             async () => {
    const page = await openPage(browser, base + '?test');
    await ready(page);
    await playToNamePrompt(page);
    const counts = await page.evaluate(async (ms) => {
      await grunzelTest.pads.connect(1, false);
      await grunzelTest.pads.connect(2, false);
      grunzelTest.pads.flood(2, 0);  // pad 2's A, a click here, flips at every poll
      const polls = grunzelTest.pads.polls();
      let frames = 0;
      const end = performance.now() + ms;
      await new Promise((done) => {
        const frame = () => {
          ++frames;
          if (performance.now() < end) requestAnimationFrame(frame); else done();
        };
        requestAnimationFrame(frame);
      });
      return {polls: grunzelTest.pads.polls() - polls, frames};
    }, FloodMs);
    // Once a frame: as many polls as frames, give or take the one at either end.
    expect(Math.abs(counts.polls - counts.frames) <= 1,
           `${counts.polls} polls in ${counts.frames} frames`);
    await page.keyboard.type('ab');
    await until(page, (t) => grunzelTest.screenHas(t + ' ab'), 'the name typed during the flood',
                FloodMs, PromptTitle);
    await page.evaluate(() => grunzelTest.pads.stopFlood());
    expect(page.errors.length === 0, 'page errors: ' + page.errors.join('; '));
    await page.close();
  });
}
