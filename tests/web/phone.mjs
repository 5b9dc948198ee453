// The page on phones and tablets (run.mjs runs these): Chromium's mobile emulation (a touch
// screen, a device scale of 3, a mobile browser's viewport), the picture's place, whole games by
// touch alone compared with grunzel-sim, the page kept for playing offline and replaced by a new
// version, its installability, and files the server holds spoiled.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const Phone = {width: 390, height: 844};
const Sideways = {width: 844, height: 390};
const Tablet = {width: 820, height: 1180};
const Mobile = {isMobile: true, hasTouch: true, deviceScaleFactor: 3};
// A CSS pixel's slack for the picture's place, and its shape's (the canvas takes whole device
// pixels).
const PlaceSlackPx = 1;
const ShapeSlack = 0.01;
const ThumbPx = 48;  // the least a key for a thumb measures, either way
// Text cells (column, row from 1) of the setup screen's words.
const HumanCell = [19, 3], ComputerCell = [28, 3];
const TextRows = 25;
// A race picture taken after fingers, not a script, played it: the quit prompt's rows and the
// left panel are the same as the simulator's, the rest alike.
// The track and the pigs follow the fingers' timing, which differs by a frame or two.
const RaceDifferentPixels = 0.2;
const PanelRight = 100, GaugeLeft = 30, GaugeRight = 70;
const PromptRows = [200, 219];
const PixWidth = 640;
const FingerMs = 300;  // a finger's jump: held across a frame of the race (two steps of its pauses)
const JumpLookMs = 800;
const JumpTries = 6;
const JumpLitPixels = 100;  // of the canvas: the pig in the air
// Where a pig stands while it jumps (the lower lane; the upper one 230 px higher), and no
// further pixels than the pig's outline lit there otherwise.
const JumpBox = {x0: 190, x1: 300, y0: 260, y1: 320};
const LaneOffsetY = 230;
const KeyTries = 10;
const KeyTryMs = 300;
const GameMs = 60000;

