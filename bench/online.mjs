// Online play's figures in Debian's chromium (bench/online.sh), each page in a browser of its
// own, the sound started by a real click on the page's sound notice as a player starts it:
// - the processor time of all of each browser's processes (and its renderer) over 20 s of a
//   race: one page alone against the computer, then two pages online over 127.0.0.1 and over a
//   link of 100 ms each way, sampled in turns, three rounds. Goal: each online page's mean
//   over the rounds at most 1.5 times the page alone's;
// - the input delay the pages settle on over 127.0.0.1. Goal: at most 40 ms;
// - over the link of 100 ms each way, from a Space's key event on one page to the first
//   picture, on that page and on the friend's, that shows that player's jump (the take-off: the
//   jump's image, still on the ground), and to the first that shows the pig off the ground (a
//   frame later); the same on the page alone, for the game's own share. Presses while a pig
//   is in the mud or sinks are left out: the game stands still while the mud sounds, and while
//   a pig is stuck the race's frame is 130 ms rather than 90. Both browsers
//   run on this machine, so their pages' clocks (time origin plus now) agree. Goal: the slowest
//   press's jump shown at most 250 ms after it.
// Exits 1 when a goal is missed, after every figure.
//   node bench/online.mjs --dist DIR
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {expect, launch, meet, openPage, race, sleep, startServer, stillTogether, until} from
    '../tests/web/online_pages.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const at = process.argv.indexOf('--dist');
const Dist = path.resolve(at >= 0 ? process.argv[at + 1] : path.join(root, 'dist/web'));
const MeasuredSeconds = 20;
const Rounds = 3;
const CpuGoal = 1.5;
const DelayGoalMs = 40;
const JumpGoalMs = 250;
const LinkDelayMs = 100;
// Presses of each page in one race, and races: a race lasts 35 s or more.
const PressesEachRace = 4;
const JumpRaces = 2;
// A press waits this long for its jump on both pages before it counts as lost.
const JumpWaitMs = 2000;
// Before a press its pig stays on its feet this long (longer than a jump's five frames), and
// the presses fall at moments spread over this much of the game's frames.
const QuietMs = 600;
// Tries, for each press wanted, at a moment when the pigs let it be measured.
const MostTriesEachPress = 6;
const FrameSpreadMs = 120;
// What went wrong, a line each.
const faults = [];

// A quick tap can fall between two of the game's reads; these are held long enough.
async function tap(page, key) {
  await sleep(200);
  await page.keyboard.down(key);
  await sleep(80);
  await page.keyboard.up(key);
}

// The sound as a player starts it: a real click on the page's notice.
async function soundOn(page) {
  await page.click('#sound-overlay');
  await until(page, () => grunzelTest.soundRunning(), 'the sound', 5000);
}

// Shares of a core of each browser's processes, all of them and its renderers, and the
// pictures a second of each page, over MeasuredSeconds.
async function sample(browsers, pages) {
  const cdps = await Promise.all(browsers.map((b) => b.target().createCDPSession()));
  const times = () => Promise.all(cdps.map(async (cdp) => {
    const {processInfo} = await cdp.send('SystemInfo.getProcessInfo');
    const sum = (type) => processInfo.filter((p) => !type || p.type === type)
                                     .reduce((s, p) => s + p.cpuTime, 0);
    return {all: sum(), renderer: sum('renderer')};
  }));
  const presents = () => Promise.all(pages.map((p) => p.evaluate(() => grunzelTest.presents())));
  const [before, shownBefore] = [await times(), await presents()];
  await sleep(MeasuredSeconds * 1000);
  const [after, shownAfter] = [await times(), await presents()];
  await Promise.all(cdps.map((cdp) => cdp.detach()));
  const share = (i, kind) => 100 * (after[i][kind] - before[i][kind]) / MeasuredSeconds;
  return browsers.map((b, i) => ({all: share(i, 'all'), renderer: share(i, 'renderer'),
                                  fps: (shownAfter[i] - shownBefore[i]) / MeasuredSeconds}));
}

