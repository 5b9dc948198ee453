// Two pages playing online in Debian's chromium, for the online tests (online.mjs) and the
// benchmark (bench/online.mjs): the browser, the server (host/web/online/server.mjs) with the
// page's folder, and the steps of meeting and racing. Run in a network namespace that has
// nothing but the loopback (tests/web/run.sh, bench/online.sh).
import {spawn} from 'node:child_process';
import {once} from 'node:events';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {launch as launchBrowser} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const Server = path.join(here, '../../host/web/online/server.mjs');
// What the pages print goes to standard output with `console` set.
export const options = {console: false};

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
export function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// WebRTC on the loopback only. run.sh runs this in a network namespace of its own that has
// nothing but the loopback; the browser offers its 127.0.0.1 candidates there (loopback
// allowed, its addresses listed as for a page that may use the camera, by their address rather
// than mDNS names), and each page takes only the other's loopback candidates.
export function launch() {
  return launchBrowser(['--allow-loopback-in-peer-connection',
                        '--disable-features=WebRtcHideLocalIpsWithMdns',
                        '--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream',
                        '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                        '--disable-backgrounding-occluded-windows']);
}
function onlyLoopback() {
  const add = RTCPeerConnection.prototype.addIceCandidate;
  RTCPeerConnection.prototype.addIceCandidate = function (candidate, ...rest) {
    const text = candidate && (candidate.candidate ?? '');
    if (text && !/ 127\.0\.0\.1 \d+ typ host/.test(text)) return Promise.resolve();
    return add.call(this, candidate, ...rest);
  };
}

export async function startServer(dist) {
  const server = spawn(process.execPath, [Server, '--dist', dist], {
    env: {...process.env, PORT: '0', GRUNZEL_ONLINE_HOST: '127.0.0.1'},
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const [line] = await once(server.stdout, 'data');
  const match = /Grunzel online at (http:\/\/127\.0\.0\.1:\d+\/)/.exec(line.toString());
  if (!match) throw new Error('the online server said: ' + line);
  server.base = match[1];
  return server;
}

export async function openPage(browser, url) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => {
    page.errors.push(e.message);
    if (options.console) console.log('page error: ' + e.message);
  });
  if (options.console) page.on('console', (m) => console.log('page: ' + m.text()));
  await page.evaluateOnNewDocument(onlyLoopback);
  await page.setViewport({width: 800, height: 600});
  await page.goto(url);
  await until(page, () => document.body.dataset.ready === 'yes', 'the page');
  return page;
}
export async function until(page, condition, what, timeoutMs = 15000, ...params) {
  try {
    await page.waitForFunction(condition, {timeout: timeoutMs, polling: 20}, ...params);
  } catch (e) {
    throw new Error(`timed out waiting for ${what}` +
                    (page.isClosed() ? '' : `; the page says "${await statusOf(page)}"`));
  }
}
export const statusOf = (page) => page.evaluate(() => document.getElementById('online-status').textContent);
export const screenHas = (page, text) => until(page, (t) => grunzelTest.screenHas(t), `"${text}"`,
                                        15000, text);

// The inviter's page makes a room; the friend's opens its link; both start the online game.
// `linkDelay`: [least, most] ms each message is held back on both; `endMs`: the game ends at
// that machine moment on both, without its intro, and writes its logs and a shot of its last
// screen. The friend's page opens in `friendBrowser`; `prepare`, when given, runs on each page
// as it has opened (on the inviter's before it invites).
export async function invite(browser, base, linkDelay, endMs, friendBrowser = browser,
                             prepare = null) {
  const inviter = await openPage(browser, base + '?test');
  const setUp = async (page) => {
    if (prepare) await prepare(page);
    if (linkDelay) await page.evaluate((d) => grunzelOnlineTest.setLinkDelay(...d), linkDelay);
    if (endMs) await page.evaluate((ms) => grunzelOnlineTest.endAt(ms), endMs);
  };
  await setUp(inviter);
  await inviter.click('#online');
  await until(inviter, () => grunzelOnlineTest.link() !== '', 'the invitation link');
  const link = await inviter.evaluate(() => grunzelOnlineTest.link());
  expect(/#room=[0-9a-f]{32}$/.test(link), `the link ${link}`);
  const friend = await openFriend(friendBrowser, link, endMs);
  await setUp(friend);
  for (const page of [inviter, friend]) {
    await until(page, () => grunzelOnlineTest.playing(), 'the online game');
  }
  return {inviter, friend, link};
}

// The friend's page joins as soon as it has loaded: the game's length comes in its address.
export function openFriend(browser, link, endMs) {
  return openPage(browser, link.replace('#', endMs ? `?test&onlineEnd=${endMs}#` : '?test#'));
}

// As `invite`, and both pages reach the name prompt, each skipping its intro.
export async function meet(browser, base, linkDelay, endMs, friendBrowser = browser,
                           prepare = null) {
  const pages = await invite(browser, base, linkDelay, endMs, friendBrowser, prepare);
  for (const page of [pages.inviter, pages.friend]) {
    if (endMs) continue;
    await until(page, () => grunzelTest.introShowing(), 'the intro');
    await page.keyboard.press('Escape');
  }
  for (const page of [pages.inviter, pages.friend]) {
    await screenHas(page, 'Player 1, enter your name');
  }
  return pages;
}

// Names typed on both devices, the friend's H for a human Player 2, the race started by the
// inviter and jumps from both (the friend with Space and a click).
export async function race(inviter, friend) {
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

export async function stillTogether(pages) {
  for (const page of pages) {
    const state = await page.evaluate(() => ({playing: grunzelOnlineTest.playing(),
                                              status: document.getElementById('online-status').textContent,
                                              ended: !document.getElementById('ended').hidden}));
    expect(state.playing && !state.ended && /^Online: input delay \d+ ms$/.test(state.status),
           `a page is ${JSON.stringify(state)}`);
  }
}

