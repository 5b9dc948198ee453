// The page around the game (bundled into grunzel.js ahead of the runtime): the canvas and its
// scaling, the keys and the pointer, the sound, the game's end. For tests (?test in the address)
// it loads test_driver.js, which plays a script of grunzel-sim's language through the page's own
// events.
'use strict';

(function () {
  const IntroFile = 'grunzel.fli';
  const TestDriverFile = 'test_driver.js';
  const ProgramFolder = '/grunzel';
  const TestFolder = '/out';
  // Keys whose browser action (scrolling, going back, ...) would get in the game's way.
  const GameKeys = new Set(['Space', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Escape',
                            'Enter', 'NumpadEnter', 'Backspace', 'Tab']);
  const ButtonBits = [1, 4, 2];  // DOM buttons 0 (left), 1 (middle), 2 (right) as driver bits
  const testMode = new URLSearchParams(location.search).has('test');
  // Tests only: every timer of the game's comes up to this many milliseconds late, at random.
  const timerJitterMs = testMode ? Number(new URLSearchParams(location.search).get('jitter')) || 0
                                 : 0;

  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const context = canvas.getContext('2d', {alpha: false});
  let picture = null;  // the last picture: {rgba, width, height}
  let enlarged = null;  // ImageData of the canvas: the picture enlarged by whole factors
  let factors = [1, 1];
  let introFrames = 0;
  let presents = 0;  // pictures the game showed (bench/web.mjs draws its bare page as often)

  function notice(text) {
    const box = $('notice');
    box.textContent = text;
    box.hidden = false;
  }

  // ---- The picture: the largest 4:3 area of the page (layout.js says where), sharp ----
  // The canvas holds the picture enlarged by the smallest whole factors that reach the area; the
  // browser brings it down to the area smoothly (the CSS size), off the page's thread. At a
  // whole multiple of the picture the canvas is the area itself, pixel for pixel.

  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const room = Module.grunzelLayout.room();
    const width = Math.floor(room.width * ratio);
    const height = Math.floor(room.height * ratio);
    let w = width, h = Math.floor(width * 3 / 4);
    if (h > height) {
      h = height;
      w = Math.floor(height * 4 / 3);
    }
    w = Math.max(w, 1);
    h = Math.max(h, 1);
    canvas.style.width = w / ratio + 'px';
    canvas.style.height = h / ratio + 'px';
    const left = room.left + (width - w) / 2 / ratio, top = room.top + (height - h) / 2 / ratio;
    canvas.style.left = left + 'px';
    canvas.style.top = top + 'px';
    Module.grunzelLayout.place({left, top, width: w / ratio, height: h / ratio});
    canvas.dataset.area = w + 'x' + h;
    const pw = picture ? picture.width : 640, ph = picture ? picture.height : 480;
    factors = [Math.max(1, Math.ceil(w / pw)), Math.max(1, Math.ceil(h / ph))];
    if (canvas.width !== pw * factors[0] || canvas.height !== ph * factors[1]) {
      canvas.width = pw * factors[0];
      canvas.height = ph * factors[1];
      enlarged = null;
    }
    draw();
  }

  // Draws rows first..last of the picture (all of them when left out).
  function draw(first, last) {
    if (!picture) return;
    // (No destructuring here: emscripten's JavaScript optimizer drops it.)
    const kx = factors[0], ky = factors[1];
    const rgba = picture.rgba, width = picture.width, height = picture.height;
    if (first === undefined) first = 0, last = height - 1;
    if (!enlarged) enlarged = context.createImageData(canvas.width, canvas.height);
    const from = new Uint32Array(rgba.buffer, rgba.byteOffset, width * height);
    const to = new Uint32Array(enlarged.data.buffer);
    const rowLength = width * kx;
    for (let y = first; y <= last; ++y) {
      const row = y * ky * rowLength;
      if (kx === 1) {
        to.set(from.subarray(y * width, (y + 1) * width), row);
      } else {
        for (let x = 0, i = y * width, o = row; x < width; ++x, ++i) {
          const pixel = from[i];
          for (let k = 0; k < kx; ++k) to[o++] = pixel;
        }
      }
      for (let k = 1; k < ky; ++k) to.copyWithin(row + k * rowLength, row, row + rowLength);
    }
    context.putImageData(enlarged, 0, 0, 0, first * ky, canvas.width, (last - first + 1) * ky);
  }

  // Only the rows that changed are drawn again (the game says which: `bands` holds each band's
  // first row and the row after it); a blinking cursor is one text row.
  function show(rgba, width, height, bands) {
    const resized = !picture || picture.width !== width || picture.height !== height;
    if (resized) {
      picture = {rgba: new Uint8Array(rgba), width, height};
      layout();
    } else {
      for (let b = 0; b + 1 < bands.length; b += 2) {
        const from = bands[b] * width * 4, to = bands[b + 1] * width * 4;
        picture.rgba.set(rgba.subarray(from, to), from);
        draw(bands[b], bands[b + 1] - 1);
      }
    }
    ++presents;
    if (introShowing && introFrames++ === 0) performance.mark('grunzel-intro-first-frame');
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }

  // ---- Waiting: the game's thread comes back when the time is up or input arrives ----

  const hop = new MessageChannel();
  const hopQueue = [];
  hop.port1.onmessage = () => hopQueue.shift()();
  function soon(callback) {
    hopQueue.push(callback);
    hop.port2.postMessage(0);
  }

  // One timer a sleep (a turn of the event loop for none); the game's clock keeps machine time,
  // so a timer that comes late costs no tone its length.
  let pending = null;
  // What the page shows beside the picture follows what the game shows, which changes only
  // while the game runs: it is looked at each time the game gives the thread back.
  let besideThePicture = [];
  function sleep(ms, wakeOnInput, wakeUp) {
    for (const part of besideThePicture) part.update();
    const wait = {wakeOnInput, wakeUp};
    pending = wait;
    const wake = () => {
      if (pending !== wait) return;
      pending = null;
      if (touchInput) touchInput.look();
      wakeUp();
    };
    const late = timerJitterMs ? Math.random() * timerJitterMs : 0;
    if (ms + late <= 0) {
      soon(wake);
    } else {
      setTimeout(wake, ms + late);
    }
  }
  function inputArrived() {
    const wait = pending;
    if (wait && wait.wakeOnInput) {
      soon(() => {
        if (pending !== wait) return;
        pending = null;
        wait.wakeUp();
      });
    }
  }

  // ---- Keys and pointer ----

  function key(event, down) {
    if (event.code === 'F11' && !event.ctrlKey && !event.altKey) {
      event.preventDefault();
      if (down && !event.repeat) toggleFullscreen();
      return;
    }
    const locks = (event.getModifierState && event.getModifierState('CapsLock') ? 1 : 0) |
                  (event.getModifierState && event.getModifierState('NumLock') ? 2 : 0);
    // The game says whether the key was Ctrl+Break.
    const gameBreak = Module.grunzelKey(event.code, event.key, down, event.ctrlKey, locks);
    if (GameKeys.has(event.code) || gameBreak) event.preventDefault();
    inputArrived();
  }

  function pointerFraction(event) {
    const r = canvas.getBoundingClientRect();
    const clamp = (f) => Math.min(Math.max(f, 0), 0.999999);
    return [clamp((event.clientX - r.left) / r.width), clamp((event.clientY - r.top) / r.height)];
  }
  function pointer(event) {
    const f = pointerFraction(event);
    Module._grunzel_pointer(f[0], f[1]);
    inputArrived();
  }
  function button(event, down) {
    pointer(event);
    const bit = ButtonBits[event.button];
    if (bit) Module._grunzel_button(bit, down ? 1 : 0);
    if (down && canvas.setPointerCapture && event.pointerId !== undefined) {
      try { canvas.setPointerCapture(event.pointerId); } catch (e) { /* synthetic pointer */ }
    }
    event.preventDefault();
    inputArrived();
  }

  // Keys and text from the page's touch keyboard.
  function pageKey(code, name, down) {
    Module.grunzelKey(code, name, down, false, 0);
    inputArrived();
  }
  function pageText(text) {
    withStrings([text], Module._grunzel_text);
    inputArrived();
  }

  let touchInput = null;  // touch.js, once the game runs
  let padInput = null;  // pads.js, likewise
  let controls = null;  // touch_controls.js, likewise
  function releaseAll() {
    if (touchInput) touchInput.releaseAll();
    if (controls) controls.releaseAll();
    if (Module._grunzel_release_all) Module._grunzel_release_all();
    inputArrived();
  }

  // ---- Sound: the game's mix, played through an AudioWorklet (sound.js) ----

  let audioRunning = false;
  let audioStarting = false;
  let refusalShown = false;
  const AudioRefusalWaitMs = 1500;
  // Called at every gesture until the sound runs: some keys (Esc) do not count as one.
  function startAudio() {
    if (audioRunning || audioStarting ||
        (navigator.userActivation && !navigator.userActivation.isActive)) return;
    const refused = () => {
      if (audioRunning || refusalShown) return;
      refusalShown = true;
      $('sound-overlay').hidden = true;
      notice('Sound is off: this browser did not let the page play sound. ' +
             'The game goes on silently.');
    };
    audioStarting = true;
    Module.grunzelSound.start().then(() => {
      audioRunning = true;
      $('sound-overlay').hidden = true;
    }, refused).finally(() => { audioStarting = false; });
    setTimeout(() => { if (!audioRunning) refused(); }, AudioRefusalWaitMs);
  }

  // ---- A replay: the session's input as a script for grunzel-sim, for a player's fault report ----

  function saveReplay() {
    const text = UTF8ToString(Module._grunzel_replay());
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], {type: 'text/plain'}));
    const stamp = new Date().toISOString().replace(/[:.]/g, '-');
    link.download = 'grunzel-replay-' + stamp + '.txt';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  // ---- The game's end ----

  let endedListener = null;  // the test driver's
  // Who won is on the screen already; a game that stopped on a fault says what it said last
  // (a game the player ended, by a quit or Ctrl+Break, is no fault).
  function gameEnded(code, lastLine, byPlayer) {
    for (const part of besideThePicture) part.update();
    const fault = !byPlayer && lastLine;
    $('ended-text').textContent = fault ? 'The game stopped: ' + lastLine
                                        : 'Thanks for playing Grunzel!';
    $('ended').hidden = false;
    if (endedListener) endedListener(code, lastLine);
  }
  function playAgain() {
    $('ended').hidden = true;
    Module._grunzel_play_again();
    inputArrived();
  }

  // The game starts without its intro; the page says so once.
  function introFailed(why) {
    if ($('notice').hidden) {
      notice('The intro animation (' + IntroFile + ') ' + why + ', so the game starts without ' +
             'it. Reloading the page may help.');
    }
  }

  let introShowing = false;
  function intro(showing) {
    introShowing = showing;
    if (showing) introFrames = 0;
  }

  // Calls an exported function with strings in the module's memory. (ccall cannot be used while
  // the game waits: it takes the suspended game for its own asynchronous call.)
  function withStrings(strings, call) {
    const at = strings.map((text) => allocateUTF8(text));
    try {
      return call.apply(null, at);
    } finally {
      at.forEach((p) => Module._free(p));
    }
  }

  // ---- Start-up ----

  Module.grunzelPage = {sleep, show, hidePointer: (hide) => {
    canvas.style.cursor = hide ? 'none' : 'default';
  }, gameEnded, intro, introFailed};
  Module.grunzelKey = (code, keyName, down, ctrl, locks) =>
    withStrings([code, keyName],
                (c, k) => Module._grunzel_key(c, k, down ? 1 : 0, ctrl ? 1 : 0, locks)) === 1;
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.error(text);
  Module.preRun = [() => {
    FS.mkdir(ProgramFolder);
    FS.mkdir(TestFolder);
    addRunDependency('intro');
    fetch(IntroFile).then((r) => {
      if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
      return r.arrayBuffer();
    }).then((bytes) => {
      FS.writeFile(ProgramFolder + '/' + IntroFile, new Uint8Array(bytes));
    }).catch((e) => {
      introFailed('could not be loaded from the server (' + e.message + ')');
    }).finally(() => removeRunDependency('intro'));
  }];
  // Tests only: what the test driver needs of the page, then the driver itself; the page is
  // ready when it runs.
  function loadTestDriver() {
    Module.grunzelTestPage = {
      canvas, withStrings, inputArrived, testFolder: TestFolder, buttonBits: ButtonBits,
      padInput: () => padInput,
      soundRunning: () => audioRunning,
      presents: () => presents,
      introShowing: () => introShowing,
      hideEnded: () => { $('ended').hidden = true; },
      onGameEnded: (listener) => { endedListener = listener; },
    };
    const script = document.createElement('script');
    script.src = TestDriverFile;
    script.onload = () => { document.body.dataset.ready = 'yes'; };
    script.onerror = () => notice('The test driver (' + TestDriverFile + ') could not be loaded.');
    document.head.appendChild(script);
  }
  Module.onRuntimeInitialized = () => {
    Module._grunzel_audio_rate(Module.grunzelSound.rate());
    if (testMode) Module._grunzel_test_mode();
    window.addEventListener('keydown', (e) => { startAudioOnGesture(e); key(e, true); });
    window.addEventListener('keyup', (e) => key(e, false));
    const touch = touchInput = Module.grunzelTouch({fraction: pointerFraction, button,
                                                    key: pageKey, text: pageText, inputArrived});
    padInput = Module.grunzelPads(inputArrived);
    Module.grunzelOnlineSetUp({inputArrived, testMode});
    controls = Module.grunzelControls({key: pageKey});
    besideThePicture = [
      controls,
      Module.grunzelSoundOverlay(startAudioOnGesture, () => Module._grunzel_graphics_mode() === 1),
      Module.grunzelWakeLock(() => !document.hidden && Module._grunzel_graphics_mode() === 1),
    ];
    canvas.addEventListener('pointermove', pointer);
    canvas.addEventListener('pointerdown', (e) => {
      startAudioOnGesture(e);
      if (!touch.down(e)) button(e, true);
    });
    canvas.addEventListener('pointerup', (e) => { if (!touch.up(e)) button(e, false); });
    canvas.addEventListener('pointercancel', (e) => touch.up(e));
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    window.addEventListener('blur', releaseAll);
    document.addEventListener('visibilitychange', () => {
      if (document.hidden) releaseAll();
    });
    $('fullscreen').addEventListener('click', toggleFullscreen);
    $('save-replay').addEventListener('click', saveReplay);
    $('again').addEventListener('click', playAgain);
    $('notice').addEventListener('click', () => { $('notice').hidden = true; });
    $('sound-overlay').addEventListener('pointerdown', (e) => {
      startAudioOnGesture(e);
      e.preventDefault();
    });
    if (testMode) {
      loadTestDriver();
    } else {
      document.body.dataset.ready = 'yes';
    }
  };
  // Only a real gesture lets a page start its sound; a test's own events do not count.
  function startAudioOnGesture(event) {
    if (event.isTrusted) startAudio();
  }

  Module.grunzelLayout.watch(layout);
  layout();
})();
