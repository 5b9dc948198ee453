// The page kept by its service worker (run.mjs runs these): offline after one visit, a new
// version played on the next visit, installable as an app; and files the server holds spoiled,
// each named on the page. Each runs against a server of its own (an origin of its own, with its
// own service worker and caches); the spoiled files in a browser context of their own too.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const Phone = {width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 3};
const PigPink = 3;  // the palette index the race paints its pigs with
const RaceScript = 'wait-text Player 1, enter your name\ntap enter\nwait-text HIGHLITED\ntap h\n' +
                   'wait-text Player 2, enter your name\ntap enter\n' +
                   'wait-text Press any key to start\ntap space\nwait-graphics\nwait 1500\n' +
                   'shot race\n';
const ReloadHint = /Reloading the page may help/;

export async function offlineAndFileTests({test, expect, browser, serve, ready, until, dist,
                                           keep}) {
  async function open(context, url) {
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (e) => page.errors.push(e.message));
    await page.setViewport(Phone);
    await page.goto(url);
    return page;
  }
  const stop = (server) => new Promise((done) => {
    server.close(done);
    server.closeAllConnections();
  });

  await test('offline: after one visit the page starts and plays a race with the server gone; ' +
             'a new version plays on the next visit; the manifest makes it installable',
             async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'grunzel-offline-'));
    fs.cpSync(dist, folder, {recursive: true});
    let server = await serve(folder);
    const port = server.address().port;
    const url = `http://127.0.0.1:${port}/`;
    // Not a context of its own: an incognito one installs nothing. The server's own port keeps
    // its service worker apart from the other tests' pages.
    const context = browser.defaultBrowserContext();
    let page = null;
    try {
      page = await open(context, url + '?test');
      await ready(page);
      await until(page, () => navigator.serviceWorker.controller !== null, 'the service worker',
                  30000);
      const client = await page.target().createCDPSession();
      const {installabilityErrors} = await client.send('Page.getInstallabilityErrors');
      expect(installabilityErrors.length === 0,
             'not installable: ' + JSON.stringify(installabilityErrors));
      const manifest = await client.send('Page.getAppManifest');
      expect(manifest.errors.length === 0, 'manifest errors: ' + JSON.stringify(manifest.errors));

      await stop(server);
      await page.reload();
      await ready(page);
      const run = await page.evaluate((s) => grunzelTest.wallTime(s, 0), RaceScript);
      expect(!run.timedOut, `offline, the page timed out at ${run.timedOut}`);
      const race = Buffer.from(run.files['race.pix'] || '', 'base64');
      expect(race.includes(PigPink), 'offline, the race shows no pig');

      // A new version on the server: the next visit plays it, and keeps it.
      const index = path.join(folder, 'index.html');
      fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>Grunzel</title>',
                                                                     '<title>Grunzel 2</title>'));
      const worker = path.join(folder, 'sw.js');
      fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8')
                                   .replace(/const Version = '[^']*'/, 'const Version = \'2\''));
      server = await serve(folder, {port});
      await page.reload();
      await ready(page);
      expect(await page.title() === 'Grunzel 2', 'the next visit shows ' + await page.title());
      await until(page, async () => (await caches.keys()).join() === 'grunzel-2',
                  'the new version kept in place of the old', 30000);
      await stop(server);
      await page.reload();
      await ready(page);
      expect(await page.title() === 'Grunzel 2', 'offline, the page is the old version');
      expect(page.errors.length === 0, 'page errors: ' + page.errors.join('; '));
    } finally {
      if (page) await page.close();
      if (server.listening) await stop(server);
      fs.rmSync(folder, {recursive: true});
    }
  });

  const half = (bytes) => bytes.subarray(0, bytes.length >> 1);
  const flipped = (bytes) => {
    const copy = Buffer.from(bytes);
    for (let i = copy.length >> 2; i < copy.length; i += 97) copy[i] ^= 0x5A;
    return copy;
  };
  // Each spoiled file: what the page must say (#problem for the game, #notice for the intro,
  // which the game starts without).
  const cases = [
    ['grunzel.wasm missing', 'grunzel.wasm', () => ({missing: true}), 'problem'],
    ['grunzel.wasm cut short', 'grunzel.wasm', (b) => ({bytes: half(b)}), 'problem'],
    ['grunzel.wasm\'s connection cut halfway', 'grunzel.wasm',
     (b) => ({cut: half(b), length: b.length}), 'problem'],
    ['grunzel.js missing', 'grunzel.js', () => ({missing: true}), 'problem'],
    ['grunzel.js cut short', 'grunzel.js', (b) => ({bytes: half(b)}), 'problem'],
    ['grunzel.fli missing', 'grunzel.fli', () => ({missing: true}), 'notice'],
    ['grunzel.fli cut short', 'grunzel.fli', (b) => ({bytes: half(b)}), 'notice'],
    ['grunzel.fli damaged', 'grunzel.fli', (b) => ({bytes: flipped(b)}), 'notice'],
  ];
  for (const [what, file, spoil, where] of cases) {
    await test(`${what}: the page says so`, async () => {
      const server = await serve(dist, {spoil: (name, bytes) => (name === file ? spoil(bytes)
                                                                                : null)});
      const context = await browser.createBrowserContext();
      try {
        const page = await open(context, `http://127.0.0.1:${server.address().port}/?test`);
        if (where === 'notice') {
          await ready(page);
          await page.evaluate(() => { grunzelTest.play(); });
        }
        await until(page, (id) => !document.getElementById(id).hidden, `the ${where}`, 20000,
                    where);
        const said = await page.$eval('#' + where, (e) => e.textContent);
        if (keep) await page.screenshot({path: path.join(keep, what.replace(/\W+/g, '_') + '.png')});
        expect(said.includes(file) && ReloadHint.test(said), `the page says "${said}"`);
        if (where === 'problem') {
          expect(await page.$eval('#sound-overlay', (e) => e.hidden),
                 'the sound\'s notice shows over the problem');
        } else {
          // The game starts without its intro.
          await until(page, () => grunzelTest.screenHas('Player 1, enter your name'),
                      'the name prompt');
        }
      } finally {
        await context.close();
        await stop(server);
      }
    });
  }
}
