// Online play's figures in Debian's chromium (bench/online.sh): the page's processor time in a
// race played online (each page in a browser of its own) beside a race of one page alone, and
// the input delay the pages settle on over 127.0.0.1 and over a link of 100 ms each way.
//   node bench/online.mjs --dist DIR
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {launch, meet, openPage, race, sleep, startServer, until} from
    '../tests/web/online_pages.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const at = process.argv.indexOf('--dist');
const Dist = path.resolve(at >= 0 ? process.argv[at + 1] : path.join(root, 'dist/web'));
const MeasuredSeconds = 10;

// A quick tap can fall between two of the game's reads; these are held long enough.
async function tap(page, key) {
  await sleep(200);
  await page.keyboard.down(key);
  await sleep(80);
  await page.keyboard.up(key);
}

// The renderer processes' share of a core while `during` waits.
async function rendererShare(browser, during) {
  const cdp = await browser.target().createCDPSession();
  const time = async () => (await cdp.send('SystemInfo.getProcessInfo')).processInfo
      .filter((p) => p.type === 'renderer').reduce((sum, p) => sum + p.cpuTime, 0);
  const before = await time();
  await during();
  return (100 * (await time() - before) / MeasuredSeconds).toFixed(1);
}

const server = await startServer(Dist);
const browsers = [await launch(), await launch()];
try {
  // One page alone against the computer.
  {
    const page = await openPage(browsers[0], server.base + '?test');
    await page.evaluate(() => { grunzelTest.play(); });
    await until(page, () => grunzelTest.introShowing(), 'the intro');
    await page.keyboard.press('Escape');
    await until(page, () => grunzelTest.screenHas('Player 1, enter your name'), 'the prompt');
    await page.keyboard.type('ann');
    await tap(page, 'Enter');
    await until(page, () => grunzelTest.screenHas('HIGHLITED'), 'the choice');
    await tap(page, 'c');
    await until(page, () => grunzelTest.screenHas('70%'), 'the skill');
    await tap(page, 'Enter');
    await until(page, () => grunzelTest.screenHas('Press any key to start'), 'the instructions');
    await tap(page, 'Space');
    await until(page, () => Module._grunzel_graphics_mode() === 1, 'the race');
    const share = await rendererShare(browsers[0], () => sleep(MeasuredSeconds * 1000));
    console.log(`race alone: the page's renderer ${share} % of a core`);
    await page.close();
  }
  // Two pages online, each in its browser.
  for (const [name, linkDelay] of [['127.0.0.1', null], ['100 ms each way', [100, 100]]]) {
    const {inviter, friend} = await meet(browsers[0], server.base, linkDelay, 0, browsers[1]);
    await race(inviter, friend);
    const shares = await Promise.all(browsers.map(
        (b) => rendererShare(b, () => sleep(MeasuredSeconds * 1000))));
    const delays = await Promise.all(
        [inviter, friend].map((p) => p.evaluate(() => grunzelOnlineTest.delayMs())));
    console.log(`race online over ${name}: the pages' renderers ${shares.join(' % and ')} % ` +
                `of a core; input delay ${delays.join(' and ')} ms`);
    await inviter.close();
    await friend.close();
  }
} finally {
  for (const b of browsers) await b.close();
  server.kill();
}
