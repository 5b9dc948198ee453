// The web page's figures, in Debian's chromium (headless) against dist/web served on 127.0.0.1:
// - the transfer size of everything in dist/web, each file gzipped (goal: at most 600 KB);
// - the intro's first frame, in milliseconds after the page started loading (goal: 300 ms),
//   the median of several fresh loads;
// - the processor time of all of the browser's processes (and the tab's renderer) over 20 s at
//   the name prompt and 20 s of a race, as a share of one core, with the sound on as a player
//   has it, each beside 20 s of bench/bare_page (the page's floor: a 640x480 canvas drawn as
//   often as the game presented in its sample, silence through an AudioWorklet, and a listener
//   for gamepads, for which the browser polls its pads as it does for the game), alternated in
//   one run; and that polling's share, from the browser's thread times where /proc has them. Goal: each phase at most 1.2 times its bare page.
// Exits 1 when a goal is missed or a game measured does not end with 0, after every figure.
//   node bench/web.mjs [--dist DIR]      (bench/web.sh packages the page first)
import fs from 'node:fs';
import http from 'node:http';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
// The browser tests' pinned driver.
const puppeteer = createRequire(path.join(root, 'tests/web/package.json'))('puppeteer-core');
const distArg = process.argv.indexOf('--dist');
const dist = path.resolve(distArg > 0 ? process.argv[distArg + 1] : path.join(root, 'dist/web'));
const bare = path.join(root, 'bench/bare_page');
const Loads = 7;
const MeasuredSeconds = 20;
const TransferGoalBytes = 600 * 1000;
const FirstFrameGoalMs = 300;
// What went wrong, a line each: goals missed, games that did not end with 0.
const faults = [];
const Goal = 1.2;
// Samples of each phase, the game's and the bare page's taken in turn.
const Rounds = 2;