// One page alone against the computer, from the intro to a race under way.
async function raceAlone(browser, base) {
  const page = await openPage(browser, base + '?test');
  await soundOn(page);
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
  return page;
}

async function raceOnline(browsers, base, linkDelay) {
  const {inviter, friend} = await meet(browsers[0], base, linkDelay, 0, browsers[1], soundOn);
  await race(inviter, friend);
  return [inviter, friend];
}

const range = (list, digits = 1) => {
  const low = Math.min(...list).toFixed(digits), high = Math.max(...list).toFixed(digits);
  return low + (high !== low ? '-' + high : '');
};
const verdict = (ok) => (ok ? 'ok' : 'MISSED');
const mean = (samples) => samples.reduce((sum, s) => sum + s.all, 0) / samples.length;

// ---- processor time ----

async function processorTime(browsers, base) {
  const links = [['127.0.0.1', null], [`${LinkDelayMs} ms each way`, [LinkDelayMs, LinkDelayMs]]];
  const alone = [];
  const online = links.map(() => []);  // [link][round] = [inviter's, friend's]
  const delays = links.map(() => []);
  for (let round = 0; round < Rounds; ++round) {
    const page = await raceAlone(browsers[0], base);
    alone.push((await sample([browsers[0]], [page]))[0]);
    expect(await page.evaluate(() => Module._grunzel_graphics_mode() === 1), 'the race alone ended');
    await page.close();
    for (const [i, [, linkDelay]] of links.entries()) {
      const pages = await raceOnline(browsers, base, linkDelay);
      online[i].push(await sample(browsers, pages));
      await stillTogether(pages);
      delays[i].push(...await Promise.all(pages.map((p) => p.evaluate(
          () => grunzelOnlineTest.delayMs()))));
      for (const p of pages) await p.close();
    }
  }
  const line = (list) => `all of the browser ${range(list.map((s) => s.all))} % of a core ` +
                         `(renderer ${range(list.map((s) => s.renderer))} %), ` +
                         `${range(list.map((s) => s.fps), 0)} pictures a second`;
  console.log(`race alone (${Rounds} rounds): ${line(alone)}`);
  for (const [i, [name]] of links.entries()) {
    for (const [seat, who] of [[0, "inviter's"], [1, "friend's"]]) {
      const samples = online[i].map((r) => r[seat]);
      // The page alone's share moves by a fifth between rounds, as the machine's load does:
      // the goal is on the rounds' means, each round's ratio shown beside.
      const ratio = mean(samples) / mean(alone);
      const rounds = samples.map((s, round) => s.all / alone[round].all);
      const ok = ratio <= CpuGoal;
      if (!ok) faults.push(`the ${who} page over ${name} at ${ratio.toFixed(2)} times alone`);
      console.log(`race online over ${name}, the ${who} page: ${line(samples)}; ` +
                  `${ratio.toFixed(2)} times the page alone (goal ${CpuGoal}; the rounds ` +
                  `${range(rounds, 2)}) ${verdict(ok)}`);
    }
  }
  const loopback = Math.max(...delays[0]);
  const ok = loopback <= DelayGoalMs;
  if (!ok) faults.push(`input delay over 127.0.0.1 ${loopback} ms, goal ${DelayGoalMs} ms`);
  console.log(`input delay over 127.0.0.1: ${range(delays[0], 0)} ms on the pages ` +
              `(goal at most ${DelayGoalMs} ms) ${verdict(ok)}; over ${links[1][0]}: ` +
              `${range(delays[1], 0)} ms`);
}

// ---- press to jump ----

// In the page: the key events of Space and, at each picture drawn, the pigs that took off
// (their jump's first picture, still on the ground), that are off the ground and that sank in
// the mud, on the page's clock.
function watchJumps() {
  window.benchPresses = [];
  window.benchPigs = [];
  window.addEventListener('keydown', (e) => {
    if (e.code === 'Space' && !e.repeat) benchPresses.push(performance.timeOrigin + e.timeStamp);
  }, true);
  let was = grunzelTest.pigs();
  grunzelTest.onPresent(() => {
    const t = performance.timeOrigin + performance.now();
    const pigs = grunzelTest.pigs();
    pigs.forEach((pig, lane) => {
      if (pig.jumps && !was[lane].jumps) benchPigs.push({lane, kind: 'takes off', t});
      if (pig.height > 0 && was[lane].height === 0) benchPigs.push({lane, kind: 'in the air', t});
      if (!pig.runs && was[lane].runs) benchPigs.push({lane, kind: 'sinks', t});
    });
    was = pigs;
  });
}