export async function phoneTests({test, expect, sleep, browser, base, ready, until, serve,
                                  simRun, clockStart, keep}) {
  async function openPhone(url, viewport, context = browser) {
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (e) => page.errors.push(e.message));
    await page.setViewport({...viewport, ...Mobile});
    await page.goto(url);
    return page;
  }
  const canvasBox = (page) => page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  // Taps the picture at fractions of its width and height.
  async function tapPicture(page, fx, fy) {
    const r = await canvasBox(page);
    await page.touchscreen.tap(r.left + fx * r.width, r.top + fy * r.height);
  }
  const cellFraction = ([column, row]) => [(8 * (column - 1) + 4) / 640,
                                           (8 * (row - 1) + 4) / (8 * TextRows)];
  // A tap on an on-screen key; with `holdMs` the finger stays that long, as a player's does. The
  // race looks at the keyboard once a frame, and only at the last key that moved: a press that
  // comes and goes between two looks (a test's tap, lasting no time) is lost there.
  async function tapControl(page, label, holdMs = 0) {
    const button = await page.waitForSelector(`#controls button[data-key="${label}"]:not([hidden])`,
                                              {timeout: 5000});
    const r = await button.boundingBox();
    const x = r.x + r.width / 2, y = r.y + r.height / 2;
    if (!holdMs) return page.touchscreen.tap(x, y);
    await page.touchscreen.touchStart(x, y);
    await sleep(holdMs);
    await page.touchscreen.touchEnd();
  }
  // A key tapped again until the game took it (the skill screen and the quit prompt look at
  // the keyboard between their tones and draws, not all the time).
  async function tapUntil(page, label, condition, what, holdMs = 0) {
    for (let i = 0; i < KeyTries; ++i) {
      await tapControl(page, label, holdMs);
      try {
        await until(page, condition, what, KeyTryMs);
        return i + 1;
      } catch (e) { /* again */ }
    }
    throw new Error(`${what}: ${KeyTries} taps on ${label} did nothing`);
  }
  const shot = (page, name) => page.evaluate((n) => grunzelTest.shot(n), name);
  const view = (page) => page.evaluate(() => Module._grunzel_game_view());
  const YesNoView = 64, EscView = 32;
  // Lit pixels of the picture in a box (the canvas holds it enlarged by whole factors).
  const lit = (page, box) => page.evaluate((b) => {
    const c = document.getElementById('screen');
    const kx = c.width / 640, ky = c.height / 480;
    const d = c.getContext('2d').getImageData(b.x0 * kx, b.y0 * ky, (b.x1 - b.x0) * kx,
                                              (b.y1 - b.y0) * ky).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) n += d[i] + d[i + 1] + d[i + 2] > 0;
    return n;
  }, box);
  // A finger on the lower or upper half: that lane's pig leaves the ground. A pig stuck in the
  // mud jumps at none, so the finger comes again, as a player's would.
  async function jump(page, lane) {
    const box = {...JumpBox, y0: JumpBox.y0 - LaneOffsetY * lane,
                 y1: JumpBox.y1 - LaneOffsetY * lane};
    const r = await canvasBox(page);
    const y = lane === 0 ? 0.8 : 0.2;
    for (let i = 0; i < JumpTries; ++i) {
      // On the ground first (the race starts with the pigs in the air).
      const ground = Date.now() + JumpLookMs * 4;
      while (await lit(page, box) > 0) {
        expect(Date.now() < ground, `lane ${lane}'s pig never lands`);
      }
      await page.touchscreen.touchStart(r.left + 0.5 * r.width, r.top + y * r.height);
      await sleep(FingerMs);
      await page.touchscreen.touchEnd();
      const end = Date.now() + JumpLookMs;
      while (Date.now() < end) {
        if (await lit(page, box) > JumpLitPixels) return i + 1;
      }
    }
    throw new Error(`lane ${lane}'s pig did not jump at ${JumpTries} fingers`);
  }

  // ---- the picture's place ----

  for (const [name, viewport] of [['an upright phone', Phone], ['a sideways phone', Sideways],
                                  ['an upright tablet', Tablet]]) {
    await test(`${name} (${viewport.width}x${viewport.height}): the picture fits the screen, ` +
               '4:3, centred; the keys and the notice stand beside it', async () => {
      const page = await openPhone(base + '?test', viewport);
      await ready(page);
      await page.evaluate(() => { grunzelTest.play(); });
      await until(page, () => grunzelTest.introShowing(), 'the intro');
      const size = `${viewport.width}x${viewport.height}`;
      if (keep) await page.screenshot({path: path.join(keep, `phone_intro_${size}.png`)});
      // The sound's notice, before the first tap starts the sound: beside the picture.
      const before = await page.evaluate(() => {
        const o = document.getElementById('sound-overlay');
        const r = o.getBoundingClientRect(), c = document.getElementById('screen')
                                                     .getBoundingClientRect();
        return {shown: !o.hidden, text: o.textContent,
                apart: r.right <= c.left || c.right <= r.left || r.bottom <= c.top ||
                       c.bottom <= r.top,
                inside: r.left >= 0 && r.top >= 0 && r.right <= innerWidth &&
                        r.bottom <= innerHeight};
      });
      expect(before.shown && before.text === 'Tap to start the sound',
             `the sound's notice: ${JSON.stringify(before)}`);
      expect(before.apart && before.inside, 'the sound\'s notice covers the picture or leaves ' +
             'the screen');
      await tapPicture(page, 0.5, 0.5);
      await until(page, () => grunzelTest.screenHas('Player 1, enter your name'), 'the prompt');
      await until(page, () => grunzelTest.soundRunning(), 'the sound after the first tap');
      const seen = await page.evaluate(() => {
        // Every key shown (until the page's next frame), to see where they stand.
        for (const b of document.querySelectorAll('#controls button')) b.hidden = false;
        const rect = (e) => {
          const r = e.getBoundingClientRect();
          return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width,
                  height: r.height};
        };
        const v = window.visualViewport;
        return {
          canvas: rect(document.getElementById('screen')),
          keys: [...document.querySelectorAll('#controls button')].map(rect),
          view: {width: v.width, height: v.height, scale: v.scale, left: v.offsetLeft,
                 top: v.offsetTop},
          scroll: {width: document.documentElement.scrollWidth,
                   height: document.documentElement.scrollHeight},
        };
      });
      if (keep) await page.screenshot({path: path.join(keep, `phone_${size}.png`)});
      const {canvas: c, view: v} = seen;
      expect(v.scale === 1 && v.left === 0 && v.top === 0, 'the page zoomed or scrolled: ' +
             JSON.stringify(v));
      expect(v.width === viewport.width && v.height === viewport.height,
             'the visual viewport is ' + JSON.stringify(v));
      expect(seen.scroll.width <= v.width && seen.scroll.height <= v.height,
             'the page is wider or taller than the screen: ' + JSON.stringify(seen.scroll));
      expect(c.left >= -PlaceSlackPx && c.top >= -PlaceSlackPx &&
             c.right <= v.width + PlaceSlackPx && c.bottom <= v.height + PlaceSlackPx,
             'the picture leaves the screen: ' + JSON.stringify(c));
      expect(Math.abs(c.width / c.height - 4 / 3) <= ShapeSlack * 4 / 3,
             `the picture is ${c.width}x${c.height}`);
      expect(Math.abs(c.left - (v.width - c.right)) <= PlaceSlackPx &&
             Math.abs(c.top - (v.height - c.bottom)) <= PlaceSlackPx,
             'the picture is off centre: ' + JSON.stringify(c));
      expect(Math.min(v.width - c.width, v.height - c.height) <= PlaceSlackPx,
             'the picture is not as large as the screen allows: ' + JSON.stringify(c));
      const apart = (a, b) => a.right <= b.left || b.right <= a.left || a.bottom <= b.top ||
                              b.bottom <= a.top;
      for (const k of seen.keys) {
        expect(apart(k, c), 'a key covers the picture: ' + JSON.stringify(k));
        expect(k.left >= 0 && k.top >= 0 && k.right <= v.width && k.bottom <= v.height,
               'a key leaves the screen: ' + JSON.stringify(k));
        expect(k.width >= ThumbPx && k.height >= ThumbPx, 'a key too small for a thumb: ' +
               JSON.stringify(k));
      }
      seen.keys.forEach((k, i) => seen.keys.slice(i + 1).forEach((o) => {
        expect(apart(k, o), 'two keys overlap');
      }));
      expect(page.errors.length === 0, 'page errors: ' + page.errors.join('; '));
      await page.close();
    });
  }

  await test('a desktop without a touch screen shows no on-screen keys', async () => {
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 800});
    await page.goto(base + '?test');
    await ready(page);
    await page.evaluate(() => {
      window.run = grunzelTest.wallTime('wait-text Player 1, enter your name\ntap enter\n' +
                                        'wait-text HIGHLITED\ntap c\nwait-text 70%\n' +
                                        'wait 5000\n', 0);
    });
    await until(page, () => (Module._grunzel_game_view() & 16) !== 0, 'the skill screen\'s Enter');
    await sleep(100);
    const shown = await page.$$eval('#controls button:not([hidden])', (b) => b.length);
    expect(shown === 0, `${shown} on-screen keys on a desktop`);
    await page.evaluate(() => grunzelTest.stop());
    await page.close();
  });

  await test('the screen stays on during a race, and may dim again after it', async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      window.wakeLog = [];
      Object.defineProperty(navigator, 'wakeLock', {value: {
        request(type) {
          wakeLog.push('request ' + type);
          const lock = new EventTarget();
          lock.release = () => { wakeLog.push('release'); return Promise.resolve(); };
          return Promise.resolve(lock);
        },
      }});
    });
    await page.setViewport({...Sideways, ...Mobile});
    await page.goto(base + '?test');
    await ready(page);
    const script = 'wait-text Player 1, enter your name\ntap enter\nwait-text HIGHLITED\n' +
                   'tap h\nwait-text Player 2, enter your name\ntap enter\n' +
                   'wait-text Press any key to start\n';
    await page.evaluate((s) => { window.run = grunzelTest.wallTime(s + 'wait 300\n', 0); },
                        script);
    await page.evaluate(() => window.run);
    expect((await page.evaluate(() => wakeLog)).length === 0, 'the screen kept on before a race');
    await page.evaluate((s) => { window.run = grunzelTest.wallTime(s + 'tap space\n' +
                                                                   'wait-graphics\nwait 500\n', 0); },
                        script);
    await until(page, () => wakeLog.includes('request screen'), 'the wake lock in the race');
    await page.evaluate(() => window.run);
    await until(page, () => wakeLog.at(-1) === 'release', 'the wake lock let go after the race');
    await page.close();
  });

  // ---- whole games by touch, against grunzel-sim ----

  // The page plays by fingers and a phone keyboard's typing; grunzel-sim plays the same input
  // from `sim`. Shots of the same screens compare: text screens exactly, race pictures where
  // the quit prompt stands exactly and nearly elsewhere.
  async function touchGame(human, name) {
    const p2 = human ? 'Bo' : null;
    const sim = [
      'wait-text Player 1, enter your name', 'shot name', 'type Ann', 'tap enter',
      'wait-text HIGHLITED WORDS', 'shot choice',
      `mouse ${(human ? HumanCell : ComputerCell).join(' ')}`, 'button left down', 'wait 150',
      'button left up'];
    if (human) {
      sim.push('wait-text Player 2, enter your name', 'shot name2', `type ${p2}`, 'tap enter');
    } else {
      sim.push('wait-text 70%', 'shot skill', 'tap enter');
    }
    // The race as the fingers play it, about: Player 1 jumps, then Player 2 (a human).
    sim.push('wait-text Press any key to start', 'shot instructions', 'tap space',
             'wait-graphics', 'wait 300', 'press space', `wait ${FingerMs}`, 'release space',
             `wait ${JumpLookMs}`);
    if (human) sim.push('button left down', `wait ${FingerMs}`, 'button left up', `wait ${JumpLookMs}`);
    sim.push('press esc', 'wait 1200', 'shot prompt', 'release esc',
             'tap n', 'wait 300', 'press esc', 'wait 1200', 'release esc', 'tap y', 'wait-exit');
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'grunzel-touch-'));
    const simFile = path.join(folder, 'touch.txt');
    fs.writeFileSync(simFile, sim.join('\n') + '\n');
    const want = simRun(simFile, true);
    fs.rmSync(folder, {recursive: true});

    const page = await openPhone(base + '?test', Sideways);
    await ready(page);
    await page.evaluate((clock, ms) => {
      window.run = grunzelTest.wallTime(`wait-exit timeout=${ms}\n`, clock, true);
    }, clockStart, GameMs);
    await until(page, () => grunzelTest.introShowing(), 'the intro');
    await tapPicture(page, 0.5, 0.5);
    const typeName = async (text) => {
      await until(page, () => !document.getElementById('typing').hidden, 'the keyboard panel');
      const panel = await page.$('#typing');
      const r = await panel.boundingBox();
      await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
      await until(page, () => document.activeElement.id === 'typing-field', 'the text field');
      for (const ch of text) await page.keyboard.sendCharacter(ch);
      await page.keyboard.press('Enter');
    };
    await until(page, () => grunzelTest.screenHas('Player 1, enter your name'), 'the prompt');
    await shot(page, 'name');
    await typeName('Ann');
    await until(page, () => grunzelTest.screenHas('HIGHLITED WORDS'), 'the choice');
    await shot(page, 'choice');
    await tapPicture(page, ...cellFraction(human ? HumanCell : ComputerCell));
    if (human) {
      await until(page, () => grunzelTest.screenHas('Player 2, enter your name'), 'Player 2');
      await shot(page, 'name2');
      await until(page, () => !document.getElementById('typing').hidden, 'the keyboard panel');
      if (keep) await page.screenshot({path: path.join(keep, `${name}_name2.png`)});
      await typeName(p2);
    } else {
      await until(page, () => grunzelTest.screenHas('70%'), 'the skill screen');
      await shot(page, 'skill');
      if (keep) await page.screenshot({path: path.join(keep, `${name}_skill.png`)});
      await tapUntil(page, 'Enter', () => !grunzelTest.screenHas('PRESS ENTER WHEN READY'),
                     'the skill chosen');
    }
    await until(page, () => grunzelTest.screenHas('Press any key to start'), 'the instructions');
    await shot(page, 'instructions');
    await tapPicture(page, 0.5, 0.5);
    await until(page, () => Module._grunzel_graphics_mode() === 1, 'the race');
    await until(page, () => (Module._grunzel_game_view() & 32) !== 0, 'the race running', 5000);
    await sleep(300);
    await jump(page, 0);
    if (human) await jump(page, 1);
    const escape = () => (Module._grunzel_game_view() & 64) !== 0;
    await tapUntil(page, 'Esc', escape, 'the quit prompt', FingerMs);
    expect(await page.$eval('#controls button[data-key="Esc"]', (b) => b.hidden),
           'Esc still shows at the quit prompt');
    await shot(page, 'prompt');
    if (keep) await page.screenshot({path: path.join(keep, `${name}_prompt.png`)});
    await tapUntil(page, 'N', () => (Module._grunzel_game_view() & 32) !== 0, 'the race again');
    expect((await view(page) & YesNoView) === 0, 'the prompt stayed after N');
    await sleep(300);
    await tapUntil(page, 'Esc', escape, 'the quit prompt again', FingerMs);
    await tapControl(page, 'Y');
    const run = await page.evaluate(() => window.run);
    expect(run.code === 0 && want.code === 0, `exit code ${run.code} in the page, ` +
           `${want.code} in grunzel-sim`);
    await until(page, () => !document.getElementById('ended').hidden, 'the end panel');
    expect(page.errors.length === 0, 'page errors: ' + page.errors.join('; '));
    await page.close();

    const got = Object.fromEntries(Object.entries(run.files).map(([n, b]) =>
        [n, Buffer.from(b, 'base64')]));
    const shots = human ? ['name', 'choice', 'name2', 'instructions']
                        : ['name', 'choice', 'skill', 'instructions'];
    for (const s of shots) {
      for (const ext of ['.txt', '.png']) {
        expect(got[s + ext] && want.files[s + ext], `no ${s}${ext}`);
        expect(got[s + ext].equals(want.files[s + ext]), `${s}${ext} differs from grunzel-sim's`);
      }
    }
    const a = got['prompt.pix'], b = want.files['prompt.pix'];
    expect(a && b, 'no prompt.pix');
    const rows = (x) => x.subarray(PromptRows[0] * PixWidth, (PromptRows[1] + 1) * PixWidth);
    expect(rows(a).equals(rows(b)), 'the quit prompt differs from grunzel-sim\'s');
    // The left panel (the names, the labels, the gauges' frames) is the same, but where the
    // gauges mark the distance run.
    for (let y = 0; y < a.length / PixWidth; ++y) {
      for (let x = 0; x < PanelRight; ++x) {
        if (x >= GaugeLeft && x <= GaugeRight) continue;
        expect(a[y * PixWidth + x] === b[y * PixWidth + x],
               `the race's left panel differs from grunzel-sim's at ${x},${y}`);
      }
    }
    let different = 0;
    for (let i = 0; i < a.length; ++i) different += a[i] !== b[i];
    expect(different / a.length <= RaceDifferentPixels,
           `${(100 * different / a.length).toFixed(1)} % of the race picture differs`);
  }

  await test('a touch-only game against the computer: the screens match grunzel-sim\'s',
             () => touchGame(false, 'computer'));
  await test('a touch-only game against a human: both pigs jump by fingers; the screens ' +
             'match grunzel-sim\'s', () => touchGame(true, 'human'));
}
