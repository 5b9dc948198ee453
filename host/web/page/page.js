// The page around the game (bundled into grunzel.js ahead of the runtime): the canvas and its
// scaling, the keys and the pointer, the sound, the game's end, and for tests a driver that plays
// a script of grunzel-sim's language through the page's own events.
'use strict';

(function () {
  const IntroFile = 'grunzel.fli';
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

  // ---- The picture: the largest 4:3 area of the page, sharp ----
  // The canvas holds the picture enlarged by the smallest whole factors that reach the area; the
  // browser brings it down to the area smoothly (the CSS size), off the page's thread. At a
  // whole multiple of the picture the canvas is the area itself, pixel for pixel.

  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.floor(window.innerWidth * ratio);
    const height = Math.floor(window.innerHeight * ratio);
    let w = width, h = Math.floor(width * 3 / 4);
    if (h > height) {
      h = height;
      w = Math.floor(height * 4 / 3);
    }
    w = Math.max(w, 1);
    h = Math.max(h, 1);
    canvas.style.width = w / ratio + 'px';
    canvas.style.height = h / ratio + 'px';
    canvas.style.left = (width - w) / 2 / ratio + 'px';
    canvas.style.top = (height - h) / 2 / ratio + 'px';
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

  // Only the rows that changed are drawn again: a blinking cursor is one text row.
  function show(rgba, width, height) {
    const resized = !picture || picture.width !== width || picture.height !== height;
    if (resized) {
      picture = {rgba: new Uint8Array(rgba), width, height};
      layout();
    } else {
      const now = new Uint32Array(rgba.buffer, rgba.byteOffset, width * height);
      const was = new Uint32Array(picture.rgba.buffer, 0, width * height);
      const rowDiffers = (y) => {
        for (let i = y * width, end = i + width; i < end; ++i) if (now[i] !== was[i]) return true;
        return false;
      };
      let first = 0, last = height - 1;
      while (first < height && !rowDiffers(first)) ++first;
      while (last > first && !rowDiffers(last)) --last;
      if (first < height) {
        picture.rgba.set(rgba);
        draw(first, last);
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
  function sleep(ms, wakeOnInput, wakeUp) {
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
    const gameBreak = event.ctrlKey && (event.code === 'Pause' || event.key === 'Cancel');
    if (GameKeys.has(event.code) || gameBreak) event.preventDefault();
    const locks = (event.getModifierState && event.getModifierState('CapsLock') ? 1 : 0) |
                  (event.getModifierState && event.getModifierState('NumLock') ? 2 : 0);
    Module.grunzelKey(event.code, event.key, down, event.ctrlKey, locks);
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
  function releaseAll() {
    if (touchInput) touchInput.releaseAll();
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

  let ended = null;  // for tests: resolves with the exit code
  let endedResolve = null;
  function gameEnded(code, lastLine) {
    $('ended-text').textContent = 'The game has ended (exit code ' + code + ').' +
                                  (lastLine ? ' It said: ' + lastLine : '');
    $('ended').hidden = false;
    if (endedResolve) endedResolve(code);
    endedResolve = null;
  }
  function playAgain() {
    $('ended').hidden = true;
    Module._grunzel_play_again();
    inputArrived();
  }

  let introShowing = false;
  function intro(showing) {
    introShowing = showing;
    if (showing) introFrames = 0;
  }

  // ---- Tests only: a script of grunzel-sim's language, played through the page ----

  function testDriver() {
    const ReactionMs = 1;
    const ScreenLookMs = 10;
    const TimedOutExitCode = 124;
    const keyNames = {Escape: 'Escape', Enter: 'Enter', NumpadEnter: 'Enter',
                      Backspace: 'Backspace', Tab: 'Tab', ShiftLeft: 'Shift', ShiftRight: 'Shift',
                      ControlLeft: 'Control', ControlRight: 'Control', AltLeft: 'Alt',
                      AltRight: 'AltGraph', ArrowUp: 'ArrowUp', ArrowDown: 'ArrowDown',
                      ArrowLeft: 'ArrowLeft', ArrowRight: 'ArrowRight', Pause: 'Pause'};
    const wait = (ms) => new Promise((done) => setTimeout(done, Math.max(ms, 0)));
    let shift = false, ctrl = false;
    let currentStep = null;
    let pointerAt = [0, 0];
    const pads = Module.grunzelPadStandIn(() => padInput.look());

    function keyEvent(step, down) {
      if (step.code === 'ShiftLeft' || step.code === 'ShiftRight') shift = down;
      if (step.code === 'ControlLeft' || step.code === 'ControlRight') ctrl = down;
      const shifted = shift || step.shift;
      const character = shifted ? step.shifted : step.character;
      const name = keyNames[step.code] || (/^F\d+$/.test(step.code) ? step.code : '');
      window.dispatchEvent(new KeyboardEvent(down ? 'keydown' : 'keyup', {
        code: step.code, key: character || name || 'Unidentified', shiftKey: shifted,
        ctrlKey: ctrl || step.break, bubbles: true, cancelable: true}));
    }
    function pointerEvent(type, extra) {
      const r = canvas.getBoundingClientRect();
      const height = Module._grunzel_mouse_virtual_height();
      // The middle of the driver pixel, so that the page's way back lands on the same pixel.
      canvas.dispatchEvent(new PointerEvent(type, Object.assign({
        clientX: r.left + (pointerAt[0] + 0.5) / 640 * r.width,
        clientY: r.top + (pointerAt[1] + 0.5) / height * r.height,
        bubbles: true, cancelable: true}, extra)));
    }
    async function act(step) {
      switch (step.kind) {
        case 'keydown':
          keyEvent(step, true);
          if (step.break) keyEvent(step, false);
          break;
        case 'keyup':
          if (!step.break) keyEvent(step, false);
          break;
        case 'text':
          window.dispatchEvent(new KeyboardEvent('keydown', {code: '', key: step.character,
                                                            bubbles: true, cancelable: true}));
          break;
        case 'pointer':
          pointerAt = [step.x, step.y];
          pointerEvent('pointermove', {});
          break;
        case 'button': {
          const domButton = ButtonBits.indexOf(step.button);
          pointerEvent(step.down ? 'pointerdown' : 'pointerup', {button: domButton});
          break;
        }
        case 'shot':
          Module.grunzelShot(step.text);
          break;
        default:
          if (step.kind.startsWith('pad-')) await pads.act(step);
      }
    }

    function clearOutput() {
      for (const name of FS.readdir(TestFolder)) {
        if (name !== '.' && name !== '..') FS.unlink(TestFolder + '/' + name);
      }
    }
    function files() {
      const out = {};
      for (const name of FS.readdir(TestFolder)) {
        if (name === '.' || name === '..') continue;
        const bytes = FS.readFile(TestFolder + '/' + name);
        let binary = '';
        for (let i = 0; i < bytes.length; i += 0x8000) {
          binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        }
        out[name] = btoa(binary);
      }
      return out;
    }
    function start(script, machineTime, clockStart, showIntro) {
      clearOutput();
      ended = new Promise((done) => { endedResolve = done; });
      $('ended').hidden = true;
      withStrings([script], (s) => Module._grunzel_test_start(s, machineTime, clockStart || 0,
                                                              showIntro ? 1 : 0));
      inputArrived();
    }
    // Plays the script at wall time through the page's events; the game is stopped at its end,
    // as grunzel-sim stops it.
    async function playWallTime(script) {
      const parsed = JSON.parse(UTF8ToString(withStrings([script], Module._grunzel_test_steps)));
      if (parsed.error) throw new Error(parsed.error);
      let stepStart = performance.now();
      for (let i = 0; i < parsed.steps.length; ++i) {
        const step = parsed.steps[i];
        currentStep = step;
        if (step.kind === 'wait') {
          stepStart += step.ms;
          await wait(stepStart - performance.now());
        } else if (step.kind.startsWith('wait-')) {
          for (;;) {
            if (step.kind === 'wait-exit' ? endedResolve === null
                                          : Module._grunzel_test_screen_shows(i)) break;
            if (performance.now() - stepStart >= step.ms) {
              Module._grunzel_test_stop();
              return {timedOut: 'line ' + step.line, code: TimedOutExitCode};
            }
            await wait(ScreenLookMs);
          }
          stepStart = performance.now() + ReactionMs;
        } else {
          await wait(stepStart - performance.now());
          await act(step);
          stepStart = Math.max(stepStart, performance.now());
        }
      }
      return {};
    }
    window.grunzelTest = {
      // Runs a whole game on machine time (as grunzel-sim does) and returns what it wrote.
      async machineTime(script, clockStart) {
        start(script, 1, clockStart);
        const code = await ended;
        return {code, files: files()};
      },
      // Runs a whole script on the page's own clock, paced to the page's time as a player's game
      // runs, and returns what it wrote and the sound it fed.
      async paced(script, clockStart) {
        Module.grunzelSound.startCapture();
        start(script, 2, clockStart);
        const code = await ended;
        let audio = '';
        const bytes = Module.grunzelSound.captured();
        for (let i = 0; i < bytes.length; i += 0x8000) {
          audio += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        }
        return {code, files: files(), audio: btoa(audio),
                sound: await Module.grunzelSound.stats()};
      },
      // Runs a game at wall time with the script's input through the page.
      async wallTime(script, clockStart) {
        start(script, 0, clockStart);
        const result = await playWallTime(script);
        if (endedResolve) Module._grunzel_test_stop();
        const code = await ended;
        return {code: result.code || code, timedOut: result.timedOut, files: files()};
      },
      // Starts a game as a player meets it, intro and all; resolves with its exit code at the end.
      play() {
        start('', 0, 0, true);
        return ended;
      },
      introFirstFrameMs() {
        const mark = performance.getEntriesByName('grunzel-intro-first-frame')[0];
        return mark ? mark.startTime : null;
      },
      soundRunning: () => audioRunning,
      soundStats: () => Module.grunzelSound.stats(),
      presents: () => presents,
      introShowing: () => introShowing,
      step: () => currentStep,  // the step of the script the page is at
      stop: () => Module._grunzel_test_stop(),
      skippedMs: () => Module._grunzel_test_skipped_ms(),
      replay: () => UTF8ToString(Module._grunzel_replay()),
      screenHas: (text) => withStrings([text], Module._grunzel_test_screen_has) === 1,
      lastScanCode: () => Module._grunzel_test_last_scan_code(),
      mouseButtons: () => Module._grunzel_test_mouse_buttons(),
      pads,  // the stand-in for the browser's gamepads
    };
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
  }, gameEnded, intro};
  Module.grunzelKey = (code, keyName, down, ctrl, locks) => {
    withStrings([code, keyName],
                (c, k) => Module._grunzel_key(c, k, down ? 1 : 0, ctrl ? 1 : 0, locks));
  };
  Module.grunzelShot = (name) => {
    withStrings([name], Module._grunzel_test_shot);
  };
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
      notice('The intro animation (' + IntroFile + ') could not be loaded: ' + e.message);
    }).finally(() => removeRunDependency('intro'));
  }];
  Module.onRuntimeInitialized = () => {
    Module._grunzel_audio_rate(Module.grunzelSound.rate());
    if (testMode) {
      Module._grunzel_test_mode();
      testDriver();
    }
    window.addEventListener('keydown', (e) => { startAudioOnGesture(e); key(e, true); });
    window.addEventListener('keyup', (e) => key(e, false));
    const touch = touchInput = Module.grunzelTouch({fraction: pointerFraction, button,
                                                    key: pageKey, text: pageText, inputArrived});
    padInput = Module.grunzelPads(inputArrived);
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
    $('sound-overlay').addEventListener('pointerdown', (e) => {
      startAudioOnGesture(e);
      e.preventDefault();
    });
    document.body.dataset.ready = 'yes';
  };
  // Only a real gesture lets a page start its sound; a test's own events do not count.
  function startAudioOnGesture(event) {
    if (event.isTrusted) startAudio();
  }

  window.addEventListener('resize', layout);
  layout();
})();
