// The web page's figures, in Debian's chromium (headless) against dist/web served on 127.0.0.1:
// - the transfer size of everything in dist/web, each file gzipped (goal: at most 600 KB);
// - the intro's first frame, in milliseconds after the page started loading (goal: 300 ms),
//   the median of several fresh loads;
// - the processor time of the browser's processes (the tab's renderer, and all of them) over
//   20 s at the name prompt and 20 s of a race, as a share of one core, with the sound off as
//   bench/cpu.sh runs the desktop game (SDL's dummy audio driver).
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
const Loads = 7;
const MeasuredSeconds = 20;
const TransferGoalBytes = 600 * 1000;
const FirstFrameGoalMs = 300;
// What went wrong, a line each: goals missed, games that did not end with 0.
const faults = [];

const Types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
const server = http.createServer((req, res) => {
  const name = new URL(req.url, 'http://x').pathname;
  const file = path.join(dist, name === '/' ? 'index.html' : name);
  if (!file.startsWith(dist + path.sep) || !fs.existsSync(file)) {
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
               `--user-data-dir=${profile}`];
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
  const share = (before, after, type) => {
    const sum = (list) => list.filter((p) => !type || p.type === type)
                              .reduce((s, p) => s + p.cpuTime, 0);
    return (100 * (sum(after) - sum(before)) / MeasuredSeconds).toFixed(1);
  };
  const page = await browser.newPage();
  page.on('pageerror', (e) => faults.push(`page error: ${e.message}`));
  await page.setViewport({width: 800, height: 600});
  await page.goto(base + '?test');
  await page.waitForFunction(() => document.body.dataset.ready === 'yes');
  const wait = MeasuredSeconds * 1000 + 5000;
  // Each phase is reached when the script comes to its last step, a long wait.
  const phase = async (name, script) => {
    await page.evaluate((s) => { window.benchRun = grunzelTest.wallTime(s, 0); }, script);
    await page.waitForFunction((ms) => (grunzelTest.step() || {}).ms === ms,
                               {timeout: 60000, polling: 100}, wait);
    const before = await cpu();
    await sleep(MeasuredSeconds * 1000);
    const after = await cpu();
    console.log(`${name}: renderer ${share(before, after, 'renderer')} % of a core, ` +
                `all of the browser ${share(before, after)} %`);
    const run = await page.evaluate(() => { grunzelTest.stop(); return window.benchRun; });
    if (run.code !== 0 || run.timedOut) {
      faults.push(`the game at the ${name} ended with exit code ${run.code}` +
                  (run.timedOut ? ` (timed out at ${run.timedOut})` : ''));
    }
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
