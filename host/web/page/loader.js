// Loads the game into the page, and the service worker that keeps it for playing offline; says
// in plain words on the page whatever it could not load or use: a page opened as a file, a
// browser without WebAssembly, a game (grunzel.js) missing, cut short or damaged, its program
// (grunzel.wasm) likewise. A plain script of its own, so that it works whatever state
// grunzel.js is in. (The intro, grunzel.fli, is page.js's: the game starts without it.)
'use strict';

(function () {
  const ReloadHint = ' Reloading the page may help; if it does not, the copy of the game on the ' +
                     'server may be incomplete.';

  function problem(text) {
    const box = document.getElementById('problem');
    if (!box.hidden) return;  // the first reason is the one that counts
    box.textContent = text;
    box.hidden = false;
    for (const id of ['sound-overlay', 'controls', 'typing']) {
      const e = document.getElementById(id);
      if (e) e.hidden = true;
    }
  }
  window.grunzelProblem = problem;

  // The runtime stops at a program it cannot fetch, compile or start.
  window.Module = window.Module || {};
  Module.onAbort = (what) => {
    const why = String(what || '');
    if (/wasm|WebAssembly|CompileError|LinkError|magic|binary/i.test(why)) {
      problem('The game\'s program (grunzel.wasm) could not be loaded from the server, or ' +
              'arrived incomplete or damaged.' + ReloadHint);
    } else {
      problem('The game stopped while it started (' + why + ').' + ReloadHint);
    }
  };

  if (location.protocol === 'file:') {
    problem('This page was opened as a file, and browsers do not let a file load the game. ' +
            'Serve this folder with a web server (for example ./play web, or ' +
            '"python3 -m http.server" in this folder) and open the address it prints.');
    return;
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    problem('This browser cannot run WebAssembly, which the game needs. ' +
            'Try a current version of Firefox, Chrome, Edge or Safari, or turn WebAssembly ' +
            'back on if it was switched off.');
    return;
  }
  const Damaged = 'The game (grunzel.js) arrived incomplete or damaged from the server.';
  // A script cut short fails as it is read, before any of it runs.
  window.addEventListener('error', (e) => {
    if (e.filename && /\/grunzel\.js(\?|$)/.test(e.filename)) problem(Damaged + ReloadHint);
  });
  const script = document.createElement('script');
  script.src = 'grunzel.js';
  script.onerror = () => problem('The game (grunzel.js) could not be loaded from the server.' +
                                 ReloadHint);
  script.onload = () => { if (!Module.grunzelPage) problem(Damaged + ReloadHint); };
  document.body.appendChild(script);

  // Kept for playing offline (sw.js); a page without a service worker plays online only.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch((e) => {
      console.warn('Grunzel: the page cannot be kept for playing offline: ' + e.message);
    });
  }
})();
