// The page's sound (bundled into grunzel.js ahead of page.js): an AudioContext made at the start
// (its rate is the mix's), an AudioWorklet (audio_worklet.js) that plays the game's mix once a
// gesture lets the page sound, and the feeding of the mix's chunks from the game: each at its
// own time on the device's frames, so that every tone lasts exactly its length.
'use strict';

Module.grunzelSound = (function () {
  const AudioRateHz = 48000;
  // An output timestamp older than this is not used.
  const FreshStampMs = 100;
  let context = null;
  let node = null;
  let running = false;
  let capture = null;  // tests: every chunk the game fed, silent ones included
  // Tests: of each sounding chunk, the page's time it was fed and the times it starts and ends.
  let feedLog = null;

  function made() {
    if (context) return context;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return null;
    try {
      context = new Context({sampleRate: AudioRateHz});
    } catch (e) {
      try {
        context = new Context();
      } catch (e2) {
        context = null;
      }
    }
    return context;
  }

  // Resolves once the sound runs; rejects when the browser does not let it.
  async function start() {
    const audio = made();
    if (!audio) throw new Error('no audio');
    if (!node) {
      const source = '(' + Module.grunzelWorkletMain.toString() + ')();';
      const url = URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
      await audio.audioWorklet.addModule(url);
      URL.revokeObjectURL(url);
      node = new AudioWorkletNode(audio, 'grunzel-sound', {numberOfInputs: 0,
                                                           numberOfOutputs: 1,
                                                           outputChannelCount: [1]});
      node.connect(audio.destination);
    }
    await audio.resume();
    if (audio.state !== 'running') throw new Error('the audio did not start');
    running = true;
  }

  // A chunk of the mix from the game (page_sound.cpp): frame `first` of the mix, to sound at
  // the page's time `playAtMs`.
  function feed(samples, first, playAtMs, silent) {
    if (capture) capture.push(silent ? samples.length : samples.slice());
    if (!running || silent) return;
    const rate = context.sampleRate;
    if (feedLog) feedLog.push([performance.now(), playAtMs, playAtMs + samples.length * 1000 / rate]);
    // The device's time and the page's of one moment: currentTime alone strays by quanta, and
    // a stamp is stale for a while after a stall. The device's own latency comes on top of the
    // stream's, so that each chunk reaches the worklet the stream's latency ahead of its turn.
    const stamp = context.getOutputTimestamp ? context.getOutputTimestamp() : {};
    const now = performance.now();
    const fresh = stamp.performanceTime > 0 && now - stamp.performanceTime < FreshStampMs;
    const contextS = fresh ? stamp.contextTime + (context.outputLatency || 0) : context.currentTime;
    const pageMs = fresh ? stamp.performanceTime : now;
    const offset = Math.round((contextS + (playAtMs - pageMs) / 1000) * rate - first);
    const levels = new Float32Array(samples.length);
    for (let i = 0; i < samples.length; ++i) levels[i] = samples[i] / 32768;
    node.port.postMessage({first, offset, samples: levels}, [levels.buffer]);
  }

  // Tests: the worklet's counts of frames played and dropped as stale.
  function stats() {
    if (!node) return Promise.resolve(null);
    return new Promise((done) => {
      node.port.onmessage = (event) => done(event.data);
      node.port.postMessage({stats: true});
    });
  }
  // Tests: the fed samples since `capture` began, as 16-bit little-endian bytes.
  function captured() {
    const chunks = capture || [];
    const frames = chunks.reduce((n, c) => n + (typeof c === 'number' ? c : c.length), 0);
    const all = new Int16Array(frames);
    let at = 0;
    for (const c of chunks) {
      if (typeof c !== 'number') all.set(c, at);
      at += typeof c === 'number' ? c : c.length;
    }
    return new Uint8Array(all.buffer);
  }

  return {
    rate: () => (made() ? context.sampleRate : AudioRateHz),
    start, feed, stats, captured,
    running: () => running,
    startCapture: () => { capture = []; },
    startFeedLog: () => { feedLog = []; },
    feedLog: () => feedLog,
  };
})();
