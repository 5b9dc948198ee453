// The page on machine time (run.mjs runs these): a race on the page's own clock whatever its
// timers' lateness or a frozen tab gives grunzel-sim's files and sound exactly, and sessions at
// wall time recorded by the page replay in grunzel-sim to the same screens and tones.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

export async function timelineTests({test, expect, sleep, until, browser, base, openPage, ready,
                                     simRun, clockStart, scriptTimeoutMs, keep}) {
  // On the page's own clock, paced to the page's time as a player's game runs, a script gives
  // grunzel-sim's files exactly, and the sound the page fed its worklet is grunzel-sim's audio.wav
  // sample for sample: whatever the timers' lateness (`jitter`, ms) or a stall of the tab
  // (`during(page)`, run while the race goes on), with at least `leastFiles` of grunzel-sim's
  // files compared. Returns the worklet's counts.
  const WavHeaderBytes = 44;
  const RenderQuantumFrames = 128;  // what an AudioWorklet renders at a time
  const SkipAheadMs = 250;  // how far behind the wall the page's clock falls before it skips
  const LateQuantaAllowed = 4;
  const AudioRateHz = 48000;
  async function pacedRun(script, jitter, during, leastFiles = 5) {
    const file = path.resolve(here, 'scripts', script);
    const sim = simRun(file, false, ['--wav']);
    const page = await openPage(browser, `${base}?test&jitter=${jitter}`);
    await ready(page);
    await page.click('#sound-overlay');  // a real gesture: the sound runs as a player has it
    await until(page, () => grunzelTest.soundRunning(), 'the sound');
    const text = fs.readFileSync(file, 'utf8');
    await page.evaluate((s, clock) => { window.pacedRun = grunzelTest.paced(s, clock); }, text,
                        clockStart);
    if (during) await during(page);
    const run = await page.evaluate((timeout) => Promise.race([
      window.pacedRun, new Promise((done) => setTimeout(() => done({hung: true}), timeout))]),
                                    scriptTimeoutMs);
    expect(!run.hung, 'the page did not finish the script');
    expect(page.errors.length === 0, 'page errors: ' + page.errors.join('; '));
    const rate = await page.evaluate(() => Module.grunzelSound.rate());
    const skippedMs = await page.evaluate(() => grunzelTest.skippedMs());
    await page.close();
    expect(run.code === sim.code, `exit code ${run.code} in the page, ${sim.code} in grunzel-sim`);
    const got = Object.fromEntries(Object.entries(run.files).map(([n, b]) => [n, Buffer.from(b,
                                                                                    'base64')]));
    let compared = 0;
    for (const [name, bytes] of Object.entries(sim.files)) {
      if (!['.txt', '.pix', '.png'].includes(path.extname(name)) &&
          !['fm.csv', 'tones.csv'].includes(name)) continue;
      expect(got[name] && bytes.equals(got[name]), `${name} differs from grunzel-sim's`);
      ++compared;
    }
    expect(compared >= leastFiles, `only ${compared} files compared`);
    expect(rate === AudioRateHz, `the page's audio runs at ${rate} Hz`);
    const wave = sim.files['audio.wav'].subarray(WavHeaderBytes);
    const fed = Buffer.from(run.audio, 'base64');
    // The page feeds what its clock has settled: all but the last moments of the run.
    expect(fed.length > wave.length - AudioRateHz * 2 / 5 && fed.length <= wave.length,
           `the page fed ${fed.length} bytes of sound, grunzel-sim wrote ${wave.length}`);
    const at = fed.findIndex((b, i) => b !== wave[i]);
    expect(at < 0, `the sound differs from grunzel-sim's at sample ${at >> 1}`);
    expect(run.sound && run.sound.played > 0, 'the worklet played nothing');
    return {sound: run.sound, skippedMs};
  }

  // A session at wall time through the page's events, recorded by the page (grunzelTest.replay)
  // and replayed by grunzel-sim: the same exit code, screens, fm.csv and tones.csv byte for byte.
  async function replayRun(script, name) {
    const page = await openPage(browser, base + '?test');
    await ready(page);
    const run = await page.evaluate((s, timeout) => Promise.race([
      grunzelTest.wallTime(s, 0).then((r) => Object.assign(r, {replay: grunzelTest.replay()})),
      new Promise((done) => setTimeout(() => done({hung: true}), timeout))]), script,
                                    scriptTimeoutMs);
    expect(!run.hung, 'the page did not finish the script');
    expect(!run.timedOut, `the page timed out at ${run.timedOut}`);
    expect(page.errors.length === 0, 'page errors: ' + page.errors.join('; '));
    await page.close();
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'grunzel-replay-')), name);
    fs.writeFileSync(file, run.replay);
    if (keep) {
      fs.copyFileSync(file, path.join(keep, name));
      for (const [n, b] of Object.entries(run.files)) {
        fs.writeFileSync(path.join(keep, name + '.' + n), Buffer.from(b, 'base64'));
      }
    }
    const sim = simRun(file, false);
    fs.rmSync(path.dirname(file), {recursive: true});
    const got = Object.fromEntries(Object.entries(run.files).map(([n, b]) => [n, Buffer.from(b,
                                                                                    'base64')]));
    expect(sim.code === run.code, `exit code ${sim.code} in the replay, ${run.code} in the page`);
    let compared = 0;
    for (const [n, bytes] of Object.entries(got)) {
      if (!['.txt', '.pix', '.png'].includes(path.extname(n)) && !['fm.csv', 'tones.csv'].includes(n))
        continue;
      expect(sim.files[n] && bytes.equals(sim.files[n]), `the replay's ${n} differs from the page's`);
      ++compared;
    }
    expect(compared >= 3, `only ${compared} files compared`);
    return run.replay;
  }

  await test('a race on the page\'s clock, its timers up to 20 ms late: grunzel-sim\'s ' +
             'screens, fm.csv, tones.csv and sound, each sample played on time', async () => {
    // The race without its shots in the race, only the quit prompt's, where no sound plays: a
    // shot's PNG holds the page's thread for 10-45 ms, which with the timers 20 ms late can take
    // a chunk of sound past the sound's 60 ms latency.
    const shotless = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'grunzel-race-')),
                               'race_quit_computer.txt');
    const race = fs.readFileSync(path.join(here, 'scripts', 'race_quit_computer.txt'), 'utf8');
    fs.writeFileSync(shotless, race.replace(/^shot race_.*\n/gm, ''));
    const {sound, skippedMs} = await pacedRun(shotless, 20, null, 4);
    console.log(`      the worklet with late timers: ${JSON.stringify(sound)}`);
    // What the page fed is grunzel-sim's sound sample for sample (above); whether each chunk
    // reaches the device in time also depends on the machine's load, which may hold one back
    // for a render quantum or two. A late chunk is dropped, never played late.
    expect(sound.stale <= LateQuantaAllowed * RenderQuantumFrames,
           `${sound.stale} samples came too late to play`);
    expect(sound.anchors === 1, `the worklet set its offset ${sound.anchors} times`);
    expect(skippedMs === 0, `the clock skipped ${skippedMs} ms`);
  });

  await test('a tab frozen for 10 s in a race: the race goes on where it was, no burst of ' +
             'stale sound, nothing lost', async () => {
    const FrozenMs = 10000;
    let feeds = [];
    const {sound, skippedMs} = await pacedRun('race_quit_computer.txt', 0,
                                              async (page) => {
      await page.evaluate(() => Module.grunzelSound.startFeedLog());
      await until(page, () => FS.analyzePath('/out/race_mid.png').exists, 'the race', 60000);
      const cdp = await page.target().createCDPSession();
      await cdp.send('Page.setWebLifecycleState', {state: 'frozen'});
      await sleep(FrozenMs);
      await cdp.send('Page.setWebLifecycleState', {state: 'active'});
      await sleep(1000);
      feeds = await page.evaluate(() => Module.grunzelSound.feedLog());
    });
    expect(skippedMs >= FrozenMs - 1000, `the clock skipped only ${skippedMs} ms`);
    // Sound finds its time past only where it was due while the tab stood frozen (between the
    // last feed before the freeze and the first after), or was fed for a moment already past
    // (the moment the machine stood at as the tab froze, before the clock skips ahead); a
    // render quantum or two more on a loaded machine, as with late timers.
    const gap = feeds.findIndex((f, i) => i > 0 && f[0] - feeds[i - 1][0] > FrozenMs - 1000);
    expect(gap > 0, 'no sound was fed on both sides of the freeze');
    const frozeMs = feeds[gap - 1][0], wokeMs = feeds[gap][0];
    const sum = (list, f) => list.reduce((total, feed) => total + Math.max(0, f(...feed)), 0);
    const frozenMs = sum(feeds.slice(0, gap), (fedMs, startMs, endMs) =>
      Math.min(endMs, wokeMs) - Math.max(startMs, frozeMs));
    const lateMs = sum(feeds.slice(gap), (fedMs, startMs, endMs) => Math.min(endMs, fedMs) - startMs);
    const pastMs = frozenMs + lateMs;
    console.log(`      the worklet after the frozen tab: ${JSON.stringify(sound)}; of its sound ` +
                `${frozenMs.toFixed(0)} ms due while frozen, ${lateMs.toFixed(0)} ms fed late`);
    // The clock skips ahead once it is this far behind, and no sound is fed later than that.
    expect(lateMs <= SkipAheadMs, `${lateMs.toFixed(0)} ms of sound fed after its time`);
    expect(sound.stale <= AudioRateHz * pastMs / 1000 + LateQuantaAllowed * RenderQuantumFrames,
           `${sound.stale} samples came too late to play, of ${pastMs.toFixed(0)} ms due ` +
           `while frozen or fed late (${JSON.stringify(sound)})`);
  });

  await test('a race in the page, recorded and replayed by grunzel-sim: the same screens, ' +
             'fm.csv and tones.csv', async () => {
    const text = fs.readFileSync(path.join(here, 'scripts', 'jump_quit.txt'), 'utf8');
    await replayRun(text, 'jump_quit_replay.txt');
  });

  // Edge cases of recorded input, each a session at wall time in the page replayed exactly.
  const ToSetup = 'wait-text Player 1, enter your name\ntype ann\ntap enter\n' +
                  'wait-text HIGHLITED\n';
  const ToRace = ToSetup + 'tap c\nwait-text  70%\ntap enter\n' +
                 'wait-text Press any key to start\ntap space\nwait-graphics\n';
  const edgeCases = [
    ['a key held across a wait (the skill rises while Up is held)',
     ToSetup + 'tap c\nwait-text  70%\npress up\nwait 700\nrelease up\nwait 300\nshot skill\n'],
    ['a tap shorter than a frame in the race',
     ToRace + 'wait 500\npress space\nwait 2\nrelease space\nwait 800\nshot jumped\n'],
    ['Ctrl+Break at the name prompt',
     'wait-text Player 1, enter your name\ntype ab\nshot typed\ntap break\nwait-exit\n'],
    ['a pad unplugged while its button is held',
     ToRace + 'pad 1 connect\nwait 200\npad 1 button a down\nwait 100\npad 1 disconnect\n' +
     'wait 600\nshot unplugged\n'],
  ];
  for (const [what, script] of edgeCases) {
    await test(`a recorded edge case replays exactly: ${what}`, async () => {
      const replay = await replayRun(script, 'edge.txt');
      expect(/^clock \d+\n/.test(replay), 'the replay does not start with its clock');
    });
  }
}