// How far page `b`'s clock is ahead of page `a`'s: the closest of a few readings.
async function clockGap(a, b) {
  const now = (p) => p.evaluate(() => performance.timeOrigin + performance.now());
  let best = null;
  for (let i = 0; i < 5; ++i) {
    const before = await now(a), other = await now(b), after = await now(a);
    if (!best || after - before < best.spread) {
      best = {spread: after - before, gap: other - (before + after) / 2};
    }
  }
  return best.gap;
}

// Space pressed on `pages[lane]` for its pig, each lane in turn, PressesEachRace times each,
// while both pigs run on the ground, at moments spread over the game's frames. Returns, for
// each press that made its jump, its lane and on each page the milliseconds from its key event
// to the pig's take-off and to the pig off the ground; how many presses were lost because the
// pig sank in the mud before the press reached the game, and how many were left out because
// the other pig sank before this one was off the ground: the game stands still while the mud
// sounds. Each is pressed again.
async function pressForJumps(pages, lanes) {
  for (const p of pages) await p.evaluate(watchJumps);
  // While a pig is stuck in the mud the other's lane step pauses 120 ms rather than 40 (with
  // both stuck the game pauses 1 s): a press is made with both pigs out of the mud.
  const ready = (l) => {
    const pigs = grunzelTest.pigs();
    return pigs.every((pig) => pig.runs) && !pigs[l].jumps;
  };
  const presses = [];
  let sank = 0, stalled = 0;
  const wanted = PressesEachRace * lanes.length;
  for (let press = 0; presses.length < wanted; ++press) {
    if (press === MostTriesEachPress * wanted) {
      faults.push(`only ${presses.length} of ${wanted} presses made their jumps`);
      break;
    }
    const lane = lanes[press % lanes.length];
    const presser = pages[lane];
    for (const p of pages) await until(p, ready, 'the pig on its feet', 15000, lane);
    const seen = await Promise.all(pages.map((p) => p.evaluate(() => benchPigs.length)));
    // A press the game has not seen yet is kept until it has (one made while the pig was in
    // the air or in the mud): the pig must stay put a while, so that the jump is this press's.
    await sleep(QuietMs + (press * 37) % FrameSpreadMs);
    const stirred = await presser.evaluate(
        (from, l) => benchPigs.slice(from).some((j) => j.lane === l || j.kind === 'sinks'),
        seen[lane], lane);
    if (stirred) continue;
    await presser.keyboard.down('Space');
    await sleep(80);
    await presser.keyboard.up('Space');
    const pressedAt = await presser.evaluate(() => benchPresses[benchPresses.length - 1]);
    // What each page showed of the pigs since the press.
    const shown = () => Promise.all(pages.map((p, i) => p.evaluate(
        (from) => benchPigs.slice(from), seen[i])));
    const first = (list, kind, l = lane) => list.find((j) => j.lane === l && j.kind === kind);
    const inTheAir = (list) => first(list, 'in the air') !== undefined;
    const deadline = Date.now() + JumpWaitMs;
    let events = await shown();
    while (!events.every(inTheAir) && Date.now() < deadline) {
      await sleep(50);
      events = await shown();
    }
    const flown = first(events[lane], 'in the air');
    const sunk = (l) => {
      const sink = first(events[lane], 'sinks', l);
      return sink && !(flown?.t < sink.t);
    };
    if (sunk(lane)) {
      // The press met a pig in the mud, which keeps it until it runs again: start afresh then.
      ++sank;
      await until(presser, (l) => grunzelTest.pigs()[l].runs, 'the pig out of the mud', 15000,
                  lane);
      await sleep(JumpWaitMs);
      continue;
    }
    if (sunk(1 - lane)) {
      // The other pig sank first: the game stood still for the mud's noise.
      ++stalled;
      continue;
    }
    if (!events.every(inTheAir)) {
      faults.push(`a press on page ${lane + 1} made no jump within ${JumpWaitMs} ms`);
      continue;
    }
    const took = events.map((list) => first(list, 'takes off').t - pressedAt);
    if (took.some((ms) => ms < 0)) {
      faults.push(`a jump showed before the press that should have made it`);
      continue;
    }
    presses.push({lane, takesOff: took,
                  inTheAir: events.map((list) => first(list, 'in the air').t - pressedAt)});
  }
  return {presses, sank, stalled};
}

