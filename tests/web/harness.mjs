// The page tests' harness: a static server for the packaged folder on 127.0.0.1, Debian's
// chromium (headless, over the DevTools protocol), and small helpers the test files share.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

// ---- a static server and the browser ----

const Types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.fli': 'application/octet-stream', '.png': 'image/png',
               '.webmanifest': 'application/manifest+json'};
// Serves `folder` on 127.0.0.1 (at `port`, 0 for any). `spoil(name, bytes)` may answer for a
// file instead: {missing: true} (404), {bytes} (sent as they are), or {cut: bytes} (sent, then
// the connection is cut halfway through the file's announced length).
export function serve(folder, {port = 0, spoil = () => null} = {}) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) ||
        fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      return res.end();
    }
    const type = {'Content-Type': Types[path.extname(file)] || 'application/octet-stream'};
    const spoilt = spoil(path.basename(file), fs.readFileSync(file));
    if (spoilt && spoilt.missing) {
      res.writeHead(404);
      return res.end();
    }
    if (spoilt && spoilt.cut) {
      res.writeHead(200, {...type, 'Content-Length': spoilt.length});
      return res.write(spoilt.cut, () => res.destroy());
    }
    res.writeHead(200, type);
    if (spoilt) return res.end(spoilt.bytes);
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

function findChromium() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch (e) { /* not here */ }
    }
  }
  throw new Error('chromium is not on PATH (tools/install-dependencies test installs it)');
}

// `extraFlags`: the browser's further switches (online play's WebRTC on the loopback).
export async function launch(extraFlags = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'grunzel-chromium-'));
  const flags = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--disable-quic',
                 '--autoplay-policy=user-gesture-required', `--user-data-dir=${profile}`,
                 ...extraFlags];
  // The browser's sandbox cannot run as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: findChromium(), headless: true,
                                          args: flags});
  browser.profile = profile;
  return browser;
}

// ---- a small harness ----

// The helpers, with the command line's --only (the tests whose names hold it) and --console (the
// page's console on standard output); `results` gathers every test's outcome.
export function harness(args) {
  const results = [];
  async function test(name, body) {
    if (args.only && !name.includes(args.only)) return;
    const started = Date.now();
    try {
      await body();
      results.push([name, null]);
      console.log(`ok    ${name} (${Date.now() - started} ms)`);
    } catch (e) {
      results.push([name, e]);
      console.log(`FAIL  ${name}: ${e.stack || e}`);
    }
  }
  function expect(condition, message) {
    if (!condition) throw new Error(message);
  }
  const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

  async function openPage(browser, url, viewport = {width: 800, height: 600}) {
    const page = await browser.newPage();
    page.errors = [];
    page.on('pageerror', (e) => page.errors.push(e.message));
    if (args.console) page.on('console', (m) => console.log('page: ' + m.text()));
    await page.setViewport(viewport);
    await page.goto(url);
    return page;
  }
  async function until(page, condition, what, timeoutMs = 10000, ...params) {
    try {
      await page.waitForFunction(condition, {timeout: timeoutMs, polling: 20}, ...params);
    } catch (e) {
      throw new Error(`timed out waiting for ${what}`);
    }
  }
  const ready = (page) => until(page, () => document.body.dataset.ready === 'yes', 'the page');
  // Starts a game as a player meets it and skips its intro with Esc.
  async function playToNamePrompt(page) {
    await page.evaluate(() => { grunzelTest.play(); });
    await until(page, () => grunzelTest.introShowing(), 'the intro');
    await page.keyboard.press('Escape');
    await until(page, () => grunzelTest.screenHas('Player 1, enter your name'), 'the prompt');
  }
  // Says how many of the tests (`what`) passed and ends the process with 1 when one failed.
  function finish(what) {
    const failed = results.filter(([, e]) => e);
    console.log(`${results.length - failed.length} of ${results.length} ${what} passed`);
    process.exit(failed.length ? 1 : 0);
  }
  return {results, test, finish, expect, sleep, openPage, until, ready, playToNamePrompt};
}