const Types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
const server = http.createServer((req, res) => {
  const name = new URL(req.url, 'http://x').pathname;
  const [folder, rest] = name.startsWith('/bare/') ? [bare, name.slice(5)] : [dist, name];
  const file = path.join(folder, rest === '/' ? 'index.html' : rest);
  if (!file.startsWith(folder + path.sep) || !fs.existsSync(file)) {
    res.writeHead(404);
    return res.end();
  }
  res.writeHead(200, {'Content-Type': Types[path.extname(file)] || 'application/octet-stream'});
  fs.createReadStream(file).pipe(res);
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const base = `http://127.0.0.1:${server.address().port}/`;

// ---- transfer size ----
let total = 0;
for (const name of fs.readdirSync(dist).sort()) {
  const bytes = fs.readFileSync(path.join(dist, name));
  const gz = zlib.gzipSync(bytes, {level: 9}).length;
  total += gz;
  console.log(`${name.padEnd(14)} ${String(bytes.length).padStart(8)} bytes, gzip ${gz}`);
}
console.log(`transfer size (gzip): ${(total / 1024).toFixed(0)} KiB (${total} bytes), ` +
            `goal at most ${TransferGoalBytes} bytes`);
if (!(total <= TransferGoalBytes)) faults.push(`transfer size ${total} bytes, goal ${TransferGoalBytes}`);

// ---- the browser ----
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'grunzel-bench-'));
const flags = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', '--disable-quic',
               '--autoplay-policy=user-gesture-required', `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
                                        args: flags});
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

try {
  // ---- the intro's first frame ----
  const firsts = [];
  for (let i = 0; i < Loads; ++i) {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    await page.setViewport({width: 800, height: 600});
    await page.goto(base);
    await page.waitForFunction(
        () => performance.getEntriesByName('grunzel-intro-first-frame').length, {timeout: 10000});
    firsts.push(await page.evaluate(
        () => performance.getEntriesByName('grunzel-intro-first-frame')[0].startTime));
    await page.close();
  }
  firsts.sort((a, b) => a - b);
  const median = firsts[Loads >> 1];
  console.log(`intro's first frame after the page started loading: median ` +
              `${median.toFixed(0)} ms (of ${firsts.map((t) => t.toFixed(0))}), ` +
              `goal at most ${FirstFrameGoalMs} ms`);
  if (!(median <= FirstFrameGoalMs)) {
    faults.push(`intro's first frame after ${median.toFixed(0)} ms, goal ${FirstFrameGoalMs} ms`);
  }

  // ---- processor time ----
  const cdp = await browser.target().createCDPSession();
  const cpu = async () => {
    const {processInfo} = await cdp.send('SystemInfo.getProcessInfo');
    return processInfo;
  };
  // Shares of a core over the sample: all of the browser's processes, and the renderers.
  const shares = (before, after) => {
    const sum = (list, type) => list.filter((p) => !type || p.type === type)
                                    .reduce((s, p) => s + p.cpuTime, 0);
    const share = (type) => 100 * (sum(after, type) - sum(before, type)) / MeasuredSeconds;
    return {all: share(), renderer: share('renderer')};
  };
  // The processor time in seconds of the browser's thread that polls gamepads, where the system
  // tells threads' times (/proc); null elsewhere.
  const TicksPerSecond = 100;
  const padPolling = () => {
    try {
      const tasks = `/proc/${browser.process().pid}/task`;
      return fs.readdirSync(tasks).reduce((s, t) => {
        if (fs.readFileSync(`${tasks}/${t}/comm`, 'utf8').trim() !== 'Gamepad polling') return s;
        const fields = fs.readFileSync(`${tasks}/${t}/stat`, 'utf8').split(') ')[1].split(' ');
        return s + (Number(fields[11]) + Number(fields[12])) / TicksPerSecond;
      }, 0);
    } catch (e) {
      return null;
    }
  };
  const sample = async (page, pictures) => {
    const before = await cpu();
    const padsBefore = padPolling();
    const first = await pictures(page);
    await sleep(MeasuredSeconds * 1000);
    const after = await cpu();
    const pads = padsBefore === null ? null : 100 * (padPolling() - padsBefore) / MeasuredSeconds;
    return {...shares(before, after), pads, fps: (await pictures(page) - first) / MeasuredSeconds};
  };
  // A page with its sound started by a real gesture, away from the game's canvas.
  const openPage = async (url, soundTarget, running) => {
    const page = await browser.newPage();
    page.on('pageerror', (e) => faults.push(`page error: ${e.message}`));
    await page.setViewport({width: 800, height: 600});
    await page.goto(url);
    await page.click(soundTarget);
    await page.waitForFunction(running, {timeout: 5000});
    return page;
  };
  const wait = (Rounds * MeasuredSeconds + 10) * 1000;
  const gameSample = async (script) => {
    const page = await openPage(base + '?test', '#sound-overlay', () => grunzelTest.soundRunning());
    await page.waitForFunction(() => document.body.dataset.ready === 'yes');
    await page.evaluate((s) => { window.benchRun = grunzelTest.wallTime(s, 0); }, script);
    // The phase is reached when the script comes to its last step, a long wait.
    await page.waitForFunction((ms) => (grunzelTest.step() || {}).ms === ms,
                               {timeout: 60000, polling: 100}, wait);
    await sleep(1000);
    const result = await sample(page, (p) => p.evaluate(() => grunzelTest.presents()));
    const run = await page.evaluate(() => { grunzelTest.stop(); return window.benchRun; });
    if (run.code !== 0 || run.timedOut) {
      faults.push(`a game measured ended with exit code ${run.code}` +
                  (run.timedOut ? ` (timed out at ${run.timedOut})` : ''));
    }
    await page.close();
    return result;
  };
  const bareSample = async (fps) => {
    const page = await openPage(`${base}bare/?fps=${fps.toFixed(2)}`, '#screen',
                                () => window.soundRunning);
    await sleep(1000);
    const result = await sample(page, (p) => p.evaluate(() => window.frames()));
    await page.close();
    return result;
  };
  const range = (list) => {
    const low = Math.min(...list), high = Math.max(...list);
    return low.toFixed(1) + (high.toFixed(1) !== low.toFixed(1) ? '-' + high.toFixed(1) : '');
  };
  const phase = async (name, script) => {
    const game = [], floor = [];
    for (let i = 0; i < Rounds; ++i) {
      game.push(await gameSample(script));
      floor.push(await bareSample(game[i].fps));
    }
    const ratio = Math.max(...game.map((g, i) => g.all / floor[i].all));
    const ok = ratio <= Goal;
    if (!ok) faults.push(`${name} at ${ratio.toFixed(2)} times the bare page, goal ${Goal}`);
    console.log(`${name}: all of the browser ${range(game.map((g) => g.all))} % of a core ` +
                `(renderer ${range(game.map((g) => g.renderer))} %), ` +
                `${range(game.map((g) => g.fps))} pictures a second; ` +
                `the bare page ${range(floor.map((f) => f.all))} % ` +
                `(renderer ${range(floor.map((f) => f.renderer))} %); ` +
                (floor[0].pads === null ? '' : `the browser's pad polling ` +
                 `${range([...game, ...floor].map((s) => s.pads))} % in both; `) +
                `at most ${ratio.toFixed(2)} times the bare page (goal ${Goal}) ${ok ? 'ok' : 'MISSED'}`);
  };
  await phase('name prompt', `wait-text Player 1, enter your name\nwait ${wait}\n`);
  await phase('race', `wait-text Player 1, enter your name\ntype ann\ntap enter\n` +
              `wait-text HIGHLITED\ntap c\nwait-text 70%\ntap enter\n` +
              `wait-text Press any key to start\ntap space\nwait-graphics\nwait ${wait}\n`);
} finally {
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
  server.close();
}
for (const fault of faults) console.error(`bench/web.mjs: ${fault}`);
if (faults.length > 0) process.exitCode = 1;
