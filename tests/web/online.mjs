// Online play in Debian's chromium: pages served with the signalling server on 127.0.0.1
// (host/web/online/server.mjs) meet through an invitation link and play one game over a WebRTC
// data channel that stays on 127.0.0.1.
//   node online.mjs --dist DIR --sim GRUNZEL_SIM [--only WORD] [--console]
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {harness} from './harness.mjs';
import {expect, invite, launch, meet, openFriend, openPage, options, race, screenHas, sleep,
        startServer, stillTogether, until} from './online_pages.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(
    process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ?
        [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const Dist = path.resolve(args.dist || path.join(here, '../../dist/web'));
const Sim = path.resolve(args.sim || path.join(here, '../../build/bin/grunzel-sim'));
// On 127.0.0.1 the input delay stays within this.
const LoopbackDelayMs = 40;
// A desync or a friend gone is said within this.
const SaidWithinMs = 2000;
// A test's race ends at this machine moment on both pages.
const RaceEndMs = 15000;

// A page's saved input (grunzelTest.replay), replayed by grunzel-sim with a shot of its last
// screen: the files grunzel-sim wrote, in base64 as the pages give theirs.
function replayed(script) {
  const out = fs.mkdtempSync(path.join(os.tmpdir(), 'grunzel-online-replay-'));
  try {
    const file = path.join(out, 'replay.txt');
    fs.writeFileSync(file, script + 'shot end\n');
    execFileSync(Sim, ['--out', out, file], {stdio: 'pipe'});
    const files = {};
    for (const name of fs.readdirSync(out)) {
      files[name] = fs.readFileSync(path.join(out, name)).toString('base64');
    }
    return files;
  } finally {
    fs.rmSync(out, {recursive: true, force: true});
  }
}

// The pages' logs once their game of a fixed length ended: the last screen (a picture, or the
// text of a text mode), tones.csv and fm.csv, the same byte for byte on each.
async function endedAlike(pages) {
  const files = [];
  for (const page of pages) {
    await until(page, () => !document.getElementById('ended').hidden, 'the end', RaceEndMs);
    files.push(await page.evaluate(() => grunzelTest.files()));
  }
  const shot = files[0]['end.pix'] ? 'end.pix' : 'end.txt';
  for (const file of [shot, 'tones.csv', 'fm.csv']) {
    expect(files[0][file] && files.every((f) => f[file] === files[0][file]), `${file} differs`);
  }
  return {files: files[0], shot};
}

// grunzel-sim replaying the page's saved input gives the same last screen and sound.
async function replaysAlike(who, page, ended) {
  const sim = replayed(await page.evaluate(() => grunzelTest.replay()));
  for (const file of [ended.shot, 'tones.csv', 'fm.csv']) {
    expect(sim[file] === ended.files[file], `${who}'s replay gives another ${file}`);
  }
}

const gone = (page) => until(page, () => /Your friend is gone/.test(
    document.getElementById('online-status').textContent), 'the friend gone', SaidWithinMs + 1000);

const {test, finish} = harness(args);

options.console = Boolean(args.console);
const server = await startServer(Dist);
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
      const ended = await endedAlike([inviter, friend]);
      expect(ended.shot === 'end.pix', 'the race ended in a text mode');
      await replaysAlike('the inviter', inviter, ended);
      await replaysAlike('the friend', friend, ended);
      const tones = Buffer.from(ended.files['tones.csv'], 'base64').toString().split('\n').length;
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

  // The link goes silent at a phase of the game and comes back: both pages say the friend is
  // gone and wait, then the game goes on from there to the same last screen and tones.
  const silentAt = [
    ['the name prompt', async () => {}, async (inviter) => {
      await inviter.keyboard.type('ann');
    }],
    ['the race', async (inviter, friend) => race(inviter, friend), async () => {}],
    ['the quit prompt', async (inviter, friend) => {
      await race(inviter, friend);
      await inviter.keyboard.down('Escape');
      await sleep(100);
      await inviter.keyboard.up('Escape');
      await sleep(500);
    }, async (inviter) => {
      await inviter.keyboard.down('n');
      await sleep(100);
      await inviter.keyboard.up('n');
    }],
  ];
  for (const [phase, before, after] of silentAt) {
    await test(`a link silent for 4 s at ${phase}: both pages wait, then the game goes on`,
               async () => {
      const {inviter, friend} = await meet(browser, server.base, null, RaceEndMs);
      await before(inviter, friend);
      const pages = [inviter, friend];
      for (const page of pages) await page.evaluate(() => grunzelOnlineTest.silence(true));
      for (const page of pages) {
        await until(page, () => /Your friend is gone/.test(
            document.getElementById('online-status').textContent), 'the friend gone',
                    SaidWithinMs + 1000);
      }
      await sleep(2000);
      for (const page of pages) await page.evaluate(() => grunzelOnlineTest.silence(false));
      await sleep(1000);
      await stillTogether(pages);
      await after(inviter, friend);
      await endedAlike(pages);
      await inviter.close();
      await friend.close();
    });
  }

  // The friend's page closed at a phase of the game and the invitation opened again: the
  // inviter's page says the friend is gone within 2 s and waits; the new page takes up the game
  // where it was (replaying it from switch-on), and it goes on to the same last screen and
  // sound on both, which the new page's saved input, the whole game's, replays to.
  for (const [phase, before, after] of silentAt) {
    await test(`the friend's page closed at ${phase} and opened again: the game goes on`,
               async () => {
      const {inviter, friend, link} = await meet(browser, server.base, null, RaceEndMs);
      await before(inviter, friend);
      await friend.close();
      await gone(inviter);
      await sleep(1000);
      const back = await openFriend(browser, link, RaceEndMs);
      await until(back, () => grunzelOnlineTest.playing(), 'the game taken up');
      await sleep(1500);
      await stillTogether([inviter, back]);
      await after(inviter, back);
      const ended = await endedAlike([inviter, back]);
      await replaysAlike('the new page', back, ended);
      expect(inviter.errors.length + back.errors.length === 0, 'page errors');
      await inviter.close();
      await back.close();
    });
  }

  await test("the friend's page closed during the intro and opened again: no intro, one game",
             async () => {
    const {inviter, friend, link} = await invite(browser, server.base);
    await until(friend, () => grunzelTest.introShowing(), 'the intro');
    await friend.close();
    await gone(inviter);
    const back = await openFriend(browser, link);
    await until(back, () => grunzelOnlineTest.playing(), 'the game taken up');
    await until(inviter, () => grunzelTest.introShowing(), 'the intro');
    await inviter.keyboard.press('Escape');
    for (const page of [inviter, back]) await screenHas(page, 'Player 1, enter your name');
    expect(!(await back.evaluate(() => grunzelTest.introShowing())), 'the intro again');
    await inviter.keyboard.type('ann');
    await inviter.keyboard.press('Enter');
    await screenHas(back, 'HIGHLITED');
    // Their states' hashes are compared every second: still together, still the same.
    await sleep(2500);
    await stillTogether([inviter, back]);
    await inviter.close();
    await back.close();
  });
} finally {
  await browser.close();
  fs.rmSync(browser.profile, {recursive: true, force: true});
  server.kill();
}

finish('online tests');