const median = (list) => [...list].sort((x, y) => x - y)[list.length >> 1];
const span = (list) => `${range(list, 0)} ms (median ${median(list).toFixed(0)})`;

// Each race's presses and counts, put together.
async function pressInRaces(start, lanes) {
  const all = {presses: [], sank: 0, stalled: 0};
  for (let race = 0; race < JumpRaces; ++race) {
    const pages = await start();
    const {presses, sank, stalled} = await pressForJumps(pages, lanes);
    all.presses.push(...presses);
    all.sank += sank;
    all.stalled += stalled;
    if (lanes.length > 1) {
      await stillTogether(pages);
      all.gap = await clockGap(pages[0], pages[1]);
      all.delays = await Promise.all(pages.map((p) => p.evaluate(() => grunzelOnlineTest.delayMs())));
    }
    for (const p of pages) await p.close();
  }
  return all;
}

async function pressToJump(browsers, base) {
  {
    const {presses, sank, stalled} = await pressInRaces(
        async () => [await raceAlone(browsers[0], base)], [0]);
    console.log(`press to jump, the page alone (${presses.length} presses; ${sank} lost to ` +
                `the mud, ${stalled} stalled by the other pig's, pressed again): to the take-off ` +
                `${span(presses.map((p) => p.takesOff[0]))}, to the pig off the ground ` +
                `${span(presses.map((p) => p.inTheAir[0]))}`);
  }
  const {presses, sank, stalled, gap, delays} = await pressInRaces(
      () => raceOnline(browsers, base, [LinkDelayMs, LinkDelayMs]), [0, 1]);
  console.log(`press to jump online over ${LinkDelayMs} ms each way (input delay ` +
              `${delays.join(' and ')} ms; the friend's clock ${gap.toFixed(1)} ms from the ` +
              `inviter's; ${presses.length} presses; ${sank} lost to the mud, ${stalled} stalled ` +
              `by the other pig's, pressed again):`);
  const seats = ["the inviter's", "the friend's"];
  for (const [kind, words] of [['takesOff', 'to the take-off'],
                               ['inTheAir', 'to the pig off the ground']]) {
    for (const [lane, who] of seats.entries()) {
      const mine = presses.filter((p) => p.lane === lane);
      console.log(`  ${who} Space ${words}: on its page ${span(mine.map((p) => p[kind][lane]))}` +
                  `, on ${seats[1 - lane]} ${span(mine.map((p) => p[kind][1 - lane]))}`);
    }
  }
  // The jump shows at its take-off: its chirp sounds and the jump's image replaces the running
  // pig, on the ground; the game's next frame lifts it.
  const slowest = Math.max(...presses.flatMap((p) => p.takesOff));
  const ok = presses.length > 0 && slowest <= JumpGoalMs;
  if (!ok) faults.push(`a press's jump showed after ${slowest.toFixed(0)} ms, goal ${JumpGoalMs} ms`);
  console.log(`  slowest press to its jump shown, on either page: ${slowest.toFixed(0)} ms ` +
              `(goal at most ${JumpGoalMs} ms) ${verdict(ok)}`);
}

const server = await startServer(Dist);
const browsers = [await launch(), await launch()];
try {
  await processorTime(browsers, server.base);
  await pressToJump(browsers, server.base);
} finally {
  for (const b of browsers) await b.close();
  server.kill();
}
for (const fault of faults) console.error(`bench/online.mjs: ${fault}`);
if (faults.length > 0) process.exitCode = 1;
