// Tests only: the page loads this beside grunzel.js when its address asks for the test interface
// (?test). It plays a script of grunzel-sim's language through the page's own events and gives
// the test window.grunzelTest. `page` is what page.js lends it (Module.grunzelTestPage).
'use strict';

(function () {
  function testDriver(page) {
    const keyNames = {Escape: 'Escape', Enter: 'Enter', NumpadEnter: 'Enter',
                      Backspace: 'Backspace', Tab: 'Tab', ShiftLeft: 'Shift', ShiftRight: 'Shift',
                      ControlLeft: 'Control', ControlRight: 'Control', AltLeft: 'Alt',
                      AltRight: 'AltGraph', ArrowUp: 'ArrowUp', ArrowDown: 'ArrowDown',
                      ArrowLeft: 'ArrowLeft', ArrowRight: 'ArrowRight', Pause: 'Pause'};
    const canvas = page.canvas;
    const withStrings = page.withStrings;
    const wait = (ms) => new Promise((done) => setTimeout(done, Math.max(ms, 0)));
    let shift = false, ctrl = false;
    let currentStep = null;
    let pointerAt = [0, 0];
    let ended = null;  // resolves with the exit code
    let endedResolve = null;
    let lastWords = null;  // what the game's end report says, as the window prints it
    let lastExitCode = null;
    page.onGameEnded((code, words) => {
      lastWords = words;
      lastExitCode = code;
      if (endedResolve) endedResolve(code);
      endedResolve = null;
    });
    const pads = Module.grunzelPadStandIn(() => page.padInput().look());
    // Who hears of each picture the page draws on its canvas, for a benchmark that times what a
    // player sees; the game hands its pictures to Module.grunzelPage.show at every present.
    const presentListeners = new Set();
    const show = Module.grunzelPage.show;
    Module.grunzelPage.show = (...picture) => {
      show(...picture);
      for (const listener of presentListeners) listener();
    };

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
    function act(step) {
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
          const domButton = page.buttonBits.indexOf(step.button);
          pointerEvent(step.down ? 'pointerdown' : 'pointerup', {button: domButton});
          break;
        }
        default:
          if (step.kind.startsWith('pad-')) pads.act(step);
      }
    }

    function clearOutput() {
      for (const name of Module.FS.readdir(page.testFolder)) {
        if (name !== '.' && name !== '..') Module.FS.unlink(page.testFolder + '/' + name);
      }
    }
    function files() {
      const out = {};
      for (const name of Module.FS.readdir(page.testFolder)) {
        if (name === '.' || name === '..') continue;
        const bytes = Module.FS.readFile(page.testFolder + '/' + name);
        let binary = '';
        for (let i = 0; i < bytes.length; i += 0x8000) {
          binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        }
        out[name] = btoa(binary);
      }
      return out;
    }
    // `clock`: WallTime (the page's own clock, the script's events through the page), MachineTime
    // (the whole script on machine time) or Paced (the script on the page's own clock).
    const WallTime = 0, MachineTime = 1, Paced = 2;
    function start(script, clock, clockStart, showIntro) {
      clearOutput();
      ended = new Promise((done) => { endedResolve = done; });
      page.hideEnded();
      withStrings([script], (s) => Module._grunzel_test_start(s, clock, clockStart || 0,
                                                              showIntro ? 1 : 0));
      page.inputArrived();
    }
    // Plays the script at wall time through the page's events: the game's script player says
    // when each step is due and hands this its events (act); the game is stopped at the end, as
    // grunzel-sim stops it.
    async function playWallTime(script) {
      const started = JSON.parse(Module.UTF8ToString(
          withStrings([script], Module._grunzel_test_wall_time_start)));
      if (started.error) throw new Error(started.error);
      for (;;) {
        const nextMs = Module._grunzel_test_wall_time_advance();
        currentStep = JSON.parse(Module.UTF8ToString(Module._grunzel_test_wall_time_step()));
        if (nextMs < 0) break;
        await wait(nextMs);
      }
      return JSON.parse(Module.UTF8ToString(Module._grunzel_test_wall_time_result()));
    }
    Module.grunzelTestAct = act;
    window.grunzelTest = {
      // Runs a whole game on machine time (as grunzel-sim does) and returns what it wrote.
      async machineTime(script, clockStart) {
        start(script, MachineTime, clockStart);
        const code = await ended;
        return {code, files: files()};
      },
      // Runs a whole script on the page's own clock, paced to the page's time as a player's game
      // runs, and returns what it wrote and the sound it fed.
      async paced(script, clockStart) {
        Module.grunzelSound.startCapture();
        start(script, Paced, clockStart);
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
      // With `showIntro` the intro plays first, as a player meets it.
      async wallTime(script, clockStart, showIntro) {
        start(script, WallTime, clockStart, showIntro);
        const result = await playWallTime(script);
        if (endedResolve) Module._grunzel_test_stop();
        const code = await ended;
        return {code: result.code || code, timedOut: result.timedOut, files: files()};
      },
      // Starts a game as a player meets it, intro and all; resolves with its exit code at the end.
      play() {
        start('', WallTime, 0, true);
        return ended;
      },
      introFirstFrameMs() {
        const mark = performance.getEntriesByName('grunzel-intro-first-frame')[0];
        return mark ? mark.startTime : null;
      },
      soundRunning: page.soundRunning,
      soundStats: () => Module.grunzelSound.stats(),
      presents: page.presents,
      // `listener()` runs after each picture is drawn; returns what takes it off again.
      onPresent(listener) {
        presentListeners.add(listener);
        return () => presentListeners.delete(listener);
      },
      // The race's pigs by lane as the picture shows them: {runs, jumps, height}.
      pigs: () => JSON.parse(Module.UTF8ToString(Module._grunzel_test_pigs())),
      introShowing: page.introShowing,
      step: () => currentStep,  // the step of the script the page is at
      files,  // what the games wrote, by name, in base64
      stop: () => Module._grunzel_test_stop(),
      skippedMs: () => Module._grunzel_test_skipped_ms(),
      replay: () => Module.UTF8ToString(Module._grunzel_replay()),
      lastWords: () => lastWords,
      lastExitCode: () => lastExitCode,
      shot: (name) => withStrings([name], Module._grunzel_test_shot),
      screenHas: (text) => withStrings([text], Module._grunzel_test_screen_has) === 1,
      lastScanCode: () => Module._grunzel_test_last_scan_code(),
      mouseButtons: () => Module._grunzel_test_mouse_buttons(),
      // The programs' exit codes by name (host/events/exit_codes.h).
      exitCodes: JSON.parse(Module.UTF8ToString(Module._grunzel_test_exit_codes())),
      pads,  // the stand-in for the browser's gamepads
    };
  }

  testDriver(Module.grunzelTestPage);
})();
