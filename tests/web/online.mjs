// Online play in Debian's chromium: pages served with the signalling server on 127.0.0.1
// (host/web/online/server.mjs) meet through an invitation link and play one game over a WebRTC
// data channel that stays on 127.0.0.1.
//   node online.mjs --dist DIR [--only WORD] [--console]
import {spawn} from 'node:child_process';
import {once} from 'node:events';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(
    process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ?
        [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const Dist = path.resolve(args.dist || path.join(here, '../../dist/web'));
const Server = path.join(here, '../../host/web/online/server.mjs');
// On 127.0.0.1 the input delay stays within this.
const LoopbackDelayMs = 40;
// A desync or a friend gone is said within this.
const SaidWithinMs = 2000;
// A test's race ends at this machine moment on both pages.
const RaceEndMs = 15000;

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

function findChromium() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('chromium is not on PATH (tools/install-dependencies test installs it)');
}

// WebRTC on the loopback only. run.sh runs this in a network namespace of its own that has
// nothing but the loopback; the browser offers its 127.0.0.1 candidates there (loopback
// allowed, its addresses listed as for a page that may use the camera, by their address rather
// than mDNS names), and each page takes only the other's loopback candidates.
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'grunzel-chromium-'));
  const flags = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--disable-quic',
                 '--allow-loopback-in-peer-connection',
                 '--disable-features=WebRtcHideLocalIpsWithMdns',
                 '--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream',
                 '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                 '--disable-backgrounding-occluded-windows', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: findChromium(), headless: true,
                                          args: flags});
  browser.profile = profile;
  return browser;
}
function onlyLoopback() {
  const add = RTCPeerConnection.prototype.addIceCandidate;
  RTCPeerConnection.prototype.addIceCandidate = function (candidate, ...rest) {
    const text = candidate && (candidate.candidate ?? '');
    if (text && !/ 127\.0\.0\.1 \d+ typ host/.test(text)) return Promise.resolve();
    return add.call(this, candidate, ...rest);
  };
}

async function startServer() {
  const server = spawn(process.execPath, [Server, '--dist', Dist], {
    env: {...process.env, PORT: '0', GRUNZEL_ONLINE_HOST: '127.0.0.1'},
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const [line] = await once(server.stdout, 'data');
  const match = /Grunzel online at (http:\/\/127\.0\.0\.1:\d+\/)/.exec(line.toString());
  if (!match) throw new Error('the online server said: ' + line);
  server.base = match[1];
  return server;
}

async function openPage(browser, url) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => {
    page.errors.push(e.message);
    if (args.console) console.log('page error: ' + e.message);
  });
  if (args.console) page.on('console', (m) => console.log('page: ' + m.text()));
  await page.evaluateOnNewDocument(onlyLoopback);
  await page.setViewport({width: 800, height: 600});
  await page.goto(url);
  await until(page, () => document.body.dataset.ready === 'yes', 'the page');
  return page;
}
async function until(page, condition, what, timeoutMs = 15000, ...params) {
  try {
    await page.waitForFunction(condition, {timeout: timeoutMs, polling: 20}, ...params);
  } catch (e) {
    throw new Error(`timed out waiting for ${what}` +
                    (page.isClosed() ? '' : `; the page says "${await statusOf(page)}"`));
  }
}
const statusOf = (page) => page.evaluate(() => document.getElementById('online-status').textContent);
const screenHas = (page, text) => until(page, (t) => grunzelTest.screenHas(t), `"${text}"`,
                                        15000, text);

