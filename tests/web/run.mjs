// The page's tests in a real browser: Debian's chromium, headless, driven over the DevTools
// protocol, against the packaged folder served on 127.0.0.1.
//   node run.mjs --dist DIR --sim GRUNZEL_SIM [--only WORD] [--keep FOLDER]
// The cross-host tests play each script of scripts/ in the page and in grunzel-sim and compare
// their text dumps, pictures and tone logs; the others check what only a page has (scaling,
// keys the browser must not act on, the intro, the sound, the game's end, bad input).
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {harness, launch, serve} from './harness.mjs';
import {hostRuleTests} from './host_rules.mjs';
import {offlineAndFileTests} from './offline_and_files.mjs';
import {phoneTests} from './phone.mjs';
import {timelineTests} from './timeline.mjs';
import {touchAndPadTests} from './touch_and_pads.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(
    process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ?
        [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const Dist = path.resolve(args.dist || path.join(here, '../../dist/web'));
const Sim = path.resolve(args.sim || path.join(here, '../../build/bin/grunzel-sim'));
// The simulator's default clock start: the race's random draws follow from it.
const ClockStart = 1000000000;
// At wall time both hosts draw the same track (the time of day stands still at the clock's
// start), but a race picture may be taken a frame apart from the simulator's: it compares
// exactly in the rows where the quit prompt stands, and on the whole nearly.
const WallTimeSameRows = [200, 219];
const WallTimeRaceDifferentPixels = 0.02;
// How far a tone's length at wall time may stray from the simulator's: a DelayUnit.
const ToneSlackMs = 1;
const ScriptTimeoutMs = 120000;

const {test, finish, expect, sleep, openPage, until, ready, playToNamePrompt} = harness(args);

// ---- cross-host comparison ----

function simRun(script, wallTime, extra = []) {
  const out = fs.mkdtempSync(path.join(os.tmpdir(), 'grunzel-sim-'));
  let code = 0;
  try {
    // At wall time the time of day stands still at the clock's start in both hosts (the page
    // sets it for its wall-time runs), so that the race draws the same track.
    const env = {...process.env};
    if (wallTime) env.GRUNZEL_TEST_TIME_OF_DAY = String(ClockStart);
    execFileSync(Sim, ['--out', out, '--clock', String(ClockStart), ...extra, script],
                 {stdio: 'pipe', env});
  } catch (e) {
    code = e.status;
  }
  const files = {};
  for (const name of fs.readdirSync(out)) files[name] = fs.readFileSync(path.join(out, name));
  fs.rmSync(out, {recursive: true});
  return {code, files};
}

function tones(csv) {
  return csv.toString().trim().split('\n').slice(1).map((line) => {
    const [start, end, device, hz] = line.split(',');
    return {start: +start, end: end === '' ? null : +end, device, hz};
  });
}

// On machine time the logs are the same. At wall time the same tones sound one after another,
// each as long (in DelayUnits) as in the simulator and ended where the simulator's is; in a race,
// where the tones follow random draws, every tone of the page sounds as some tone of the
// simulator's does (device, pitch and length), and no more of them are left sounding.
function compareTones(sim, page, how) {
  if (how === 'exact') {
    expect(sim.equals(page), 'tones.csv differs');
    return;
  }
  const a = tones(sim), b = tones(page);
  const length = (t) => t.end - t.start;
  const open = (list) => list.filter((t) => t.end === null).length;
  if (how === 'lengths') {
    const ended = a.filter((t) => t.end !== null);
    for (const u of b.filter((t) => t.end !== null)) {
      expect(ended.some((t) => t.device === u.device && t.hz === u.hz &&
                               Math.abs(length(t) - length(u)) <= ToneSlackMs),
             `a ${u.device} ${u.hz} Hz tone lasts ${length(u)} ms in the page, no tone of ` +
             'grunzel-sim sounds so');
    }
    expect(open(b) <= open(a),
           `${open(b)} tones never end in the page, ${open(a)} in grunzel-sim`);
    expect(b.length > open(b), 'no ended tones in the page');
    return;
  }
  expect(a.length === b.length, `${b.length} tones in the page, ${a.length} in grunzel-sim`);
  a.forEach((t, i) => {
    const u = b[i];
    expect(t.device === u.device && t.hz === u.hz,
           `tone ${i + 1}: ${u.device} ${u.hz} Hz in the page, ${t.device} ${t.hz} Hz in grunzel-sim`);
    expect((t.end === null) === (u.end === null),
           `tone ${i + 1} ends ${u.end === null ? 'never' : 'at ' + u.end + ' ms'} in the page, ` +
           `${t.end === null ? 'never' : 'at ' + t.end + ' ms'} in grunzel-sim`);
    if (t.end !== null && u.end !== null) {
      expect(Math.abs(length(u) - length(t)) <= ToneSlackMs,
             `tone ${i + 1} lasts ${length(u)} ms in the page, ${length(t)} ms in grunzel-sim`);
    }
  });
}

// The simulator's tones against what the script must sound (pitches as the log writes them,
// each tone ended), so that two silent logs never compare as alike; null for a race, whose
// tones follow random draws: there, some tones at all.
function expectSounded(sim, want) {
  const a = tones(sim);
  if (want === null) {
    expect(a.length > 0, 'grunzel-sim sounded no tones');
    return;
  }
  const heard = a.map((t) => t.hz).join(' ');
  expect(heard === want.join(' '), `grunzel-sim sounded [${heard}], not [${want.join(' ')}]`);
  expect(a.every((t) => t.end !== null), 'a tone of grunzel-sim never ends');
}

const PixWidth = 640;
function differentPixels(a, b) {
  let different = 0;
  for (let i = 0; i < a.length; ++i) different += a[i] !== b[i];
  return different / a.length;
}
function sameRows(a, b, [first, last]) {
  return a.subarray(first * PixWidth, (last + 1) * PixWidth)
      .equals(b.subarray(first * PixWidth, (last + 1) * PixWidth));
}

async function crossHost(browser, base, script, how, sounds) {
  const machineTime = how === 'exact';
  const file = path.join(here, 'scripts', script);
  const sim = simRun(file, !machineTime);
  const page = await openPage(browser, base + '?test');
  await ready(page);
  const text = fs.readFileSync(file, 'utf8');
  const run = await page.evaluate((s, clock, machine, timeout) => {
    const result = machine ? grunzelTest.machineTime(s, clock) : grunzelTest.wallTime(s, clock);
    return Promise.race([result, new Promise((done) => setTimeout(() => done({hung: true}),
                                                                  timeout))]);
  }, text, ClockStart, machineTime, ScriptTimeoutMs);
  expect(!run.hung, 'the page did not finish the script');
  expect(!run.timedOut, `the page timed out at ${run.timedOut}`);
  expect(page.errors.length === 0, 'page errors: ' + page.errors.join('; '));
  await page.close();
  const got = Object.fromEntries(Object.entries(run.files).map(([n, b]) => [n, Buffer.from(b,
                                                                                  'base64')]));
  if (args.keep) {  // for a look at what the page wrote
    const folder = path.join(args.keep, path.basename(script, '.txt'));
    fs.mkdirSync(folder, {recursive: true});
    for (const [name, bytes] of Object.entries(got)) fs.writeFileSync(path.join(folder, name), bytes);
  }
  expect(run.code === sim.code, `exit code ${run.code} in the page, ${sim.code} in grunzel-sim`);
  let compared = 0;
  for (const [name, bytes] of Object.entries(sim.files)) {
    const ext = path.extname(name);
    if (!['.txt', '.pix', '.png'].includes(ext)) continue;
    expect(got[name], `the page wrote no ${name}`);
    const graphics = sim.files[name.replace(/\.png$/, '.pix')] !== undefined;
    if (ext === '.pix' && !machineTime) {
      const share = differentPixels(bytes, got[name]);
      expect(share <= WallTimeRaceDifferentPixels,
             `${name}: ${(share * 100).toFixed(1)} % of the pixels differ`);
      expect(sameRows(bytes, got[name], WallTimeSameRows),
             `${name} differs where the quit prompt stands`);
    } else if (ext === '.png' && graphics && !machineTime) {
      continue;  // compared through its .pix
    } else {
      expect(bytes.equals(got[name]), `${name} differs`);
    }
    ++compared;
  }
  expect(compared > 0, 'nothing to compare');
  expectSounded(sim.files['tones.csv'], sounds);
  compareTones(sim.files['tones.csv'], got['tones.csv'], how);
}

// ---- the tests ----

const server = await serve(Dist);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch();
try {
  // How each script's run compares: on machine time exactly, at wall time tone by tone, or in a
  // race at wall time tone for some tone; and the tones it sounds. A skill step sounds the new
  // value + 50 Hz, which the chip plays at 49716 x frequency number / 2^(20 - block), all in
  // block 2: the step to 71 at 121 Hz as number 634, 120.2 Hz; to 72 (122 Hz) as 640,
  // 121.4 Hz; to 70 (120 Hz) as 629, 119.3 Hz; to 69 (119 Hz) as 624, 118.3 Hz.
  const scripts = [['name_prompts.txt', 'sequence', []], ['choice_key.txt', 'sequence', []],
                   ['choice_click.txt', 'sequence', []],
                   ['skill_tones.txt', 'sequence', ['120.2', '121.4', '120.2', '119.3', '120.2']],
                   ['jump_quit.txt', 'lengths', null], ['race_skill99.txt', 'exact', null],
                   ['race_pads.txt', 'lengths', null],
                   ['setup_pad2.txt', 'sequence', ['120.2', '119.3', '118.3']],
                   ['quick_taps.txt', 'lengths', null]];
  for (const [script, how, sounds] of scripts) {
    await test(`cross-host ${script}${how === 'exact' ? ' (machine time)' : ''}`,
               () => crossHost(browser, base, script, how, sounds));
  }

  await timelineTests({test, expect, sleep, until, browser, base, openPage, ready, simRun,
                       clockStart: ClockStart, scriptTimeoutMs: ScriptTimeoutMs, keep: args.keep});

  await test('the canvas fills the largest 4:3 area, centred', async () => {
    const page = await openPage(browser, base, {width: 1000, height: 600});
    await ready(page);
    const box = await page.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return {w: r.width, h: r.height, left: r.left, top: r.top};
    });
    expect(box.w === 800 && box.h === 600 && box.left === 100 && box.top === 0,
           'canvas ' + JSON.stringify(box));
    await page.setViewport({width: 700, height: 900});
    await sleep(100);
    const narrow = await page.evaluate(() => document.getElementById('screen').dataset.area);
    expect(narrow === '700x525', 'canvas ' + narrow);
    await page.close();
  });

  await test('at a whole multiple the canvas shows the picture pixel for pixel', async () => {
    // The race stands still at the quit prompt: the canvas, at twice 640x480, against the
    // page's own shot of the screen.
    const page = await openPage(browser, base + '?test', {width: 1280, height: 960});
    await ready(page);
    const script = 'wait-text Player 1, enter your name\ntap enter\nwait-text HIGHLITED\n' +
                   'tap c\nwait-text 70%\ntap enter\nwait-text Press any key to start\n' +
                   'tap space\nwait-graphics\nwait 500\npress esc\nwait 1200\nshot prompt\n' +
                   'release esc\nwait 300\n';
    await page.evaluate((s) => { window.run = grunzelTest.wallTime(s, 0); }, script);
    // The script's last step, the wait after the shot.
    await until(page, () => (grunzelTest.step() || {}).ms === 300, 'the quit prompt', 60000);
    const differing = await page.evaluate(async () => {
      const shot = (await window.run).files['prompt.png'];
      const image = new Image();
      image.src = 'data:image/png;base64,' + shot;
      await image.decode();
      const expected = document.createElement('canvas');
      expected.width = image.width;
      expected.height = image.height;
      expected.getContext('2d').drawImage(image, 0, 0);
      const want = expected.getContext('2d').getImageData(0, 0, 640, 480).data;
      const c = document.getElementById('screen');
      if (c.width !== 1280 || c.height !== 960) return 'canvas ' + c.width + 'x' + c.height;
      const got = c.getContext('2d').getImageData(0, 0, 1280, 960).data;
      let n = 0;
      for (let y = 0; y < 960; ++y) {
        for (let x = 0; x < 1280; ++x) {
          const g = (y * 1280 + x) * 4, w = ((y >> 1) * 640 + (x >> 1)) * 4;
          if (got[g] !== want[w] || got[g + 1] !== want[w + 1] || got[g + 2] !== want[w + 2]) ++n;
        }
      }
      return n;
    });
    expect(differing === 0, `${differing} pixels differ`);
    await page.close();
  });

  await test('the intro plays in the page; Esc skips it to the name prompt', async () => {
    const page = await openPage(browser, base + '?test');
    await ready(page);
    await page.evaluate(() => { grunzelTest.play(); });
    await until(page, () => performance.getEntriesByName('grunzel-intro-first-frame').length,
                'the intro\'s first frame');
    await sleep(500);
    // A frame of the intro is not black.
    const lit = await page.evaluate(() => {
      const c = document.getElementById('screen');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let n = 0;
      for (let i = 0; i < d.length; i += 4) n += d[i] + d[i + 1] + d[i + 2] > 0;
      return n;
    });
    expect(lit > 1000, 'the intro frame is black');
    await page.keyboard.press('Escape');
    await until(page, () => grunzelTest.screenHas('Player 1, enter your name'), 'the name prompt',
                3000);
    await page.close();
  });

  await hostRuleTests({test, expect, sleep, browser, base, openPage, ready, until,
                       playToNamePrompt});

  await test('a click skips the intro and starts the sound', async () => {
    const page = await openPage(browser, base + '?test');
    await ready(page);
    await page.evaluate(() => { grunzelTest.play(); });
    await until(page, () => grunzelTest.introShowing(), 'the intro');
    expect(await page.$eval('#sound-overlay', (e) => !e.hidden), 'no "click to start" overlay');
    await page.mouse.click(400, 300);
    await until(page, () => grunzelTest.screenHas('Player 1, enter your name'), 'the name prompt',
                3000);
    await until(page, () => document.getElementById('sound-overlay').hidden, 'the sound', 3000);
    await page.close();
  });

  await test('the browser does not act on the game\'s keys, and keeps its own shortcuts',
             async () => {
    const page = await openPage(browser, base + '?test');
    await ready(page);
    await page.evaluate(() => {
      window.prevented = {};
      window.addEventListener('keydown', (e) => { window.prevented[e.code] = e.defaultPrevented; });
      grunzelTest.play();
    });
    for (const k of ['Space', 'ArrowDown', 'ArrowUp', 'Backspace', 'Enter', 'Escape', 'KeyA']) {
      await page.keyboard.press(k);
    }
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyL');
    await page.keyboard.up('Control');
    const prevented = await page.evaluate(() => window.prevented);
    for (const k of ['Space', 'ArrowDown', 'ArrowUp', 'Backspace', 'Enter', 'Escape']) {
      expect(prevented[k] === true, `${k} was left to the browser`);
    }
    expect(prevented.KeyA === false && prevented.KeyL === false,
           'a letter or Ctrl+L was taken from the browser');
    const menu = await page.evaluate(() => {
      const e = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
      document.getElementById('screen').dispatchEvent(e);
      return e.defaultPrevented;
    });
    expect(menu, 'the context menu opens over the canvas');
    await page.close();
  });

  await test('a lost focus releases a held key', async () => {
    const page = await openPage(browser, base + '?test');
    await ready(page);
    await playToNamePrompt(page);
    await page.keyboard.down('Space');
    expect(await page.evaluate(() => grunzelTest.lastScanCode()) === 0x39, 'Space is not down');
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    // The release comes through once the game has seen the press (its keystroke, at the name
    // prompt).
    await until(page, () => grunzelTest.lastScanCode() === 0xB9,
                'Space up after the page lost the focus', 2000);
    await page.keyboard.up('Space');
    await page.close();
  });

  await test('audio the browser refuses leaves the game running with one notice', async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      window.AudioContext = class {
        constructor() { this.state = 'suspended'; this.sampleRate = 48000; }
        get audioWorklet() { return {addModule: () => Promise.reject(new Error('not allowed'))}; }
        get destination() { return {}; }
        resume() { return Promise.reject(new Error('not allowed')); }
      };
    });
    await page.setViewport({width: 800, height: 600});
    await page.goto(base + '?test');
    await ready(page);
    await page.evaluate(() => { grunzelTest.play(); });
    await until(page, () => grunzelTest.introShowing(), 'the intro');
    await page.mouse.click(400, 300);
    await until(page, () => !document.getElementById('notice').hidden, 'the notice');
    await until(page, () => grunzelTest.screenHas('Player 1, enter your name'), 'the prompt');
    await page.keyboard.type('ab');
    await page.mouse.click(400, 300);
    await until(page, () => grunzelTest.screenHas('Player 1, enter your name (12 symbols ' +
                                                   'restriction) ab'), 'the typed name');
    const notices = await page.$eval('#notice', (e) => e.textContent.split('Sound is off').length - 1);
    expect(notices === 1, `${notices} notices`);
    await page.close();
  });

  await touchAndPadTests({test, expect, sleep, browser, base, openPage, ready, until,
                          playToNamePrompt, keep: args.keep});

  await phoneTests({test, expect, sleep, browser, base, ready, until, serve, simRun,
                    clockStart: ClockStart, keep: args.keep});

  await offlineAndFileTests({test, expect, browser, serve, ready, until, dist: Dist,
                             keep: args.keep});

  await test('a page from a file, or without WebAssembly, says why it cannot start', async () => {
    const file = await openPage(browser, 'file://' + path.join(Dist, 'index.html'));
    const fileText = await file.$eval('#problem', (e) => (e.hidden ? '' : e.textContent));
    expect(/opened as a file/.test(fileText), `file:// page says "${fileText}"`);
    await file.close();
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await page.goto(base);
    const text = await page.$eval('#problem', (e) => (e.hidden ? '' : e.textContent));
    expect(/cannot run WebAssembly/.test(text), `the page says "${text}"`);
    await page.close();
  });
} finally {
  await browser.close();
  fs.rmSync(browser.profile, {recursive: true, force: true});
  server.close();
}

finish('browser tests');