// The inviter's page makes a room; the friend's opens its link. Both reach the name prompt,
// each skipping its intro. `linkDelay`: [least, most] ms each message is held back on both;
// `endMs`: the game ends at that machine moment on both, without its intro, and writes its
// logs and a shot of its last screen.
async function meet(browser, base, linkDelay, endMs) {
  const inviter = await openPage(browser, base + '?test');
  const setUp = async (page) => {
    if (linkDelay) await page.evaluate((d) => grunzelOnlineTest.setLinkDelay(...d), linkDelay);
    if (endMs) await page.evaluate((ms) => grunzelOnlineTest.endAt(ms), endMs);
  };
  await setUp(inviter);
  await inviter.click('#online');
  await until(inviter, () => grunzelOnlineTest.link() !== '', 'the invitation link');
  const link = await inviter.evaluate(() => grunzelOnlineTest.link());
  expect(/#room=[0-9a-f]{32}$/.test(link), `the link ${link}`);
  const friend = await openPage(browser, link.replace('#', '?test#'));
  await setUp(friend);
  for (const page of [inviter, friend]) {
    await until(page, () => grunzelOnlineTest.playing(), 'the online game');
    if (endMs) continue;
    await until(page, () => grunzelTest.introShowing(), 'the intro');
    await page.keyboard.press('Escape');
  }
  for (const page of [inviter, friend]) await screenHas(page, 'Player 1, enter your name');
  return {inviter, friend, link};
}

// Names typed on both devices, the friend's H for a human Player 2, the race started by the
// inviter and jumps from both (the friend with Space and a click).
async function race(inviter, friend) {
  await inviter.keyboard.type('ann');
  await inviter.keyboard.press('Enter');
  await screenHas(friend, 'HIGHLITED');
  await friend.keyboard.press('h');
  await screenHas(inviter, 'Player 2, enter your name');
  await friend.keyboard.type('bob');
  await friend.keyboard.press('Enter');
  await screenHas(inviter, 'Press any key to start');
  await inviter.keyboard.press('Space');
  for (const page of [inviter, friend]) {
    await until(page, () => Module._grunzel_graphics_mode() === 1, 'the race');
  }
  for (let i = 0; i < 4; ++i) {
    await inviter.keyboard.press('Space');
    await sleep(300);
    await friend.keyboard.press('Space');
    await sleep(300);
    await friend.mouse.click(400, 300);
    await sleep(300);
  }
}

async function stillTogether(pages) {
  for (const page of pages) {
    const state = await page.evaluate(() => ({playing: grunzelOnlineTest.playing(),
                                              status: document.getElementById('online-status').textContent,
                                              ended: !document.getElementById('ended').hidden}));
    expect(state.playing && !state.ended && /^Online: input delay \d+ ms$/.test(state.status),
           `a page is ${JSON.stringify(state)}`);
  }
}

const server = await startServer();
const browser = await launch();
try {
  await test('two pages meet through the invitation and play one race', async () => {
    const {inviter, friend} = await meet(browser, server.base);
    await race(inviter, friend);
    await stillTogether([inviter, friend]);
    for (const page of [inviter, friend]) {
      const delay = await page.evaluate(() => grunzelOnlineTest.delayMs());
      expect(delay > 0 && delay <= LoopbackDelayMs, `input delay ${delay} ms`);
      expect(page.errors.length === 0, page.errors.join('; '));
    }
    await inviter.close();
    await friend.close();
  });

  // Both pages end the game at the same machine moment: their last screens and all they
  // sounded are the same, byte for byte.
  for (const [name, linkDelay] of [['127.0.0.1', null], ['a link of 0-150 ms with jitter', [0, 150]]]) {
    await test(`a race over ${name}: both pages show and sound the same`, async () => {
      const {inviter, friend} = await meet(browser, server.base, linkDelay, RaceEndMs);
      await race(inviter, friend);
      await stillTogether([inviter, friend]);
      const files = [];
      for (const page of [inviter, friend]) {
        await until(page, () => !document.getElementById('ended').hidden, 'the end', RaceEndMs);
        files.push(await page.evaluate(() => grunzelTest.files()));
      }
      for (const file of ['end.pix', 'tones.csv', 'fm.csv']) {
        expect(files[0][file] && files[0][file] === files[1][file], `${file} differs`);
      }
      const tones = Buffer.from(files[0]['tones.csv'], 'base64').toString().split('\n').length;
      expect(tones > 100, `${tones} lines of tones`);
      await inviter.close();
      await friend.close();
    });
  }

  await test('a third visitor and an unknown code are told so', async () => {
    const {inviter, friend, link} = await meet(browser, server.base);
    const third = await openPage(browser, link.replace('#', '?test#'));
    await until(third, () => /already has two players/.test(
        document.getElementById('online-status').textContent), 'the full room');
    const lost = await openPage(browser, server.base + '?test#room=' + '0'.repeat(32));
    await until(lost, () => /No game waits under this invitation/.test(
        document.getElementById('online-status').textContent), 'the unknown code');
    await stillTogether([inviter, friend]);
    for (const page of [inviter, friend, third, lost]) await page.close();
  });

  await test('forged messages end the game with a message and never reach it', async () => {
    // Each as the friend's page sends it; a key outside the table is an Inputs message whose
    // one input presses make code 70h, stamped far ahead so that no stamp rule refuses it first.
    const keyOutside = [2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
                        0, 0, 0, 0, 1, 0, 0, 0, 1, 0x70, 0, 0, 0, 0, 0, 0];
    const cases = [['text', () => 'hello'], ['too large', () => new Uint8Array(4096)],
                   ['an unknown kind', () => new Uint8Array([9, 0, 0, 0, 0])],
                   ['a key outside the table', (k) => new Uint8Array(k)]];
    for (const [name, forge] of cases) {
      const {inviter, friend} = await meet(browser, server.base);
      await friend.evaluate((source, k) => {
        grunzelOnlineTest.sendRaw(new Function('k', 'return (' + source + ')(k)')(k));
      }, forge.toString(), keyOutside);
      await until(inviter, () => /does not accept/.test(
          document.getElementById('online-status').textContent), `the refusal of ${name}`);
      expect(await inviter.evaluate(() => grunzelTest.lastScanCode()) !== 0x70,
             `${name} reached the game`);
      await inviter.close();
      await friend.close();
    }
  });

  await test('a desync ends the game on both pages within 2 s', async () => {
    const {inviter, friend} = await meet(browser, server.base);
    await inviter.evaluate(() => Module._grunzel_test_online_desync());
    const started = Date.now();
    for (const page of [inviter, friend]) {
      await until(page, () => /no longer show the same/.test(
          document.getElementById('online-status').textContent), 'the desync', SaidWithinMs + 1000);
    }
    const took = Date.now() - started;
    expect(took <= SaidWithinMs + 500, `said after ${took} ms`);
    await inviter.close();
    await friend.close();
  });

  await test('a link silent for 4 s in the race: both pages wait, then the race goes on', async () => {
    const {inviter, friend} = await meet(browser, server.base, null, RaceEndMs);
    await race(inviter, friend);
    for (const page of [inviter, friend]) await page.evaluate(() => grunzelOnlineTest.silence(true));
    for (const page of [inviter, friend]) {
      await until(page, () => /Your friend is gone/.test(
          document.getElementById('online-status').textContent), 'the friend gone',
                  SaidWithinMs + 1000);
    }
    await sleep(2000);
    for (const page of [inviter, friend]) await page.evaluate(() => grunzelOnlineTest.silence(false));
    await sleep(1000);
    await stillTogether([inviter, friend]);
    await inviter.keyboard.press('Space');
    await friend.keyboard.press('Space');
    const files = [];
    for (const page of [inviter, friend]) {
      await until(page, () => !document.getElementById('ended').hidden, 'the end', RaceEndMs);
      files.push(await page.evaluate(() => grunzelTest.files()));
    }
    for (const file of ['end.pix', 'tones.csv']) {
      expect(files[0][file] && files[0][file] === files[1][file], `${file} differs`);
    }
    await inviter.close();
    await friend.close();
  });

  await test('the friend leaving is said within 2 s and the game waits', async () => {
    const {inviter, friend} = await meet(browser, server.base);
    await friend.close();
    const started = Date.now();
    await until(inviter, () => /Your friend is gone/.test(
        document.getElementById('online-status').textContent), 'the friend gone',
                SaidWithinMs + 1000);
    expect(Date.now() - started <= SaidWithinMs + 500, 'said late');
    await inviter.close();
  });
} finally {
  await browser.close();
  fs.rmSync(browser.profile, {recursive: true, force: true});
  server.kill();
}

const failed = results.filter(([, e]) => e);
console.log(`${results.length - failed.length} of ${results.length} online tests passed`);
process.exit(failed.length ? 1 : 0);
